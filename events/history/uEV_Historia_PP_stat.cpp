#include "FbDataSet.h"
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
    explicit StatColumns(const fb::DataSet& ds)
        : mode(ds.fieldIndex(u"mode"_s)), ok(ds.fieldIndex(u"ok"_s)), waga(ds.fieldIndex(u"a_waga"_s)),
          hwait(ds.fieldIndex(u"hwait"_s)), hwork(ds.fieldIndex(u"hwork"_s)),
          hdown(ds.fieldIndex(u"hdown"_s)), hsusp(ds.fieldIndex(u"hsusp"_s))
    {
    }
    int mode, ok, waga, hwait, hwork, hdown, hsusp;
};

void countRow(RRetDat& stat, const fb::DataSet& ds, const StatColumns& c, int row)
{
    const QVariant modeValue = ds.physicalValue(row, c.mode);
    const int kind = modeValue.toInt();
    // A kind the table has no block for is left out.
    if (modeValue.isNull() || kind < 0 || kind >= RRetDat::Blocks) return;
    RRetDat::Block& z = stat.z[0][size_t(kind)];
    stat.records += 1;
    z[Count] += 1;
    z[ds.physicalValue(row, c.ok).toInt() != 0 ? Closed : Open] += 1;
    if (kind == EventKind::Failure || kind == EventKind::Defect) {
        // Weights 0 to 3 have a box; any other (or none) counts in none, as
        // in the KPI engine.
        const QVariant w = ds.physicalValue(row, c.waga);
        if (!w.isNull() && w.toInt() >= 0 && w.toInt() <= 3) z[size_t(Weight0 + w.toInt())] += 1;
    }
    const double work = ds.physicalValue(row, c.hwork).toDouble();
    const double suspended = ds.physicalValue(row, c.hsusp).toDouble();
    z[Wait] += ds.physicalValue(row, c.hwait).toDouble();
    z[Service] += work;
    z[Total] += ds.physicalValue(row, c.hdown).toDouble();
    z[Suspended] += suspended;
    z[Work] += work - suspended;
}

constexpr int kBlockStep = 130;
// The drawn blocks, top to bottom.
constexpr int kDrawnKinds[] = {EventKind::Failure, EventKind::Defect, EventKind::Operation,
                               EventKind::Modernisation, EventKind::Warning};
const QColor kValueBlue(0, 0, 255);

struct TimeLine {
    const char16_t* label;
    RRetDat::Slot slot;
};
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

void TEV_Historia_PP::EVStatCount(const fb::DataSet& ds, int physicalRow)
{
    countRow(evstat, ds, StatColumns(ds), physicalRow);
}

void TEV_Historia_PP::EVStatCountList(fb::DataSet& ds)
{
    evstat.reset(0);
    evstat.records = 0;
    if (ds.active()) {
        if (ds.fetching()) ds.fetchAll();
        const StatColumns columns(ds);
        for (int row = 0; row < ds.rowCount(); ++row)
            countRow(evstat, ds, columns, ds.physicalRow(row));
    }
    evstat.recalc(0);
}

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
                if (const double hours = z[line.slot]; hours != 0) {
                    items.push_back(text(110, lineY, FormatFloat(u"0.00h"_s, hours), 9, Qt::black, true));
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
                items.push_back(text(270, y + 70, u"MTTR1"_s, 9));
                items.push_back(
                    text(330, y + 70, FormatFloat(u"0.0h"_s, z[Total] / double(n)), 9, kValueBlue));
                items.push_back(text(270, y + 100, u"MTTR2"_s, 9));
                items.push_back(
                    text(330, y + 100, FormatFloat(u"0.0h"_s, z[Work] / double(n)), 9, kValueBlue));
            }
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
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(QRect(item.at, item.size).adjusted(0, 0, -1, -1));
            break;
        case THistoria_StatItem::Text: {
            QFont font = canvas.font();
            font.setPointSize(item.fontSize);
            canvas.setFont(font);
            canvas.setPen(item.color);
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
