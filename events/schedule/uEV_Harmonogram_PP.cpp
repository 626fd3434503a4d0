/*
 * Supplies what a schedule list of planned work needs around its rows: filters, columns, computed
 * cells, totals and the month cells of a year graph. FiltrSet and SetColumn describe the list, and
 * the columns declared there as calculated get their values by name from calcfieldsAt, which
 * calcfields calls with the current time. Totals gather in cstat: cstatreset must come before a
 * new pass, cStatCount adds the record the data set stands on, and cstatashtml prints the result.
 * ygraf_get_mc stands apart and queries the database itself.
 */
#include "schedule/uEV_Harmonogram_PP.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataobject.h"
#include "record/DaysToDate.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "schedule/YearGraphCell.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;

TEV_Harmonogram_PP HRPP;

namespace {

constexpr int kDepartmentDict = 5;
constexpr int kLineDict = 7;
constexpr int kIndexDict = 8;
constexpr int kButtonWidth = 55;
constexpr int kLabelGap = 10;

// Reads by physical row, so a cell can be computed without moving the data set's cursor. A column
// the query does not have gives an invalid value instead of an error, which the helpers below turn
// into empty text, 0 or a null time.
QVariant rowValue(const fb::DataSet& ds, int physicalRow, const char* field)
{
    const int column = ds.fieldIndex(QLatin1String(field));
    return column < 0 ? QVariant() : ds.physicalValue(physicalRow, column);
}

QString rowText(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return rowValue(ds, physicalRow, field).toString();
}

// Null and a missing column both come out as 0, so a caller cannot tell them from a stored 0.
int rowInt(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return rowValue(ds, physicalRow, field).toInt();
}

// Null is checked first so that callers can test isNull on the result instead of meeting a made-up
// date.
TDateTime rowTime(const fb::DataSet& ds, int physicalRow, const char* field)
{
    const QVariant v = rowValue(ds, physicalRow, field);
    return v.isNull() ? TDateTime() : TDateTime::fromQDateTime(v.toDateTime());
}

// The subject of a planned entry as its list names it.
QString subjectText(const fb::DataSet& ds, int row)
{
    // The fixed titles are put in capitals, which sets them apart from the names that follow as
    // stored.
    const auto titled = [](int phrase) { return slang(phrase).toUpper(); };
    switch (rowInt(ds, row, "p_podmiot")) {
    case PlannedSubject::Object:
        return rowText(ds, row, "maszyna");
    case PlannedSubject::Index:
        return titled(298) + u": "_s + rowText(ds, row, "gindex");
    case PlannedSubject::Department:
        return titled(267) + u": "_s + rowText(ds, row, "wydzial");
    // A general order has no subject record, so its title stands alone.
    case PlannedSubject::General:
        return titled(495);
    case PlannedSubject::Tool:
        return titled(325) + u": ["_s + rowText(ds, row, "tool_symbol") + u"]  "_s +
               rowText(ds, row, "tool_nazwa");
    case PlannedSubject::Instrument:
        return titled(437) + u": ["_s + rowText(ds, row, "op_symbol") + u"]  "_s +
               rowText(ds, row, "op_nazwa");
    case PlannedSubject::Line:
        return titled(309) + u": "_s + rowText(ds, row, "gindex");
    default:
        return QString();
    }
}

QString counterText(const fb::DataSet& ds, int row)
{
    const int set = rowInt(ds, row, "p_count");
    const int actual = rowInt(ds, row, "m_count");
    // The difference is taken as double so that two far-apart int values cannot overflow. With
    // 1000 set and 1250 counted the bracket shows 250; it is negative while the counter is below
    // the threshold.
    return u"set:"_s + FormatFloat(u"# ##0"_s, set) + u" / "_s + u"act:"_s + FormatFloat(u"# ##0"_s, actual) +
           u"   [ "_s + FormatFloat(u"# ##0"_s, double(actual) - set) + u" ]"_s;
}

} // namespace

