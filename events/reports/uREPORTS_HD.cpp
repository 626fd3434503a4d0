/*
 * Turns the events of a scope and period into the figures the reports print. The shared criteria
 * give the scope as an SQL condition with its id, while the period is held by each TORVO_HD and
 * must be set by one of the rok_mc methods before a read. GetAll fetches all sums with one
 * statement into row idz of the result table, and recalc then derives the totals, MTTR, MTBF and
 * display texts. GetKPareto separately ranks the failure categories. Rows are to be reset before
 * they are filled, as neither GetAll nor recalc clears old texts.
 */
#include "uREPORTS_HD.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "reports/uKVXC_VDS.h"
#include "util/uKVXL.h"
#include "util/uKVXL_math.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_str.h"

#include <QStringList>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// One set of criteria shared by all reports, read at the moment of each query. Whoever changes it
// for a while should do so under a KryteriaGuard.
std::unique_ptr<Tr_kryteria> r_kryteria = std::make_unique<Tr_kryteria>();

namespace {

// Counts and corrections round to the nearest integer, halves to even.
qint64 roundEven(double v)
{
    // 2.5 gives 2 and 3.5 gives 4 in the default rounding mode.
    return qint64(std::nearbyint(v));
}

// Block and slot numbers of the result table.
enum Block {
    // Apart from 6, these numbers are also the e.mode of the events, and GetAll builds the column
    // names from them (z4_ok for defects). They cannot be renumbered freely. 6 is no mode but the
    // sum made in recalc.
    Failures = 0,
    Operations = 1,
    Warnings = 2,
    Defects = 4,
    Modernisations = 5,
    FailuresAndDefects = 6
};
using enum RRetDat::Slot;

// The conditional sums of one kind, as the aggregate statement writes them.
QString okLines(int m)
{
    // Each of these fragments ends with a comma so that they can be chained; the statement is
    // closed by l_rec, which has none.
    return u"sum(case WHEN (  e.mode=%1 and e.ok=1   ) THEN  1 else 0 end)  as z%1_ok,\n"
           u"sum(case WHEN (  e.mode=%1 and e.ok=0   ) THEN  1 else 0 end)  as z%1_nok,\n"_s.arg(m);
}

QString weightLines(int m)
{
    QString s;
    for (int w = 0; w < 4; ++w)
        s += u"sum(case WHEN (e.mode=%1 and e.a_waga=%2 ) THEN  1 else 0 end)  as z%1p%2,\n"_s.arg(m).arg(w);
    return s;
}

QString hourLine(int m, const QString& column, const QString& suffix)
{
    return u"sum(case WHEN (e.mode=%1 ) THEN   e.%2 else 0 end)  as z%1_%3,\n"_s.arg(m).arg(column, suffix);
}

QString hourLines(int m)
{
    // The suffixes decide where the hours end up in GetAll: gp (hwork) goes to Service, co (hwait)
    // to Wait, cp (hdown) to Total and cz (hsusp) to Suspended.
    return hourLine(m, u"hwork"_s, u"gp "_s) + hourLine(m, u"hwait"_s, u"co "_s) +
           hourLine(m, u"hdown"_s, u"cp"_s) + hourLine(m, u"hsusp"_s, u"cz"_s);
}

QString costLines(int m)
{
    // The parts cost is price times quantity over the parts rows of each event. An event without
    // parts yields null there, which the outer sum skips.
    return u"sum(case WHEN (e.mode=%1 ) THEN   e.koszt else 0 end)  as z%1_koszt  ,\n"
           u"sum(case WHEN (e.mode=%1   ) THEN  (select sum( (r.cena)*(r.ile) ) from czesci_r r where "
           u"r.id_ev=e.id ) else 0 end)  as z%1_kosztC,\n"_s.arg(m);
}

QString plannedLines(int m)
{
    // Planned orders are told apart by p_status and not by ok: 2 counts as done, 0 as still
    // planned. Any other status is in neither count.
    return u"sum(case WHEN (  e.mode=%1 and e.p_status=2   ) THEN  1 else 0 end)  as z%1_ok,\n"
           u"sum(case WHEN (  e.mode=%1 and e.p_status=0   ) THEN  1 else 0 end)  as z%1_nok,\n"_s.arg(m);
}

// Every figure of every kind in one pass over the events of the scope and period.
QString aggregateSql(const QString& sqlwhere, const QString& sqlAbc)
{
    // The conditions are appended as text, so each must be empty or begin with "and"; "e.id>0" is
    // there to give them something to follow.
    return u"select  max(e.id) as id, \n"_s + okLines(0) +
           u"sum(case WHEN (e.mode=0) THEN  1 else 0 end)  as l_aw,\n"_s + weightLines(0) + hourLines(0) +
           costLines(0) + okLines(4) + weightLines(4) + hourLines(4) + costLines(4) + okLines(1) +
           hourLines(1) + costLines(1) + okLines(5) + hourLines(5) + costLines(5) + okLines(2) +
           plannedLines(7) + hourLine(7, u"hwork"_s, u"gp "_s) + costLines(7) + plannedLines(8) +
           u"sum(case WHEN (  e.mode=8 ) THEN   e.koszt else 0 end)  as z8_koszt  ,\n"_s +
           u"count(e.id) as l_rec\nfrom ev e \nwhere e.id>0 "_s + sqlwhere + sqlAbc +
           // Up to the next period's start: no fraction of the last second is left out.
           u" and e.timea>= :day  and e.timea < :day2 "_s;
}

double number(const fb::Query& q, const QString& column)
{
    return q.value(column).toDouble(); // an empty sum is null: 0
}

// The exclusive end of a period whose last moment is `stop`: a stop in the
// last second of a day stands for the whole day.
QDateTime periodBound(TDateTime stop)
{
    // 31 January 23:59:59 becomes 1 February 00:00, and 14:30:00.000 becomes 14:30:00.001. The
    // result is meant for a "<" comparison only.
    const QDateTime last = stop.toQDateTime();
    if (last.time() >= QTime(23, 59, 59)) return QDateTime(last.date().addDays(1), QTime(0, 0));
    return last.addMSecs(1);
}

// The period's last moment, as the periods have it: 23:59:59 of the last day.
TDateTime lastSecondOf(QDate day)
{
    return TDateTime::fromDateAndTime(day, QTime(23, 59, 59));
}

} // namespace

