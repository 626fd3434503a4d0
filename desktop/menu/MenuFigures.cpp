/*
 * Loads the counts and short event lists for the tiles of the start page. LoadMenuFigures sends
 * its queries one after another through readStep, each in its own transaction, and gathers the
 * results in a copy of the caller's figures. The copy replaces the original only at the very end,
 * so a failed step that ends the load leaves the old values whole and returns a message for the
 * user. The project and inspection counts are optional: when they fail, their former numbers stay
 * and the load goes on. readLines fills both event lists and takes the delay text from
 * OverdueText.
 */
#include "MenuFigures.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVXL_FIB_rule.h"
#include "util/uKVXL_time.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cfenv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

Q_LOGGING_CATEGORY(lcMenu, "orvo.desktop.menu")

namespace {

// Must not exceed TMenuFigures::kLines, the size of the arrays readLines writes to. The list
// queries ask for the same number in their "first 24".
constexpr int kMaxLines = 24; // the history tile's tall layout shows this many
constexpr int kSymbolChars = 8;
constexpr int kNameChars = 50;

const QString kCounters = u"select *  from  m_data  "_s;
const QString kProjects = u"select "
                          u"sum(case WHEN (  P.status=0  ) THEN  1 else 0 end) as cp , "
                          u"sum(case WHEN (  P.status=1  ) THEN  1 else 0 end) as cr "
                          u"from projekty P   where P.status<2 "_s;
// The open inspections of any date, counted through the kind's index.
const QString kInspections = u"select count(*) as l_ic from ev where mode = 6 and ok = 0"_s;
// readLines fetches its columns by the names given here, so an alias such as "opis" cannot change
// in one place alone. The left join keeps events without a matching machine.
const QString kLinesHead =
    u"select first 24 E.ID, E.timeA, E.name as opis , m.symbol  as maszyna, E.mode   from EV E\n"
    u"left join maszyny M on M.id = E.id_m\n"_s;
const QString kHistory = kLinesHead + u"where  E.mode in (0,1,2,4,5) and E.OK = 0 order by timeA desc"_s;
// The load's own clock stands where the server's would: one "now" for the
// whole load, and the one the overdue days are counted from. Oldest first
// through EV_TIMEA_OLDEST, whose time is written TIMEA + 0: the first lines
// come without a sort of every open order.
const QString kOverdue = kLinesHead + u"where  E.mode in (7,8) and E.p_status = 0 and E.timea + 0 <= :now  "
                                      u"order by E.timeA + 0"_s;
// Nearest date first. Both this query and kOverdue include the bound, so an order due exactly at
// :now belongs to either list.
const QString kComing = kLinesHead + u"where  E.mode in (7,8) and E.p_status = 0 and E.timea + 0 >= :now  "
                                     u"order by E.timeA + 0"_s;
// One pass over the period yields a total and an open count per kind. Kind 7 is open by p_status =
// 0, the others by ok = 0. The end :day2 is exclusive.
const QString kMonth = u"select 1 as id,"
                       u"sum(case WHEN (  ev.mode=0   ) THEN  1 else 0 end)  as l_aw,"
                       u"sum(case WHEN (  ev.mode=0 and ok=0   ) THEN  1 else 0 end)  as l_aw_n,"
                       u"sum(case WHEN (  ev.mode=1   ) THEN  1 else 0 end)  as l_ex,"
                       u"sum(case WHEN (  ev.mode=1 and ok=0   ) THEN  1 else 0 end)  as l_ex_n,"
                       u"sum(case WHEN (  ev.mode=2   ) THEN  1 else 0 end)  as l_os,"
                       u"sum(case WHEN (  ev.mode=2 and ok=0   ) THEN  1 else 0 end)  as l_os_n,"
                       u"sum(case WHEN (  ev.mode=4   ) THEN  1 else 0 end)  as l_us,"
                       u"sum(case WHEN (  ev.mode=4 and ok=0   ) THEN  1 else 0 end)  as l_us_n,"
                       u"sum(case WHEN (  ev.mode=5   ) THEN  1 else 0 end)  as l_m,"
                       u"sum(case WHEN (  ev.mode=5 and ok=0   ) THEN  1 else 0 end)  as l_m_n,"
                       u"sum(case WHEN (  ev.mode=7   ) THEN  1 else 0 end)  as l_pp,"
                       u"sum(case WHEN (  ev.mode=7 and ev.p_status = 0  ) THEN  1 else 0 end)  as l_pp_z"
                       u"  from EV   where  EV.timea >= :day  and EV.timea < :day2 "_s;
const QString kMail = u"select count(*) as mc from mmail M where M.mode=0 and M.id_o =:ido"_s;

// A count; a sum over no rows is NULL and counts as 0.
int count(const fb::Query& q, const QString& column)
{
    const QVariant v = q.value(column);
    return v.isValid() ? v.toInt() : 0;
}

// One step in a transaction of its own, ended afterwards: a read keeps
// nothing open between loads. The error, when the step failed.
std::optional<fb::DbError> readStep(fb::Query& q, const std::function<void()>& step)
{
    // The error comes back as a value, so the caller decides whether it ends the load or is passed
    // over.
    const Result r = Run(*q.transaction(), Access::Read, OnError::RollBack, step);
    // Nothing stays prepared between loads: a prepared statement would hold
    // its tables and views against a structure update.
    q.setSql(QString());
    // A read has nothing to commit, so rolling back loses nothing. The test skips a transaction
    // that has already ended, as after an error.
    if (q.transaction()->active()) q.transaction()->rollback();
    return r.error;
}

void readLines(fb::Query& q, std::array<Tevarec, TMenuFigures::kLines>& lines, int& n, bool dateOnly,
               const QDateTime* overdueFrom)
{
    // An empty result leaves n at 0. Entries from n on keep what an earlier load put there, so
    // users of the list must stop at n.
    n = 0;
    q.execute();
    for (; !q.eof() && n < kMaxLines; q.next()) {
        Tevarec& l = lines[size_t(n++)];
        const QVariant at = q.value(u"TIMEA"_s);
        // An order without a date gets an empty TDateTime here and no overdue text below.
        const TDateTime t = at.isValid() ? TDateTime::fromQDateTime(at.toDateTime()) : TDateTime();
        l.mode = quint8(q.value(u"MODE"_s).toInt());
        l.oznaczenie = q.value(u"MASZYNA"_s).toString().left(kSymbolChars);
        l.event = q.value(u"OPIS"_s).toString().left(kNameChars);
        if (dateOnly)
            l.czas = ShownDateText(t);
        else
            l.czas = Tmytime().AsStr(t, 1, false);
        // An order dated three days before the load's clock gives 259200 seconds. Lines that are
        // not overdue ones get an empty text.
        l.czas2 = overdueFrom && at.isValid() ? OverdueText(std::abs(at.toDateTime().secsTo(*overdueFrom)))
                                              : QString();
    }
}

} // namespace

