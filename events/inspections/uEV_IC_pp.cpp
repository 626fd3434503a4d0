/*
 * Holds the inspection rules shared by the register, the execution window and the printouts. One
 * part describes the list: its columns, filters, statement and calculated values. The other deals
 * with an inspection's objects, which come from the index through IndexMembers while it is planned
 * and from the JSON text in txt3 through Results once it is executed. ResultsText writes that
 * text, so it and Results must agree on the keys. Grids and printout datasets are filled from
 * either source, and setVds must have defined a dataset's fields before it is filled.
 */
#include "inspections/uEV_IC_pp.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/grid/StringGrid.h"
#include "record/DaysToDate.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "registers/ListStatement.h"
#include "reports/uKVXC_VDS.h"
#include "util/uKVXL_str.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

TEIC_pp icpp;

namespace {

constexpr int kStatusPhrase = 1200; // "Pominięto", "Inspekcja OK", "Wymaga uwagi", "Wymaga interwencji"
// Indexed by result status. The array's size is fixed by StatusCount, so a status added without a
// colour here would silently get the value 0.
constexpr TColor kStatusColors[TEIC_pp::StatusCount] = {0xFFFFFF, 0xCAF9ED, 0xCCFDFF, 0xF2F1FE};
constexpr int kIndexDictionary = 8;
constexpr int kTextWidth = 100; // of each field of the printout dataset

// maszyny_i links objects (idm) to indexes (ids). Sorting by the upper-cased symbol ignores case,
// and this order becomes the row order of the grids and of the stored results. IndexMembers reads
// symbol and name by their positions 1 and 2, so the column order matters.
const QString kIndexMembers = u"select M.id, M.symbol, M.nazwa  from maszyny M where M.id>0  \n"
                              u"and M.id in ( select idm from maszyny_i L where L.ids=:index    ) order by "
                              u"upper(m.symbol) "_s;

// The joins are left joins, so an inspection stays in the list even when a user, dictionary entry
// or file it refers to is missing. RDB$RECORD_VERSION is Firebird's number of the transaction that
// last wrote the row, so it differs after an update. The alias H is relied on by the conditions
// SetListSql adds.
const QString kListSelect = u"select \n"
                            u" s.fraza as gindex  ,\n"
                            u"SW.fraza ||' [ '||  SW.kod ||' ]'as wydzial, \n"
                            u"u1.nazwisko ||' '||  u1.imie as po, u1.id as po_id ,\n"
                            u"u2.nazwisko ||' '||  u2.imie as pw, u2.id as pw_id,\n"
                            u"u3.nazwisko ||' '||  u3.imie as ptw, \n"
                            u"u4.nazwisko ||' '||  u4.imie as ex_dodal , \n"
                            u"PI.fraza as p_index,\n"
                            u"PW.fraza ||' [ '||  PW.kod ||' ]'as p_wydzial,\n"
                            u"Z.nazwa as lfile,\n"
                            u"H.RDB$RECORD_VERSION AS ROW_VERSION, H.* from ev H\n"
                            u"left join kp_dict PI on PI.id = h.p_idi \n"
                            u"left join maszyny M on M.id = H.id_m\n"
                            u"left join kp_users U1 on u1.id = h.id_po\n"
                            u"left join kp_users U2 on u2.id = h.id_pw\n"
                            u"left join kp_users U3 on u3.id = h.fp_idp\n"
                            u"left join kp_users U4 on u4.id = h.ex_idp\n"
                            u"Left Join kp_dict S on s.id= H.p_idi \n"
                            u"left join kp_dict SW on SW.id = h.p_idw\n"
                            u"left join kp_dict PW on PW.id = h.p_idw \n"
                            u"left join Zasoby Z on z.id = h.file_id\n"_s;

// What the status combo (item 2) keeps, entry by entry; the first keeps all.
const char* const kStatusLines[] = {
    "", "and H.p_status =0", "and H.p_status =2",
    "and H.p_status =0 and H.timeA <= current_timestamp", // overdue
};

// A column the dataset lacks gives an invalid QVariant instead of an error. It counts as null, and
// rowInt turns it into 0.
QVariant rowValue(const fb::DataSet& ds, int physicalRow, const char* field)
{
    const int column = ds.fieldIndex(QLatin1String(field));
    return column < 0 ? QVariant() : ds.physicalValue(physicalRow, column);
}

int rowInt(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return rowValue(ds, physicalRow, field).toInt();
}

bool validStatus(int nr)
{
    return nr >= 0 && nr < TEIC_pp::StatusCount;
}

// The field names must be the ones setVds defines. The values are set between append and post,
// which makes one complete row per object.
void appendPrintRow(TKVX_VDSSimple& vds, const QString& symbol, const QString& nazwa, const QString& state,
                    const QString& comment)
{
    vds.VDS->append();
    vds.SStr(u"symbol"_s, symbol);
    vds.SStr(u"nazwa"_s, nazwa);
    vds.SStr(u"state"_s, state);
    vds.SStr(u"cmt"_s, comment);
    vds.VDS->post();
}

} // namespace

