/*
 * Counts the events of a history list into row 0 of evstat and draws the result. Rows arrive one
 * at a time through countRow or already grouped by SQL through EVStatCountQuery, and both routes
 * end in countGroup, so one set of rules covers kinds, weights and times. The list and query
 * routes reset row 0 first and call recalc(0) last, while the single-row route does neither.
 * EVStatItems turns the totals and the strings of evstat into positioned items, and EVStatDraw
 * paints them in the order they were added.
 */
#include "FbDataSet.h"
#include "FbError.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "history/uEV_Historia_PP.h"
#include "record/EventCodes.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"

#include <QFont>
#include <QPainter>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

using enum RRetDat::Slot;

// The columns a count reads, looked up once per list.
struct StatColumns {
    // Names are resolved here so that the row loop can read by number. The indexes fit the data
    // set they were taken from, so build a new object for another list.
    explicit StatColumns(const fb::DataSet& ds)
        : mode(ds.fieldIndex(u"mode"_s)), ok(ds.fieldIndex(u"ok"_s)), waga(ds.fieldIndex(u"a_waga"_s)),
          hwait(ds.fieldIndex(u"hwait"_s)), hwork(ds.fieldIndex(u"hwork"_s)),
          hdown(ds.fieldIndex(u"hdown"_s)), hsusp(ds.fieldIndex(u"hsusp"_s))
    {
    }
    int mode, ok, waga, hwait, hwork, hdown, hsusp;
};

// What rows alike add to row 0: their kind, closed or not, weight and
// number, and the sums of their times (null times count as 0).
struct RowGroup {
    QVariant mode;
    bool closed = false;
    QVariant waga;
    // Holds 1 when built from a single row and the group's count when built from the query.
    double rows = 0;
    // These are sums over the whole group, so countGroup adds them once and does not multiply them
    // by rows.
    double wait = 0, service = 0, total = 0, suspended = 0, work = 0;
};

// Adds to what is already there. A group of 3 closed failures with weight 2 adds 3 to records,
// Count, Closed and Weight0 + 2, and adds its time sums once.
void countGroup(RRetDat& stat, const RowGroup& g)
{
    // A null mode converts to 0, which would pass as a real kind; the isNull test below keeps it
    // out.
    const int kind = g.mode.toInt();
    // A kind the table has no block for is left out.
    if (g.mode.isNull() || kind < 0 || kind >= RRetDat::Blocks) return;
    RRetDat::Block& z = stat.z[0][size_t(kind)];
    // Counted after the kind test, so records leaves out the rows that no block takes.
    stat.records += int(g.rows);
    z[Count] += g.rows;
    // A group goes to exactly one of Closed and Open, so the two together make up Count.
    z[g.closed ? Closed : Open] += g.rows;
    if (kind == EventKind::Failure || kind == EventKind::Defect) {
        // Weights 0 to 3 have a box; any other (or none) counts in none, as
        // in the KPI engine.
        const int w = g.waga.toInt();
        // A null weight also converts to 0, hence the null test. The box is found by offset, so
        // the four weight slots must stay consecutive from Weight0.
        if (!g.waga.isNull() && w >= 0 && w <= 3) z[size_t(Weight0 + w)] += g.rows;
    }
    z[Wait] += g.wait;
    z[Service] += g.service;
    z[Total] += g.total;
    z[Suspended] += g.suspended;
    z[Work] += g.work;
}

// Takes a physical row number, as physicalValue expects; a caller that walks the visible rows has
// to translate first.
void countRow(RRetDat& stat, const fb::DataSet& ds, const StatColumns& c, int row)
{
    const auto value = [&](int column) { return ds.physicalValue(row, column); };
    RowGroup g;
    g.mode = value(c.mode);
    // A null ok reads as 0 and counts as open.
    g.closed = value(c.ok).toInt() != 0;
    g.waga = value(c.waga);
    g.rows = 1;
    g.service = value(c.hwork).toDouble();
    g.suspended = value(c.hsusp).toDouble();
    g.wait = value(c.hwait).toDouble();
    g.total = value(c.hdown).toDouble();
    // Net work is service without the suspended time: 5 h of service with 2 h suspended gives 3 h.
    g.work = g.service - g.suspended;
    countGroup(stat, g);
}

// Height of one block. The five time lines start at 40, 55, 70, 85 and 100 below its top, so a
// smaller step could run them into the next block.
constexpr int kBlockStep = 130;
// The drawn blocks, top to bottom.
constexpr int kDrawnKinds[] = {EventKind::Failure, EventKind::Defect, EventKind::Operation,
                               EventKind::Modernisation, EventKind::Warning};