// Rounds to whole days and takes one off, never going below 0. 259200 seconds are 3 days and give
// "- 2 dni"; 1.5 and 2.5 days both round to 2 and give "- 1 dni".
QString OverdueText(qint64 seconds)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const auto days = qint64(std::nearbyint(double(seconds) / 86400.0));
    // The rounding mode belongs to the whole thread, so other calculations need it put back.
    std::fesetround(saved);
    // Less than half a day after its date an order is late, not "-1 days" late.
    return u"- "_s + QString::number(std::max<qint64>(days - 1, 0)) + u" dni"_s;
}

std::optional<QString> LoadMenuFigures(fb::Query& q, const TMenuLoad& load, TMenuFigures& f)
{
    // Starts from the former figures, so whatever a step does not set keeps its last value.
    TMenuFigures next = f;
    // The log gets the database's own error; the user gets a sentence naming the part that was not
    // read.
    const auto failed = [](const QString& what, const fb::DbError& e) {
        qCWarning(lcMenu).noquote() << "start page:" << what << "not read:" << e.what();
        return std::optional<QString>(
            u"Nie udało się odczytać danych (%1): kafelki pokazują ostatnio wczytane wartości."_s.arg(what));
    };

    if (auto e = readStep(q, [&] {
            q.setSql(kCounters);
            q.execute();
            // Without a row the former counters stay, and the step still counts as read.
            if (q.eof()) return;
            next.c_parts_min = count(q, u"C_MIN"_s);
            next.c_parts_opt = count(q, u"C_MAX"_s);
            next.c_parts_rep = count(q, u"C_REP"_s);
            next.c_za = count(q, u"EV_ZA"_s);
            next.c_zae = count(q, u"EV_ZAE"_s);
            next.c_ev_a = count(q, u"EV_A"_s);
            next.c_ev_u = count(q, u"EV_U"_s);
            next.c_ev_e = count(q, u"EV_E"_s);
            next.c_ev_o = count(q, u"EV_O"_s);
            next.c_ev_m = count(q, u"EV_M"_s);
            // Read as a 64-bit number and so not through count, which returns an int.
            const QVariant awaited = q.value(u"CZ_O"_s);
            next.c_z_zo = awaited.isValid() ? awaited.toLongLong() : 0;
        }))
        return failed(u"liczniki"_s, *e);

    // Guarded: the counters keep their values when these cannot be read.
    int plan = next.c_project_plan, run = next.c_project_run;
    // The values go into locals first and are taken over together, so an error between the two
    // leaves both old numbers.
    if (!readStep(q, [&] {
            q.setSql(kProjects);
            q.execute();
            if (q.eof()) return;
            plan = count(q, u"CP"_s);
            run = count(q, u"CR"_s);
        }))
        next.c_project_plan = plan, next.c_project_run = run;
    // Entry 6 holds open inspections of any date, not of the month. The month step below has no
    // entry for kind 6 and leaves it alone.
    int inspections = next.ev_m[6];
    if (!readStep(q, [&] {
            q.setSql(kInspections);
            q.execute();
            if (!q.eof()) inspections = count(q, u"L_IC"_s);
        }))
        next.ev_m[6] = inspections;

    if (auto e = readStep(q, [&] {
            q.setSql(kHistory);
            readLines(q, next.eva, next.evai, false, nullptr);
        }))
        return failed(u"historia"_s, *e);

    if (auto e = readStep(q, [&] {
            q.setSql(load.overdue ? kOverdue : kComing);
            // The same clock bounds the query and measures the delay. Only the overdue list passes
            // it on to readLines, so coming orders carry no delay text.
            q.setParam(u"now"_s, load.now);
            readLines(q, next.evh, next.evhi, true, load.overdue ? &load.now : nullptr);
        }))
        return failed(u"harmonogram"_s, *e);

    // The period runs from midnight on the 1st up to, but without, midnight on the 1st of the next
    // month. For a day in December, addMonths moves on to January of the next year.
    const QDate first(load.now.date().year(), load.now.date().month(), 1);
    if (auto e = readStep(q, [&] {
            q.setSql(kMonth);
            q.setParam(u"day"_s, QDateTime(first, QTime(0, 0)));
            q.setParam(u"day2"_s, QDateTime(first.addMonths(1), QTime(0, 0)));
            q.execute();
            if (q.eof()) return;
            // Ties each kind's index to its two columns in kMonth. A new kind needs its sums there
            // and an entry here.
            const struct {
                int kind;
                const char16_t* all;
                const char16_t* open;
            } kinds[] = {{0, u"L_AW", u"L_AW_N"}, {1, u"L_EX", u"L_EX_N"}, {2, u"L_OS", u"L_OS_N"},
                         {4, u"L_US", u"L_US_N"}, {5, u"L_M", u"L_M_N"},   {7, u"L_PP", u"L_PP_Z"}};
            for (const auto& k : kinds) {
                next.ev_m[size_t(k.kind)] = count(q, QString::fromUtf16(k.all));
                next.ev_m_n[size_t(k.kind)] = count(q, QString::fromUtf16(k.open));
            }
        }))
        return failed(u"liczby miesiąca"_s, *e);

    if (auto e = readStep(q, [&] {
            q.setSql(kMail);
            q.setParam(u"ido"_s, load.userId);
            q.execute();
            next.c_mail = q.eof() ? 0 : count(q, u"MC"_s);
        }))
        return failed(u"poczta"_s, *e);

    f = std::move(next);
    return std::nullopt;
}