// The conditions refer to the event table as e and take the id through :idd, which periodParams
// fills from select_id. An unknown target gives an empty condition, that is no restriction of
// scope.
QString Tr_kryteria::ScopeCondition(int target)
{
    switch (target) {
    case 0:
        return u"and e.id_m=:idd"_s;
    case 1:
        return u"and e.id_m  in ( select idM from maszyny_i LI  where LI.ids = :idd) "_s;
    case 2:
        return u"and e.id_m  in ( select id from maszyny  where maszyny.id_w = :idd) "_s;
    case 3:
        return u"and e.id_m  in ( select id from maszyny  where maszyny.id_lp = :idd) "_s;
    default:
        return QString();
    }
}

// Keeps copies of the condition and its id, which belong together, and puts them back on
// destruction. The period of the criteria is not saved.
KryteriaGuard::KryteriaGuard() : m_sqlwhere(r_kryteria->sqlwhere), m_select_id(r_kryteria->select_id) {}

KryteriaGuard::~KryteriaGuard()
{
    Restore();
}

// Sets both halves at once: the condition for a single object and the id it is to be compared
// with.
void KryteriaGuard::ForObject(int idd)
{
    r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(0);
    r_kryteria->select_id = idd;
}

void KryteriaGuard::Restore()
{
    r_kryteria->sqlwhere = m_sqlwhere;
    r_kryteria->select_id = m_select_id;
}

// Clears one row but also mtbf_podstawa, which is common to all rows. A base time for a row
// therefore has to be set after its reset and before GetAll.
void RRetDat::reset(int nr)
{
    z[nr] = Row{};
    for (BlockTexts& texts : zAsStr[nr])
        texts.fill(u"."_s);
    ccAsStr[nr].fill(QString());
    mtbf_podstawa = 0;
}