// Declares the filters under fixed numbers. Code that reads a filter back has to use the same
// number, so renumbering one here changes which filter such code gets.
void TEV_Harmonogram_PP::FiltrSet(TKVXC_Filtry& fc) const
{
    fc.small_break = true;
    fc.use_mcy_selector = true;
    fc.mcy_nr = 1;
    // Turns phrase numbers into one comma-separated text for a combo box. The entries keep the
    // order given, so moving a number also moves its index in the box.
    const auto phrases = [](std::initializer_list<int> numbers) {
        QStringList texts;
        for (int n : numbers)
            texts << slang(n);
        return TmyStr::CommaText(texts);
    };
    fc.AddTimeSelector(1, 2, 2, QString());
    fc.AddComboBox(2, phrases({721, 524, 657, 525, 722, 602, 385, 723}), 0, true, true);
    fc.AddCheckBox(3, u"Pokaź przeglądy narzędzi i opomiarowania^L921"_s, false, false);
    fc.AddComboBox(4, phrases({922, 750, 751, 752}), 0, true, false);
    fc.AddMultiFiltr(5, u"Pracownik^L576"_s, kButtonWidth);
    fc.AddCheckBox(6, u"Firma zewnętrzna^L585"_s, false, false);
    fc.AddCheckBox(7, u"Tylko czynności formalno-prawne^L923"_s, false, false);
    fc.AddLabel(9, kLabelGap, u"Filtry dla podmiotu OBIEKT^L924"_s);
    fc.AddMultiFiltr(10, u"Obiekt^L220"_s, kButtonWidth);
    fc.SetFF(10, u"id_m"_s, u"maszyna"_s);
    fc.AddMultiFiltrDict(11, kDepartmentDict, u"Wydział^L267"_s, false);
    fc.AddMultiFiltrDict(12, kIndexDict, u"Index^L307"_s, false);
    fc.AddMultiFiltrDict(13, kLineDict, u"Linia^L309"_s, false);
    fc.AddComboBox(14, phrases({359, 251, 252, 253, 254}), 0, true, true);
    fc.AddLabel(15, kLabelGap, u"Filtry dla przeglądów I/W^L925"_s);
    // The same three dictionaries as filters 11 to 13, here for the I/W group; the filter numbers
    // keep the two groups apart.
    fc.AddMultiFiltrDict(16, kDepartmentDict, u"Wydział^L267"_s, false);
    fc.AddMultiFiltrDict(17, kIndexDict, u"Index^L307"_s, false);
    fc.AddMultiFiltrDict(18, kLineDict, u"Linia^L309"_s, false);
    fc.AddCheckBox(19, u"Zlecenia ogólne^L926"_s, false, false);
    fc.AddCheckBox(20, u"Z uwzględnionym licznikiem^L927"_s, false, false);
}

// Plain columns show fields of the query. The ones added with AddCalc or AddCalcString are
// computed, and their names must match, apart from letter case, those tested in calcfieldsAt; a
// name with no match there gets an invalid value.
void TEV_Harmonogram_PP::SetColumn(TKVXC_DataObject& TDO) const
{
    TDO.AddInteger(u"id"_s, u"id"_s, u"S"_s, 45);
    TDO.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    // Without the shared resources the column is still added, with a null image list.
    TDO.AddIntegerIco(u"mode"_s, QString(), QString(), ORVOS_Res ? &ORVOS_Res->ImageList_evm : nullptr, 32);
    TDO.AddCalcString(u"sPrior"_s, u"P"_s, QString(), 22, 0, 0);
    TDO.AddDate(u"timeA"_s, u"Plan"_s, u"SP"_s, 70);
    TDO.AddCalcString(u"sW"_s, u"W"_s, u"P"_s, 27, 0, 0);
    TDO.AddCalcString(u"sZa"_s, u"Za"_s, u"P"_s, 60, 0, 0);
    TDO.AddDate(u"timeB"_s, u"Wykonano"_s, u"SP"_s, 70);
    TDO.AddBoolean(u"p_cm"_s, u"L"_s, QString(), 1);
    TDO.AddCalcString(u"sStatus"_s, u"Status^L259"_s, u"P"_s, 90, 0, 0);
    TDO.AddCalcString(u"spodmiot"_s, u"Podmiot zlecenia^L493"_s, u"PL"_s, 180, 0, 0);
    TDO.AddString(u"name"_s, u"Zadanie^L753"_s, u"SLFPX"_s, 200, 0, 0);
    TDO.AddBoolean(u"PP"_s, u"PP"_s, QString(), 1);
    TDO.AddBoolean(u"FP"_s, u"FP"_s, QString(), 1);
    TDO.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, u"SLFPX"_s, 200, 0, 0);
    TDO.AddCalc(u"acMax"_s, u"cMax"_s, u"h"_s, kfInteger, 100, 0);
    TDO.AddCalcString(u"sCA"_s, u"Analiza licznika^L410"_s, QString(), 200, 0, 0);
    TDO.AddFloat(u"hsusp"_s, u"PCP"_s, u"S"_s, 50, u"##0.00"_s);
}

QVariant TEV_Harmonogram_PP::calcfields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return calcfieldsAt(ds, physicalRow, field, TDateTime::now());
}