const QColor kValueBlue(0, 0, 255);

struct TimeLine {
    const char16_t* label;
    RRetDat::Slot slot;
};
// The lines are drawn in this order, and each entry names its slot, so reordering the table
// changes only the picture.
constexpr TimeLine kTimeLines[] = {
    {u"TWait", Wait}, {u"TServ", Service}, {u"TWork", Work}, {u"TSusp", Suspended}, {u"TTotal", Total}};

THistoria_StatItem text(int x, int y, const QString& s, int size, QColor color = Qt::black,
                        bool right = false)
{
    THistoria_StatItem item;
    item.kind = THistoria_StatItem::Text;
    item.at = QPoint(x, y);
    item.text = s;
    item.fontSize = size;
    item.color = color;
    item.rightAligned = right;
    return item;
}

THistoria_StatItem frame(int x, int y, int w, int h)
{
    THistoria_StatItem item;
    item.kind = THistoria_StatItem::Frame;
    item.at = QPoint(x, y);
    item.size = QSize(w, h);
    return item;
}

// The image list may be null: the item is still made, and EVStatDraw leaves it out.
THistoria_StatItem icon(const ImageList* images, int index, int x, int y)
{
    THistoria_StatItem item;
    item.kind = THistoria_StatItem::Icon;
    item.at = QPoint(x, y);
    item.images = images;
    item.image = index;
    return item;
}

} // namespace

// Adds one row to the running totals; calling it twice for the same row counts that row twice.
void TEV_Historia_PP::EVStatCount(const fb::DataSet& ds, int physicalRow)
{
    countRow(evstat, ds, StatColumns(ds), physicalRow);
}

void TEV_Historia_PP::EVStatCountList(fb::DataSet& ds)
{
    evstat.reset(0);
    evstat.records = 0;
    if (ds.active()) {
        // A list still being fetched holds only part of its rows, and the count must cover them
        // all.
        if (ds.fetching()) ds.fetchAll();
        const StatColumns columns(ds);
        for (int row = 0; row < ds.rowCount(); ++row)
            countRow(evstat, ds, columns, ds.physicalRow(row));
    }
    // Also reached for an inactive list, which then shows the statistics of no rows.
    evstat.recalc(0);
}

// Lets the database do the counting and returns false if it fails. The groups are collected before
// evstat is touched, so a failure halfway leaves the previous statistics whole.
bool TEV_Historia_PP::EVStatCountQuery(const fb::DataSet& list, const register_list::ListStatement& rows)
{
    std::vector<RowGroup> groups;
    try {
        fb::Query q(list.database(), list.transaction());
        // The grouping goes by position, so the statement must select mode, ok and weight as its
        // first three columns. Nothing is put in between, so its text must end in white space.
        q.setSql(rows.sql() + u"group by 1, 2, 3"_s);
        for (const QString& name : q.paramNames())
            q.setParam(name, rows.params().value(name.toLower()));
        // The columns are read by position: the three group keys, then count, wait, service,
        // total, suspended and work. The statement has to keep this order.
        for (q.execute(); !q.eof(); q.next()) {
            RowGroup& g = groups.emplace_back();
            g.mode = q.value(0);
            g.closed = q.value(1).toInt() != 0;
            g.waga = q.value(2);
            g.rows = q.value(3).toDouble();
            g.wait = q.value(4).toDouble();
            g.service = q.value(5).toDouble();
            g.total = q.value(6).toDouble();
            g.suspended = q.value(7).toDouble();
            g.work = q.value(8).toDouble();
        }
    } catch (const fb::DbError&) {
        return false;
    }
    evstat.reset(0);
    evstat.records = 0;
    for (const RowGroup& g : groups)
        countGroup(evstat, g);
    evstat.recalc(0);
    return true;
}

