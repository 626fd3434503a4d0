#include "forms/NumberCells.h"

#include "dialogs/MessagePresenter.h"
#include "look/controls/StoredSpin.h"
#include "look/text/MiniHtml.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace forms {

namespace {

// What an editor reaches beyond its column's range, so that a value typed
// past the range is refused with a word rather than held back by the keys.
constexpr double kTypedReach = 1e12;
// The most decimals an editor shows of a stored value.
constexpr int kMostDecimals = 6;

// The fewest decimals, from `least` on, that show value whole.
int DecimalsOf(double value, int least)
{
    int decimals = std::max(least, 0);
    while (decimals < kMostDecimals && QString::number(value, 'f', decimals).toDouble() != value)
        ++decimals;
    return decimals;
}

QString NumberText(double value)
{
    return QString::number(value, 'f', DecimalsOf(value, 0));
}

} // namespace

NumberCells::NumberCells(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

void NumberCells::setColumn(int column, const NumberColumn& rules)
{
    m_columns.insert(column, rules);
}

QWidget* NumberCells::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto rules = m_columns.constFind(index.column());
    if (rules == m_columns.cend()) return QStyledItemDelegate::createEditor(parent, option, index);
    QAbstractSpinBox* spin = nullptr;
    if (rules->decimals == 0) {
        auto* whole = new QSpinBox(parent);
        whole->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin = whole;
    } else {
        spin = new QDoubleSpinBox(parent);
    }
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

void NumberCells::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto rules = m_columns.constFind(index.column());
    if (rules == m_columns.cend()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (auto* number = qobject_cast<QDoubleSpinBox*>(editor)) {
        const double v = value.toDouble();
        number->setDecimals(DecimalsOf(v, rules->decimals));
        number->setRange(std::min(-kTypedReach, v), std::max(kTypedReach, v));
        ShowStored(number, v);
    } else if (auto* whole = qobject_cast<QSpinBox*>(editor)) {
        ShowStored(whole, value.toInt());
    }
}

void NumberCells::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto rules = m_columns.constFind(index.column());
    if (rules == m_columns.cend()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    auto* spin = static_cast<QAbstractSpinBox*>(editor);
    // Opened and left alone: the stored value stays as it is.
    if (ShowsStored(spin)) return;
    spin->interpretText();
    auto* number = qobject_cast<QDoubleSpinBox*>(editor);
    const double typed = number ? number->value() : static_cast<QSpinBox*>(editor)->value();
    if (typed < rules->least || typed > rules->most) {
        const QString message =
            u"Wartość %1 w kolumnie „%2” jest poza zakresem od %3 do %4.<br>Komórka zachowuje "
            u"poprzednią wartość."_s.arg(
                NumberText(typed),
                MiniHtml::Escape(model->headerData(index.column(), Qt::Horizontal).toString()),
                NumberText(rules->least), NumberText(rules->most));
        // Told once the editor has closed: a box shown while it closes would
        // take its focus and commit it again.
        QTimer::singleShot(0, m_view, [message] { ShowMessage(MessageKind::Warning, message); });
        return;
    }
    model->setData(index, number ? QVariant(typed) : QVariant(int(typed)), Qt::EditRole);
}

} // namespace forms
