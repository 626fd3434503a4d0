/*
 * Orders the work table's rows and turns one row plus a moment into the mini-HTML of its cells. A
 * column number is first mapped to an event kind; that kind picks the entry in the row and the
 * wording, days towards a date for planned kinds and time since the start for the others. The
 * moment comes from the caller, so no clock is read here.
 */
#include "WorkTableCells.h"

#include "menu/MenuFigures.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace work_table_cells {

namespace {

constexpr qint64 kDay = 86400;
// Columns 2..10 by kind; 8 is the gap before the planned kinds.
constexpr int kColumnKinds[] = {-1, -1, 3, 0, 4, 1, 2, 5, -1, 7, 8};

// The text goes in as markup, unescaped: elapsed() passes its own bold tags through here.
QString font(int size, const QString& colour, const QString& text)
{
    return u"<font color=\""_s + colour + u"\" size=\""_s + QString::number(size) + u"\">"_s + text +
           u"</font>"_s;
}

// The start page's overdue text in red once the planned day is gone, else
// "+ n dni": whole days rounded as the house rounds them (halves to even).
QString daysLeft(const QDateTime& planned, const QDateTime& now)
{
    // The sign is dropped, so the midnight comparison below alone decides what is overdue; a plan
    // for earlier today is not.
    const qint64 s = std::abs(planned.secsTo(now));
    const QDateTime todayMidnight(now.date(), QTime(0, 0), now.timeSpec());
    if (planned < todayMidnight) return font(10, u"clRed"_s, OverdueText(s));
    // 36 hours ahead is 1.5 days, rounds to 2 and shows "+ 3 dni"; 60 hours is 2.5, also rounds to
    // 2 and shows the same.
    const auto days = qint64(std::nearbyint(double(s) / double(kDay)));
    return font(10, u"clBlack"_s, u"+ "_s + QString::number(days + 1) + u" dni"_s);
}

QString elapsed(const QDateTime& start, const QDateTime& now)
{
    const qint64 s = start.secsTo(now);
    // Exactly 86400 seconds is still black; red starts one second later.
    return font(10, s > kDay ? u"clRed"_s : u"clBlack"_s, u"<b>+</b> "_s + myTime->SecTcDGM(s));
}

} // namespace

void SortRows(std::vector<WorkTableRow>& rows)
{
    // Newer first; a missing time after every time.
    const auto newer = [](const QDateTime& a, const QDateTime& b) {
        if (a.isValid() != b.isValid()) return a.isValid() ? -1 : 1;
        return a == b ? 0 : (a > b ? -1 : 1);
    };
    // Rows equal in both times and in name keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [&](const WorkTableRow& a, const WorkTableRow& b) {
        if (const int c = newer(a.kinds[3].start, b.kinds[3].start)) return c < 0;
        if (const int c = newer(a.kinds[0].start, b.kinds[0].start)) return c < 0;
        return a.name < b.name;
    });
}

int KindOfColumn(int column)
{
    return column >= 0 && column < int(std::size(kColumnKinds)) ? kColumnKinds[column] : -1;
}

bool IsPlannedKind(int kind)
{
    return kind == 7 || kind == 8;
}

QString ObjectCell(const WorkTableRow& row)
{
    return u"<b>"_s + row.symbol.toHtmlEscaped() + u"</b><br>"_s + row.name.toHtmlEscaped();
}

QString KindCell(int kind, const WorkTableKind& k, const QDateTime& now)
{
    if (k.count <= 0) return {};
    const TDateTime start = TDateTime::fromQDateTime(k.start);
    QString text = IsPlannedKind(kind) ? myTime->AsStr(start, 3, true) + u"<br>"_s + daysLeft(k.start, now)
                                       : font(8, u"clblack"_s, myTime->AsStr(start, 3, false)) + u"<br>"_s +
                                             elapsed(k.start, now);
    text += u"<br>"_s + font(8, u"clblack"_s, u"id:"_s + QString::number(k.id));
    // The event shown is itself in the count, so 4 open events read "[ + 3 ]".
    if (k.count > 1) text += font(8, u"clblack"_s, u"   [ + "_s + QString::number(k.count - 1) + u" ]"_s);
    return text;
}

} // namespace work_table_cells