// A status outside the table gives white, so results with an unknown code can still be shown.
TColor TEIC_pp::stcolor(quint8 nr)
{
    return validStatus(nr) ? kStatusColors[nr] : clWhite;
}

QString TEIC_pp::stname(quint8 nr)
{
    // The status phrases lie in sequence from kStatusPhrase: status 2 takes phrase 1202, "Wymaga
    // uwagi". An unknown status gives an empty text.
    return validStatus(nr) ? slang(kStatusPhrase + nr) : QString();
}

// The names given to AddCalcString are answered by calcfieldsAt; the others have to match columns
// that kListSelect returns, either by alias or through H.*.
void TEIC_pp::SetColumn(TKVXC_DataObject& TDO) const
{
    TDO.AddInteger(u"id"_s, u"id"_s, QString(), 40);
    TDO.AddCalcString(u"sStatus"_s, u"Status^L259"_s, u"S"_s, 90, 0, 0);
    TDO.AddString(u"name"_s, u"Inspekcja^L442"_s, u"SLF"_s, 210, 0, 0);
    TDO.AddString(u"p_index"_s, u"Index^L307"_s, u"SL"_s, 180, 0, 0);
    TDO.AddDate(u"timeA"_s, u"Plan"_s, u"SP"_s, 70);
    TDO.AddCalcString(u"sZa"_s, u"Za"_s, u"P"_s, 60, 0, 0);
    TDO.AddDate(u"timeE"_s, u"data^L22"_s, u"SP"_s, 70);
    TDO.AddString(u"po"_s, u"wykonał^L539"_s, u"SLPX"_s, 180, 0, 0);
    TDO.AddBoolean(u"fp"_s, u"FP"_s, QString(), 1);
    TDO.AddDate(u"fp_time"_s, u"Data^L22"_s, u"SP"_s, 70);
    TDO.AddString(u"ptw"_s, u"Potwierdził^L660"_s, u"SL"_s, 180, 0, 0);
    TDO.AddString(u"fp_name"_s, u"Potwierdzenie^L1086"_s, u"P"_s, 190, 0, 0);
    TDO.AddCalcString(u"sAR"_s, u"AutoR."_s, u"P"_s, 60, 0, 0);
}

// Takes the current time once and hands it on, so calcfieldsAt works from the time it is given and
// does not read the clock itself.
QVariant TEIC_pp::calcfields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return calcfieldsAt(ds, physicalRow, field, TDateTime::now());
}

QVariant TEIC_pp::calcfieldsAt(const fb::DataSet& ds, int row, const QString& field, TDateTime now)
{
    // The name is lowered before the comparisons, so the strings tested below must be written in
    // lower case.
    const QString f = field.toLower();
    const int status = rowInt(ds, row, "p_status");
    if (f == u"sza") {
        const QVariant plan = rowValue(ds, row, "timea");
        // The distance to the plan only makes sense while the inspection is open, so an executed
        // one, or one without a date, shows nothing. drawCell counts on this to leave such rows
        // unmarked.
        if (status != PlannedStatus::Planned || plan.isNull()) return QString();
        return DaysToDateText(TDateTime::fromQDateTime(plan.toDateTime()), now, DaysToDateFormat::Short());
    }
    if (f == u"sstatus") return evtools->PMStateStr(status);
    // With p_cm 1 and p_count 30 the text is "AR:30day"; with the repeat off it is empty.
    if (f == u"sar")
        return rowInt(ds, row, "p_cm") == 1
                   ? u"AR:"_s + QString::number(rowInt(ds, row, "p_count")) + u"day"_s
                   : QString();
    return {};
}

