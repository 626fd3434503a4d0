#include "forms/NumberCells.h"

#include "dialogs/MessagePresenter.h"
#include "look/controls/StoredSpin.h"
#include "look/text/MiniHtml.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// A typed text as a number, with a decimal point or comma; none when it is
// no number.
std::optional<double> TypedNumber(QString text)
{
    bool ok = false;
    const double value = text.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// The text last typed in an editor, while the box still holds it as typed
// or has put its own in place of it.
const char* const kEdited = "typedText";

// A spin editor that takes any number typed, which the cell then refuses
// with a word when the column cannot hold it, instead of keys held back:
// "0.5" typed for a whole number would otherwise read as 5.
template <class Spin> class TypedSpin : public Spin {
public:
    explicit TypedSpin(QWidget* parent) : Spin(parent)
    {
        // The text's own change comes before the edit: the value a step of
        // the arrows makes is the box's again.
        QObject::connect(this, &Spin::valueChanged, this, [this] { this->setProperty(kEdited, QVariant()); });
        QObject::connect(this->lineEdit(), &QLineEdit::textEdited, this,
                         [this](const QString& text) { this->setProperty(kEdited, text); });
    }

protected:
    QValidator::State validate(QString& text, int& pos) const override
    {
        const QValidator::State state = Spin::validate(text, pos);
        return state == QValidator::Invalid && TypedNumber(text) ? QValidator::Intermediate : state;
    }
};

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
        auto* whole = new TypedSpin<QSpinBox>(parent);
        whole->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin = whole;
    } else {
        spin = new TypedSpin<QDoubleSpinBox>(parent);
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
    const QVariant edited = spin->property(kEdited);
    // Opened and left alone: the stored value stays as it is.
    if (!edited.isValid() && ShowsStored(spin)) return;
    const QString text = edited.isValid() ? edited.toString() : spin->text();
    const QString column = MiniHtml::Escape(model->headerData(index.column(), Qt::Horizontal).toString());
    const std::optional<double> typed = TypedNumber(text);
    QString refusal;
    if (!typed)
        refusal = u"„%1” w kolumnie „%2” nie jest liczbą."_s.arg(MiniHtml::Escape(text), column);
    else if (rules->decimals == 0 && *typed != std::trunc(*typed))
        refusal =
            u"Wartość %1 w kolumnie „%2” nie jest liczbą całkowitą."_s.arg(MiniHtml::Escape(text), column);
    else if (*typed < rules->least || *typed > rules->most)
        refusal = u"Wartość %1 w kolumnie „%2” jest poza zakresem od %3 do %4."_s.arg(
            NumberText(*typed), column, NumberText(rules->least), NumberText(rules->most));
    if (!refusal.isEmpty()) {
        const QString message = refusal + u"<br>Komórka zachowuje poprzednią wartość."_s;
        // Told once the editor has closed: a box shown while it closes would
        // take its focus and commit it again.
        QTimer::singleShot(0, m_view, [message] { ShowMessage(MessageKind::Warning, message); });
        return;
    }
    const bool number = qobject_cast<QDoubleSpinBox*>(editor);
    model->setData(index, number ? QVariant(*typed) : QVariant(int(*typed)), Qt::EditRole);
}

} // namespace forms
