/*
 * Builds the controls of a calendar's left panel and handles the results of a load or a card edit.
 * The make functions give each control its object name and place, and hand it to its Qt parent to
 * own. Controls go onto the surface from makeLeftPanel first; fitLeftPanel then measures them.
 * paintSums and cardDoubleClicked work through the shared caltool, which holds the sums and opens
 * the card.
 */
#include "CalendarPanelParts.h"

#include "CalendarGrid.h"
#include "core/uKVX_CORE.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_D_CAL_pp.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace CalendarPanel {

// Returns the scroll area and hands back through surface the widget to put controls on. The scroll
// area owns the surface from setWidget on.
QScrollArea* makeLeftPanel(QWidget* parent, QWidget*& surface, int height)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(u"ScrollLeft"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    surface = new QWidget;
    surface->setObjectName(u"Panel_left"_s);
    surface->setFixedSize(LeftWidth, height);
    scroll->setWidget(surface);
    // Room for the upright scroll bar, so that nothing is covered by it.
    scroll->setFixedWidth(LeftWidth + scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

void fitLeftPanel(QScrollArea* scroll)
{
    QWidget* surface = scroll->widget();
    // The panel only grows beyond LeftWidth: a control ending at x 270 gives 274, one ending at
    // 240 leaves 257.
    const int width = std::max(LeftWidth, surface->childrenRect().right() + 4);
    surface->setFixedWidth(width);
    scroll->setFixedWidth(width + scroll->verticalScrollBar()->sizeHint().width());
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* b = new TXiButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    // The button grows to the right of its given place, so a neighbour must be placed from its
    // real geometry.
    at.setWidth(std::max(at.width(), b->sizeHint().width()));
    b->setGeometry(at);
    return b;
}

TMultiFiltr* makeFilter(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    auto* f = new TMultiFiltr(parent);
    f->setObjectName(QLatin1String(name));
    f->write_ffcaption(slangf(caption));
    // The filter fills the panel up to a margin of 4: at x 3 it is 257 - 3 - 4 = 250 wide.
    f->setGeometry(at.x(), at.y(), LeftWidth - at.x() - 4, f->sizeHint().height());
    return f;
}

QCheckBox* makeKindBox(QWidget* parent, const char* name, int kind, QPoint at)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(QLatin1String(name));
    // Without the resources or a picture for this kind the box stays usable, told apart by its
    // tooltip alone.
    if (ORVOS_Res) {
        if (const QPixmap* picture = ORVOS_Res->GetCLModeBmp(kind)) {
            b->setIcon(QIcon(*picture));
            b->setIconSize(picture->size());
        }
    }
    // The phrases naming the kinds are numbered from 500, so kind 3 takes phrase 503.
    b->setToolTip(slang(500 + kind));
    b->setChecked(true);
    b->move(at);
    b->adjustSize();
    return b;
}

QCheckBox* makeOnlyOpenBox(QWidget* parent, QPoint at)
{
    auto* b = new QCheckBox(slangf(u"nieOK^L634"_s), parent);
    b->setObjectName(u"CheckBox1"_s);
    b->move(at);
    b->adjustSize();
    return b;
}

QLabel* makeErrorLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(u"Label_error"_s);
    line->setStyleSheet(u"QLabel { background-color: #c00000; color: white; padding: 2px 6px; }"_s);
    line->setWordWrap(true);
    line->hide();
    return line;
}

void showError(QLabel* line, const QString& why)
{
    line->setText(why);
    // An empty reason hides the line, which is how a good load clears the last error.
    line->setVisible(!why.isEmpty());
}

void paintSums(QLabel* image)
{
    QPixmap sums(image->size());
    QPainter p(&sums);
    caltool.sum_draw(p);
    // The painter must be finished before the pixmap it draws on is handed over.
    p.end();
    image->setPixmap(sums);
}

void cardDoubleClicked(TCalendarGrid* grid, const Tplan_data_a& tc, int col, int row, bool shift)
{
    if (!tc.inUse(col, row)) return;
    if (!caltool.dbclick(tc, col, row, shift)) return;
    // The refresh comes before the cell is chosen, because a reload picks a current cell of its
    // own. The card data may have been replaced by then, so only the position is used afterwards.
    if (orvo_wf) orvo_wf->allRefresh();
    grid->setCurrentIndex(grid->model()->index(row, col));
}

} // namespace CalendarPanel