// The numbers 1, 2 and 3 given to the filters are the keys by which SetListSql asks for their
// values, so both methods must change together.
void TEIC_pp::FiltrSet(TKVXC_Filtry& fc) const
{
    fc.small_break = true;
    fc.use_mcy_selector = true;
    fc.mcy_nr = 1;
    fc.AddTimeSelector(1, 2, 2, QString());
    // The four entries must stay in the order of kStatusLines, because only the chosen position is
    // passed on. Position 3, overdue, keeps planned inspections whose timeA is not later than now.
    fc.AddComboBox(2,
                   TmyStr::CommaText({slangf(u"Zaplanowane^L600"_s) + u","_s + slangf(u"Zakończone^L602"_s),
                                      slangf(u"Zaplanowane^L600"_s), slangf(u"Zakończone^L602"_s),
                                      slangf(u"Przeterminowane^L657"_s)}),
                   0, true, true);
    fc.AddMultiFiltrDict(3, kIndexDictionary, u"index^L307"_s, false);
}

QString TEIC_pp::ListSelect()
{
    return kListSelect;
}

void TEIC_pp::SetListSql(fb::DataSet& ds, const TKVXC_DataView& dv, const TKVXC_Filtry& fc)
{
    // The fixed condition on the event kind opens the where clause. That is why the conditions
    // added later can begin with "and".
    register_list::ListStatement s(kListSelect, dv, u"H"_s,
                                   u"where h.mode="_s + QString::number(EventKind::Inspection));
    s.addPeriod(fc, 1, u"H.timeA"_s);
    // Position 0 adds no condition and so keeps both planned and finished rows; position 2 adds
    // "and H.p_status =2". A position beyond the table is ignored.
    if (const int i = fc.ComboIndex(2); i > 0 && i < int(std::size(kStatusLines)))
        s.add(QString::fromLatin1(kStatusLines[i]));
    s.addFilterConditions(fc, {{3, u"and H.p_idi =:idi"_s, u"idi"_s}});
    s.applyTo(ds);
}

// Fills members with the objects that belong to the index now. The list is replaced, not extended,
// and an index without objects is a success with an empty list.
TransactionRule::Result TEIC_pp::IndexMembers(int idi, fb::Query& ibq, QList<Member>& members)
{
    using namespace TransactionRule;
    const TransactionRule::Result r = Run(*ibq.transaction(), Access::Read, OnError::RollBack, [&] {
        members.clear(); // a read run again after a reconnection starts afresh
        ibq.setSql(kIndexMembers);
        ibq.setParam(u"index"_s, idi);
        ibq.execute();
        for (; !ibq.eof(); ibq.next())
            members.append({ibq.value(1).toString(), ibq.value(2).toString()});
    });
    if (!r.ok()) {
        // A read that broke off midway may have collected some objects, and a partial list would
        // look like a complete one.
        members.clear();
        return r;
    }
    ibq.close();
    // This ends the whole transaction of the caller's query, so that query must not share one with
    // writes still waiting to be committed.
    ibq.transaction()->rollback(); // a read: nothing to keep
    return r;
}

// Reads back what ResultsText wrote. The text [{"c":"A1","n":"Pump","s":2,"o":"leak"}] gives one
// result with symbol A1, state 2 and comment "leak". Text that is not a JSON array gives an empty
// list; a missing key gives an empty string, or 0 for the state.
QList<TEIC_pp::Result> TEIC_pp::Results(const QString& jsa)
{
    const QJsonDocument doc = QJsonDocument::fromJson(jsa.toUtf8());
    QList<Result> results;
    if (!doc.isArray()) return results;
    const QJsonArray items = doc.array();
    results.reserve(items.size());
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        results.append({item.value(u"c"_s).toString(), item.value(u"n"_s).toString(),
                        item.value(u"s"_s).toInt(), item.value(u"o"_s).toString()});
    }
    return results;
}

// The one-letter keys are part of the stored data: renaming one would make rows already saved read
// back with that field empty. An empty list becomes "[]", which is not the same as blank text.
QString TEIC_pp::ResultsText(const QList<Result>& results)
{
    QJsonArray items;
    for (const Result& r : results)
        items.append(
            QJsonObject{{u"c"_s, r.symbol}, {u"n"_s, r.nazwa}, {u"s"_s, r.state}, {u"o"_s, r.comment}});
    return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
}