// Works out one computed cell from its row. Taking the time as a parameter makes the result depend
// on the arguments alone; only the days text uses it.
QVariant TEV_Harmonogram_PP::calcfieldsAt(const fb::DataSet& ds, int row, const QString& field, TDateTime now)
{
    // Names are compared in lower case, so the literals below must be lower case too or they would
    // never match.
    const QString f = field.toLower();
    const bool planned = rowInt(ds, row, "p_status") == PlannedStatus::Planned;
    if (f == u"spodmiot") return subjectText(ds, row);
    // The time left matters only while the order is still planned; in other states, or without a
    // plan date, the cell is empty.
    if (f == u"sza") {
        const TDateTime plan = rowTime(ds, row, "timea");
        return planned && !plan.isNull() ? DaysToDateText(plan, now, DaysToDateFormat::Days()) : QString();
    }
    // Around New Year the number can belong to the neighbouring year: 1 January 2021, a Friday,
    // gives 53.
    if (f == u"sw") {
        const TDateTime plan = rowTime(ds, row, "timea");
        // Weeks as ISO 8601 counts them: the first week holds the year's first Thursday.
        return planned && !plan.isNull() ? QString::number(plan.date().weekNumber()) : QString();
    }
    if (f == u"sprior") {
        if (rowInt(ds, row, "mode") != EventKind::PlannedOrder) return QString();
        // Low, medium, high.
        const int prior = rowInt(ds, row, "p_prior");
        // 0 gives N, 1 gives S and 2 gives W. The range test comes first because at() must not be
        // called with an index outside the text.
        return prior >= 0 && prior <= 2 ? QString(u"NSW"_s.at(prior)) : QString();
    }
    if (f == u"sstatus") return evtools->PMStateStr(rowInt(ds, row, "p_status"));
    // Applies only to an object's order that is still planned and has its counter switched on.
    // With a threshold of 500, a count of 500 gives 0 and 501 gives 1.
    if (f == u"acmax") {
        // Flagged only once the counter has gone past the threshold.
        const bool passed = rowInt(ds, row, "p_cm") == 1 &&
                            rowInt(ds, row, "p_podmiot") == PlannedSubject::Object && planned &&
                            rowInt(ds, row, "m_count") > rowInt(ds, row, "p_count");
        return passed ? 1 : 0;
    }
    if (f == u"sca") return rowInt(ds, row, "p_cm") != 0 ? counterText(ds, row) : QString();
    return {};
}

void TEV_Harmonogram_PP::cstatreset()
{
    cstat = TEV_Harmonogram_PP_stat_count{};
}

// Adds only the current record, so the caller steps through the data set and calls this once for
// each; a second call on the same record counts it twice.
void TEV_Harmonogram_PP::cStatCount(const fb::DataSet& ds)
{
    // The record number is translated because the row readers expect a physical row.
    const int row = ds.physicalRow(ds.recNo());
    // Counted before the kind is looked at, so the task total can exceed orders and formal items
    // together.
    ++cstat.task;
    switch (rowInt(ds, row, "mode")) {
    case EventKind::PlannedOrder:
        ++cstat.pm;
        switch (rowInt(ds, row, "p_status")) {
        case PlannedStatus::Planned:
            ++cstat.pmplan;
            // Expected hours are summed for planned orders alone; those running, finished or
            // cancelled add nothing.
            cstat.pcp += rowValue(ds, row, "hsusp").toDouble();
            break;
        case PlannedStatus::InProgress:
            ++cstat.pmrun;
            break;
        case PlannedStatus::Finished:
            ++cstat.pmok;
            break;
        case PlannedStatus::Cancelled:
            ++cstat.pmcancel;
            break;
        default:
            break;
        }
        break;
    case EventKind::FormalLegal:
        ++cstat.fp;
        // Each formal item lands in exactly one of the two counters, so fpok and fpp add up to fp.
        if (rowInt(ds, row, "ok") != 0)
            ++cstat.fpok;
        else
            ++cstat.fpp;
        break;
    default:
        break;
    }
}

QString TEV_Harmonogram_PP::cstatashtml() const
{
    // The indent tag starts the values at one fixed position, so they line up whatever the length
    // of the label.
    const QString indent = u"<ind=\"190\">"_s;
    const auto line = [&](const QString& label, const QString& value) {
        return label + indent + value + u"<br>"_s;
    };
    const auto count = [&](const QString& label, int value) { return line(label, QString::number(value)); };
    return count(u"Zadania"_s, cstat.task) + count(u"Przeglądy"_s, cstat.pm) +
           count(u"- zaplanowane"_s, cstat.pmplan) + count(u"- w realizacji"_s, cstat.pmrun) +
           count(u"- zakończone"_s, cstat.pmok) + count(u"- anulowane"_s, cstat.pmcancel) +
           line(u"- przewidywany czas pracy (PCP)"_s, FormatFloat(u"##0.00h"_s, cstat.pcp)) + u"<br>"_s +
           count(u"Czynności formalno prawne"_s, cstat.fp) + count(u"- zaplanowane"_s, cstat.fpp) +
           count(u"- zakonczone"_s, cstat.fpok);
}

// Counts one object's entries for one month and returns the text of that cell. It uses a
// transaction and query of its own, so a transaction open elsewhere is not touched.
QString TEV_Harmonogram_PP::ygraf_get_mc(int rok, int mc, int mid) const
{
    using namespace TransactionRule;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    YearGraphCounts counts;
    Run(tr, Access::Read, OnError::RollBack, [&] {
        q.setSql(u"select EV.mode, EV.p_status from EV \n"
                 u"where ev.rok = :rok and ev.mc =:mc and ev.id_m=:idm and ev.mode in (7,8) "_s);
        q.setParam(u"rok"_s, rok);
        q.setParam(u"mc"_s, mc);
        q.setParam(u"idm"_s, mid);
        q.execute();
        for (; !q.eof(); q.next())
            counts.add(q.value(0).toInt(), q.value(1).toInt());
    });
    tr.rollback(); // a read: nothing to keep
    return YearGraphCellText(counts);
}