// Works in a fixed order: sums of failures and defects, then the averages, then the texts. The
// first loop also adds up averages, which would be meaningless for block 6, but the second loop
// overwrites them.
void RRetDat::recalc(int nr)
{
    Row& row = z[nr];
    for (int slot = 0; slot < Slots; ++slot)
        row[FailuresAndDefects][slot] = row[Failures][slot] + row[Defects][slot];

    // A base set for the row wins over the length of the criteria's period. Mode 1 takes a third
    // of it and mode 2 two thirds: 30 days are 2592000 s, in mode 1 864000 s or 240 h, so 4
    // failures give an MTBF of 60 h.
    qint64 base = mtbf_podstawa != 0 ? mtbf_podstawa : r_kryteria->time_as_sec;
    if (r_kryteria->podstawa_mtbf_mode == 1) base = roundEven(base / 3.0);
    if (r_kryteria->podstawa_mtbf_mode == 2) base = roundEven(base / 3.0 * 2);
    // A base period still to come has no time between failures yet.
    const double baseHours = qMax<qint64>(base, 0) / 3600.0;

    for (int b : {Failures, Defects, FailuresAndDefects}) {
        Block& block = row[b];
        const qint64 n = roundEven(block[Count]);
        // Open events count in n too. With 10 h of service, 2 h of it suspended, and 4 events,
        // MTTR2 is 2 h.
        block[Mttr1] = n == 0 ? 0 : block[Total] / n;
        block[Mttr2] = n == 0 ? 0 : (block[Service] - block[Suspended]) / n;
        block[Mtbf] = n == 0 ? 0 : baseHours / n;
    }
    for (int b = 0; b <= FailuresAndDefects; ++b) {
        Block& block = row[b];
        block[Work] = block[Service] - block[Suspended];
        for (int slot = 0; slot <= Mtbf; ++slot) {
            if (block[slot] == 0) continue;
            // Slots up to 6 are counts and weights, Cost to AllCost are money, and the rest are
            // hours.
            const QString pattern = slot <= 6                         ? u"# ##0.##"_s
                                    : slot >= Cost && slot <= AllCost ? u"# ##0.00"_s
                                                                      : u"# ##0.00h"_s;
            zAsStr[nr][b][slot] = myStr->MyFormatFloat(pattern, block[slot]);
        }
        // A block without events keeps the empty count text of its reset.
        if (block[Count] == 0) continue;
        ccAsStr[nr][b] = zAsStr[nr][b][Count];
        // The short text gives all events followed by the open ones in brackets, so 12 events with
        // 3 open read "12 [3]".
        if (block[Open] != 0) ccAsStr[nr][b] += u" ["_s + zAsStr[nr][b][Open] + u"]"_s;
    }
}

// GetAll and GetKPareto share this one query and its transaction, so each closes the query when it
// has read its rows.
TORVO_HD::TORVO_HD()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    m_tra = std::make_unique<fb::Transaction>(db);
    m_q = std::make_unique<fb::Query>(db, m_tra.get());
}

TORVO_HD::~TORVO_HD() = default;

QVariantHash TORVO_HD::periodParams() const
{
    return {{u"idd"_s, r_kryteria->select_id},
            {u"day"_s, time_start.toQDateTime()},
            {u"day2"_s, periodBound(time_stop)}};
}