// Builds the picture as data, without a painter. Each position is worked out from y, the top of
// the current block; warnings get only the heading with icon and count.
std::vector<THistoria_StatItem> TEV_Historia_PP::EVStatItems() const
{
    std::vector<THistoria_StatItem> items;
    const ImageList* kindIcons = ORVOS_Res ? &ORVOS_Res->ImageList1 : nullptr;
    const ImageList* weightIcons = ORVOS_Res ? &ORVOS_Res->ImageList_waga2 : nullptr;
    const RRetDat::Row& row = evstat.z[0];
    int y = 0;
    for (const int k : kDrawnKinds) {
        const RRetDat::Block& z = row[size_t(k)];
        const bool weighed = k == EventKind::Failure || k == EventKind::Defect;
        items.push_back(icon(kindIcons, k, 2, y + 2));
        items.push_back(frame(0, y, 35, 33));
        items.push_back(frame(0, y, 150, 33));
        items.push_back(text(40, y + 2, evstat.ccAsStr[0][size_t(k)], 16));
        if (k != EventKind::Warning) {
            int lineY = y + 40;
            for (const TimeLine& line : kTimeLines) {
                items.push_back(text(0, lineY, QString::fromUtf16(line.label), 9));
                // A zero time keeps its label but shows no value.
                if (const double hours = z[line.slot]; hours != 0) {
                    items.push_back(text(110, lineY, FormatFloat(u"0.00h"_s, hours), 9, Qt::black, true));
                    // 1.5 h becomes 5400 s. Rounding keeps an inexact product just under a whole
                    // second from losing that second.
                    const qint64 seconds = std::llround(hours * 3600);
                    items.push_back(
                        text(220, lineY, u"[ "_s + myTime->SecTcDGM(seconds) + u" ]"_s, 9, Qt::black, true));
                }
                lineY += 15;
            }
        }
        if (weighed) {
            // One label, one number: MTTR1 is the total time per event and
            // MTTR2 the net work per event, as every KPI report has them.
            if (const qint64 n = std::llround(z[Count]); n != 0) {
                // With 4 events, 12 h in total and 6 h of work, MTTR1 is 3.0 and MTTR2 is 1.5.
                // With no events both are left out, which also avoids dividing by zero.
                items.push_back(text(270, y + 70, u"MTTR1"_s, 9));
                items.push_back(
                    text(330, y + 70, FormatFloat(u"0.0h"_s, z[Total] / double(n)), 9, kValueBlue));
                items.push_back(text(270, y + 100, u"MTTR2"_s, 9));
                items.push_back(
                    text(330, y + 100, FormatFloat(u"0.0h"_s, z[Work] / double(n)), 9, kValueBlue));
            }
            // Box w shows the string of the slot w places after Open, so this loop depends on the
            // order of the Slot values. The boxes start at x 160, 240, 320 and 400.
            for (int w = 1; w <= 4; ++w) {
                const int x = 160 + (w - 1) * 80;
                items.push_back(icon(weightIcons, w, x, y - 1));
                items.push_back(frame(x + 1, y, 75, 26));
                items.push_back(text(x + 30, y + 3, evstat.zAsStr[0][size_t(k)][size_t(Open + w)], 11));
            }
        }
        y += kBlockStep;
    }
    return items;
}

void TEV_Historia_PP::EVStatDraw(QPainter& canvas) const
{
    const QRect all = canvas.viewport();
    canvas.fillRect(all, Qt::white);
    for (const THistoria_StatItem& item : EVStatItems()) {
        switch (item.kind) {
        case THistoria_StatItem::Icon:
            if (item.images) canvas.drawPixmap(item.at, item.images->pixmap(item.image));
            break;
        case THistoria_StatItem::Frame:
            canvas.setPen(Qt::black);
            // Without a brush the frame does not paint over the icon drawn before it.
            canvas.setBrush(Qt::NoBrush);
            // A one-pixel outline drawn by QPainter reaches one pixel beyond the rectangle's width
            // and height; the adjustment makes a 35 by 33 frame cover just that.
            canvas.drawRect(QRect(item.at, item.size).adjusted(0, 0, -1, -1));
            break;
        case THistoria_StatItem::Text: {
            QFont font = canvas.font();
            font.setPointSize(item.fontSize);
            canvas.setFont(font);
            canvas.setPen(item.color);
            // Measured after setFont, so the height belongs to this item's size. The box is as
            // wide as the viewport: with a width of 600, a right-aligned text at x 220 gets a box
            // from -380 to 220.
            const int height = canvas.fontMetrics().height();
            // A right-aligned text ends at its point.
            const QRect box = item.rightAligned
                                  ? QRect(item.at.x() - all.width(), item.at.y(), all.width(), height)
                                  : QRect(item.at.x(), item.at.y(), all.width(), height);
            canvas.drawText(box, Qt::AlignTop | (item.rightAligned ? Qt::AlignRight : Qt::AlignLeft),
                            item.text);
            break;
        }
        }
    }
}
