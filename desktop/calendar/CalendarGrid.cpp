/*
 * Draws a string grid in two layers and reports its mouse input as cell positions. The delegate
 * installed by the constructor lets the grid's former delegate paint a cell, then hands the same
 * rectangle to the owner's paintOver. Tooltips take the owner's mini-HTML through hintOf. Presses,
 * double clicks, keys, wheel turns and hints all ask isBusy first; painting does not, so an owner
 * whose data is being replaced must check that in paintOver itself.
 */
#include "CalendarGrid.h"

#include "look/text/MiniHtml.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's own cell painting, then the owner's over it.
class OverDelegate : public QStyledItemDelegate {
public:
    // base is watched through a QPointer because the view does not own its delegates; this one is
    // owned by the grid, its parent.
    OverDelegate(TCalendarGrid* grid, QAbstractItemDelegate* base)
        : QStyledItemDelegate(grid), m_grid(grid), m_base(base)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_base->paint(painter, option, index);
        if (!m_grid->paintOver) return;
        // The owner may change pen, brush or font freely: save and restore keep that from leaking
        // into the next cell, and the clip keeps drawing inside this one.
        painter->save();
        painter->setClipRect(option.rect);
        m_grid->paintOver(*painter, option.rect, index.column(), index.row());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_base->sizeHint(option, index);
    }

private:
    TCalendarGrid* m_grid;
    QPointer<QAbstractItemDelegate> m_base;
};

} // namespace

TCalendarGrid::TCalendarGrid(QWidget* parent) : StringGrid(parent)
{
    // itemDelegate() is evaluated before the replacement takes effect, so the wrapper gets the
    // grid's own delegate and not itself.
    setItemDelegate(new OverDelegate(this, itemDelegate()));
}

void TCalendarGrid::SetHintColor(TColor color)
{
    // This replaces the grid's whole style sheet, so other rules set on the widget would be lost.
    setStyleSheet(u"QToolTip { background-color: %1; color: black; }"_s.arg(ToQColor(color).name()));
}

bool TCalendarGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString hint =
            index.isValid() && hintOf && !isBusy() ? hintOf(index.column(), index.row()) : QString();
        // An empty hint also removes a tooltip left from a neighbouring cell. The cell's rectangle
        // makes Qt hide the text once the mouse leaves it.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), MiniHtml::ToRichText(hint).html, viewport(),
                               visualRect(index));
        return true;
    }
    return StringGrid::viewportEvent(event);
}

void TCalendarGrid::mousePressEvent(QMouseEvent* event)
{
    if (isBusy()) return;
    // The base class goes first, so the current cell is already updated when cellPressed is
    // received.
    StringGrid::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) emit cellPressed(index.column(), index.row());
}

void TCalendarGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isBusy() || event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellDoubleClicked(index.column(), index.row(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TCalendarGrid::keyPressEvent(QKeyEvent* event)
{
    if (!isBusy()) StringGrid::keyPressEvent(event);
}

void TCalendarGrid::wheelEvent(QWheelEvent* event)
{
    if (!isBusy()) StringGrid::wheelEvent(event);
}