// With no_w0 events of weight 0 are left out of every kind, and so are those with a null weight,
// for which the comparison is not true. On failure the result row is left as it was.
bool TORVO_HD::GetAll(bool no_w0)
{
    sql_abc = no_w0 ? u" and e.a_waga<>0"_s : QString();
    const bool read = myFib->SelectSQL(*m_q, aggregateSql(r_kryteria->sqlwhere, sql_abc), periodParams());
    // Cleared before the result is checked: GetKPareto appends sql_abc too and would otherwise
    // inherit the condition.
    sql_abc.clear();
    if (!read) return false;
    // An aggregate without grouping returns exactly one row even when no event matches, so no test
    // for the end is needed; the null sums become 0.
    const fb::Query& q = *m_q;
    RRetDat::Row& row = dOut.z[idz];
    for (int m : {Failures, Operations, Defects, Modernisations}) {
        RRetDat::Block& block = row[m];
        const QString z = u"z%1"_s.arg(m);
        block[Closed] = number(q, z + u"_ok"_s);
        block[Open] = number(q, z + u"_nok"_s);
        block[Count] = block[Closed] + block[Open];
        // The statement selects weight columns for these two kinds only.
        if (m == Failures || m == Defects)
            for (int w = 0; w < 4; ++w)
                block[Weight0 + w] = number(q, z + u"p"_s + QString::number(w));
        block[Total] = number(q, z + u"_cp"_s);
        block[Wait] = number(q, z + u"_co"_s);
        block[Service] = number(q, z + u"_gp"_s);
        block[Suspended] = number(q, z + u"_cz"_s);
        block[Cost] = number(q, z + u"_koszt"_s);
        block[PartsCost] = number(q, z + u"_kosztC"_s);
        block[AllCost] = block[Cost] + block[PartsCost];
    }
    RRetDat::Block& warnings = row[Warnings];
    warnings[Closed] = number(q, u"z2_ok"_s);
    warnings[Open] = number(q, u"z2_nok"_s);
    warnings[Count] = warnings[Closed] + warnings[Open];
    // These two records and the record count are not kept per row: each call replaces them.
    spm = TPMRec{int(number(q, u"z7_nok"_s)), int(number(q, u"z7_ok"_s)), number(q, u"z7_gp"_s),
                 number(q, u"z7_koszt"_s), number(q, u"z7_kosztC"_s)};
    sfp.pmp = int(number(q, u"z8_nok"_s));
    sfp.pmok = int(number(q, u"z8_ok"_s));
    sfp.pm_koszt = number(q, u"z8_koszt"_s);
    dOut.records = int(number(q, u"l_rec"_s));
    m_q->close();
    dOut.recalc(idz);
    return true;
}

// Fills entries 1 to 10 in descending order of failure count. The use flags are cleared first, so
// with three categories, or after a refused read, the remaining entries are marked unused even
// though their old texts stay.
bool TORVO_HD::GetKPareto()
{
    for (int i = 1; i <= 10; ++i)
        KTPareto[i].use = false;
    const QString sql =
        u"select first 10  max(E.id) as id, E.kategoria , S.fraza as KategoriaN,\n"
        u"count( E.id )  as l_aw,\n"
        u"sum(e.hdown) as cpostoju, sum(e.hwork ) as cnaprawy, sum(e.koszt) as koszt from ev E \n"
        u"left join KP_dict S on s.id = e.kategoria \n"
        u"where e.mode = 0  and e.kategoria<>0  and E.timea >= :day and E.timea < :day2 \n"_s +
        r_kryteria->sqlwhere + sql_abc + u"\ngroup by e.kategoria , s.fraza  order by count(e.id) DESC "_s;
    if (!myFib->SelectSQL(*m_q, sql, periodParams())) return false;
    fb::Query& q = *m_q;
    for (int i = 1; i <= 10 && !q.eof(); ++i, q.next()) {
        TktParetoRec& entry = KTPareto[i];
        entry.use = true;
        entry.nazwa = q.value(u"KategoriaN"_s).toString();
        entry.awarii = q.value(u"l_aw"_s).toInt();
        // The label shows the quoted name, the count after A: and the summed hwork after Cn:.
        entry.alabel = u"\""_s + entry.nazwa + u"\"  A:"_s + QString::number(entry.awarii) + u"  Cn:"_s +
                       FormatFloat(u"#,##0.00 h"_s, number(q, u"cnaprawy"_s));
    }
    q.close();
    return true;
}

// For February 2024 the period runs from 1 February 00:00 to 29 February 23:59:59, which
// periodBound turns into 1 March 00:00 for the query.
void TORVO_HD::rok_mc(quint16 rok, quint16 mc)
{
    const QDate first(rok, mc, 1);
    time_start = TDateTime::fromQDate(first);
    time_stop = lastSecondOf(first.addDays(first.daysInMonth() - 1));
}

void TORVO_HD::rok_mc_dz(quint16 rok, quint16 mc, quint16 dz)
{
    const QDate day(rok, mc, dz);
    time_start = TDateTime::fromQDate(day);
    time_stop = lastSecondOf(day);
}

// Takes over the period of the criteria unchanged, so it may also end within a day.
void TORVO_HD::rok_mc_dz_k()
{
    time_start = r_kryteria->time_start;
    time_stop = r_kryteria->time_stop;
}