// Turns a record, often one just executed, back into an open plan for timeA. What is not touched
// here carries over, such as the name, the index, the tasks in txt1 and the repeat settings.
void TEIC_pp::Replan(TORVO_EVFHRec& f, TDateTime timeA)
{
    f.mode = EventKind::Inspection;
    f.gorder = EventOrder::PlannedOpen;
    f.ok = false;
    f.p_status = PlannedStatus::Planned;
    f.timeA = timeA;
    f.timeE = TDateTime();
    f.txt2.clear();
    f.txt3.clear();
    f.pr_odpow_id = 0;
    f.pr_dodal_id = 0;
    // The formal confirmation belongs to the execution it was given for; left in place, the new
    // plan would start out confirmed.
    f.FP = false;
    f.FP_Time = TDateTime();
    f.FP_IDP = 0;
    f.FP_Name.clear();
    f.FP_potwierdzajacy.clear();
}

// The grid is emptied before it is resized, so nothing of the inspection shown before remains in
// cells that are used again.
void TEIC_pp::prepareGrid(StringGrid& sg, int rows)
{
    sg.ClearAll();
    sg.SetColCount(6);
    sg.SetFixedRows(0);
    sg.SetDefaultRowHeight(19);
    sg.SetRowCount(rows);
}

void TEIC_pp::IndexToSG(int idi, fb::Query& ibq, StringGrid& sg) const
{
    QList<Member> members;
    IndexMembers(idi, ibq, members);
    prepareGrid(sg, int(members.size()));
    // Only symbol and name are filled, since a planned inspection has no status or comment yet.
    for (int row = 0; row < members.size(); ++row) {
        sg.SetCell(1, row, members[row].symbol);
        sg.SetCell(2, row, members[row].nazwa);
    }
}

// The dataset is emptied first, so printing a second order does not repeat the objects of the
// first. State and comment stay blank because nothing has been inspected yet.
void TEIC_pp::IndexToVDS(int idi, fb::Query& ibq, TKVX_VDSSimple& vds) const
{
    vds.ResetDS();
    QList<Member> members;
    IndexMembers(idi, ibq, members);
    for (const Member& m : members)
        appendPrintRow(vds, m.symbol, m.nazwa, QString(), QString());
}

void TEIC_pp::InpekcjaToSG(const QString& jsa, StringGrid& sg, fb::Query& ibq, bool state, int p_index) const
{
    // state tells that the inspection is still planned: the objects then come from the index and
    // jsa is not looked at.
    if (state) {
        IndexToSG(p_index, ibq, sg);
        return;
    }
    // Blank text gives a single empty row, while a stored empty array falls through and gives no
    // rows at all.
    if (jsa.trimmed().isEmpty()) {
        prepareGrid(sg, 1);
        return;
    }
    const QList<Result> results = Results(jsa);
    prepareGrid(sg, int(results.size()));
    for (int row = 0; row < results.size(); ++row) {
        const Result& r = results[row];
        sg.SetCell(1, row, r.symbol);
        sg.SetCell(2, row, r.nazwa);
        sg.SetCell(4, row, stname(quint8(r.state)));
        sg.SetCell(5, row, r.comment);
        // The colour runs over columns 1 to 4, from symbol to status name; column 5, the comment,
        // keeps the default.
        for (int col = 1; col <= 4; ++col)
            sg.SetCellColor(col, row, stcolor(quint8(r.state)));
    }
}

// Uses the same decoding as the grid, so the summary lists the same objects in the same order as
// the screen. Text that cannot be read as an array leaves the dataset empty.
void TEIC_pp::inspekcjaToVDS(TKVX_VDSSimple& vds, const QString& jsa) const
{
    vds.ResetDS();
    for (const Result& r : Results(jsa))
        appendPrintRow(vds, r.symbol, r.nazwa, stname(quint8(r.state)), r.comment);
}

void TEIC_pp::setVds(TKVX_VDSSimple& vds) const
{
    // These four names are the ones appendPrintRow writes to. They are all added before CreateDS
    // builds the dataset from them.
    for (const QString& field : {u"symbol"_s, u"nazwa"_s, u"state"_s, u"cmt"_s})
        vds.AddStr(field, kTextWidth);
    vds.CreateDS();
}
