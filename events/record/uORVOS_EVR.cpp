/*
 * Moves one event between its EV row and the record f. SelectToFO reads the joined row,
 * DataSetToFO copies it into f and notes its id and version in m_loadedId and m_loaded, and
 * InsertUpdateFO or UpdateLoadedRow updates the row against that version. An update therefore
 * needs an earlier read of the same row with its version column; an insert needs none.
 * InsertUpdateFO writes the row and its log line in one transaction, and the noted id and version
 * move on once it has committed.
 */
#include "record/uORVOS_EVR.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "record/uORVOS_EVT.h"
#include "tools/uORVOS_Tools.h"
#include "util/uKVXL.h"
#include "util/uKVXL_ean.h"
#include "util/uKVXL_time.h"

#include <QStringList>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Left joins keep an event whose object, user or dictionary entry is missing; inner joins would
// make the read come back empty. A null operand makes a whole || text null, so a missing object
// yields no empty brackets. RDB$RECORD_VERSION is Firebird's own version number of the row, which
// a later save is checked against.
const QString kSelectEvent =
    QStringList{
        u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,"_s,
        u"m.abc as m_abc ,m.symbol2 as m_symbol, m.n_ewid as m_nrewid, m.n_fab as m_nrfab,m.counter as m_count,s3.fraza as m_wydzial  ,"_s,
        u"u1.nazwisko ||' '||  u1.imie as po, u1.id as po_id ,"_s,
        u"u2.nazwisko ||' '||  u2.imie as pw, u2.id as pw_id,"_s,
        u"u3.nazwisko ||' '||  u3.imie as ptw, "_s,
        u"u4.nazwisko ||' '||  u4.imie as ex_dodal , "_s,
        u"SK.fraza as kategoriaS,"_s,
        u"TA.fraza as Tawarii,TA.id as Tawarii_id,"_s,
        u"TE.fraza as Teksploatacji,TE.id as Teksploatacji_id,"_s,
        u"KA.id as kod_id, KA.kod as kod_kod, KA.opis as kod_opis,"_s,
        u"TS.nazwa as tools_name, TS.symbol as tools_symbol ,"_s,
        u"OP.nazwa as op_name, OP.symbol as op_symbol ,"_s,
        u"PI.fraza as p_index,"_s,
        u"PW.fraza ||' [ '||  PW.kod ||' ]'as p_wydzial,"_s,
        u"Z.nazwa as lfile,"_s,
        u"H.RDB$RECORD_VERSION AS ROW_VERSION,"_s,
        u"H.* from ev H"_s,
        u"left join maszyny M on M.id = H.id_m"_s,
        u"left join kp_users U1 on u1.id = h.id_po"_s,
        u"left join kp_users U2 on u2.id = h.id_pw"_s,
        u"left join kp_users U3 on u3.id = h.fp_idp"_s,
        u"left join kp_users U4 on u4.id = h.ex_idp"_s,
        u"left join kp_dict SK on SK.id = h.kategoria"_s,
        u"left join kp_dict TA on TA.id = h.a_typ"_s,
        u"left join kp_dict TE on TE.id = h.e_typ"_s,
        u"left join MASZYNA_TYP_KA KA on KA.id = h.a_kod"_s,
        u"left join kp_dict S3 on s3.id = m.id_w"_s,
        u"left join tools TS on TS.id = h.id_t "_s,
        u"left join pp_karta OP on OP.id = h.id_op "_s,
        u"left join kp_dict PI on PI.id = h.p_idi "_s,
        u"left join kp_dict PW on PW.id = h.p_idw "_s,
        u"left join Zasoby Z on z.id = h.file_id"_s,
        u"where H.id = :idd"_s,
    }
        .join(u'\n');

// The new row's id comes back from its own insert: with several workstations
// the highest id may be another's.
const QString kInsertEvent =
    QStringList{
        u"Insert into EV ( "_s,
        u"M,TIMEA,TIMEB,TIMEE,ID_M,ID_PW,ID_PO,GORDER,FILE_ID,ID_T,ID_OP,MODE,OK,BW,MB,NAME,TXT1,TXT2,TXT3,UWAGIW,"_s,
        u"HWAIT,HWORK,HDOWN,HSUSP,KOSZT,CCOUNT,CCOUNTM,KATEGORIA,STATE,A_TYP,E_TYP,A_KOD,A_WAGA,P_PODMIOT,P_STATUS,P_CM,P_COUNT,P_IDI,P_IDW,P_PRIOR,P_WZ,FZ,FZ_ID,FZ_NAME,EX,EX_TIME,EX_IDP,EX_NAME,EX_PP,EX_G,EX_PW,EX_PR,"_s,
        u"FP, FP_Time, FP_NAME, FP_IDP,PP, PP_Time, PP_NAME, PP_IDP)"_s,
        u"Values ( 0,:TIMEA,:TIMEB,:TIMEE,:ID_M,:ID_PW,:ID_PO,:GORDER,:FILE_ID,:ID_T,:ID_OP,:MODE,:OK,:BW,:MB,:NAME,:TXT1,:TXT2,:TXT3,:UWAGIW,:HWAIT,"_s,
        u":HWORK,:HDOWN,:HSUSP,:KOSZT,:CCOUNT,:CCOUNTM,:KATEGORIA,:STATE,:A_TYP,:E_TYP,:A_KOD,:A_WAGA,:P_PODMIOT,:P_STATUS,:P_CM,:P_COUNT,:P_IDI,:P_IDW,:P_PRIOR,:P_WZ,:FZ,:FZ_ID,:FZ_NAME,:EX,:EX_TIME,:EX_IDP,:EX_NAME,:EX_PP,:EX_G,:EX_PW,:EX_PR,"_s,
        u":FP, :FP_Time, :FP_NAME, :FP_IDP,:PP, :PP_Time, :PP_NAME, :PP_IDP)"_s,
        u"RETURNING ID"_s,
    }
        .join(u'\n');

// M, the code, the photos and the calendar columns are not the editors' to change.
const QString kUpdateEventSet =
    QStringList{
        u"UPDATE ev set"_s,
        u"TIMEA=:TIMEA,TIMEB=:TIMEB,TIMEE=:TIMEE,ID_M=:ID_M,ID_PW=:ID_PW,ID_PO=:ID_PO,GORDER=:GORDER,FILE_ID=:FILE_ID,ID_T=:ID_T,ID_OP=:ID_OP,MODE=:MODE,OK=:OK,BW=:BW,MB=:MB,NAME=:NAME,TXT1=:TXT1,TXT2=:TXT2,TXT3=:TXT3,"_s,
        u"UWAGIW=:UWAGIW,HWAIT=:HWAIT,HWORK=:HWORK,HDOWN=:HDOWN,HSUSP=:HSUSP,KOSZT=:KOSZT,CCOUNT=:CCOUNT,CCOUNTM=:CCOUNTM,KATEGORIA=:KATEGORIA,STATE=:STATE,A_TYP=:A_TYP,E_TYP=:E_TYP,A_KOD=:A_KOD,A_WAGA=:A_WAGA,P_PODMIOT=:P_PODMIOT,P_STATUS=:P_STATUS, "_s,
        u"P_CM=:P_CM,P_COUNT=:P_COUNT,P_IDI=:P_IDI,P_IDW=:P_IDW,P_PRIOR=:P_PRIOR,P_WZ=:P_WZ,FZ=:FZ,FZ_ID=:FZ_ID,FZ_NAME=:FZ_NAME,EX=:EX,EX_TIME=:EX_TIME,EX_IDP=:EX_IDP,EX_NAME=:EX_NAME,EX_PP=:EX_PP,EX_G=:EX_G,EX_PW=:EX_PW ,EX_PR=:EX_PR,"_s,
        u"FP=:FP, FP_Time=:FP_Time, FP_NAME=:FP_NAME, FP_IDP=:FP_IDP, PP=:PP, PP_Time=:PP_Time, PP_NAME=:PP_NAME, PP_IDP=:PP_IDP"_s,
    }
        .join(u'\n');

QVariant flag(bool b)
{
    return b ? 1 : 0;
}

QVariant stamp(TDateTime t)
{
    return t.toQDateTime();
}

// Every parameter of the two statements but idd, from the record.
QList<std::pair<QString, QVariant>> columnValues(const TORVO_EVFHRec& f)
{
    // Both statements take their values from this list, so a new column must be added here, in the
    // insert's two lists and in the update. CCOUNTM is always written as 0. Texts that come from
    // joins are absent: changing pr_odpow_str without pr_odpow_id saves nothing.
    return {
        {u"TIMEA"_s, stamp(f.timeA)},
        {u"TIMEB"_s, stamp(f.timeB)},
        {u"TIMEE"_s, stamp(f.timeE)},
        {u"ID_M"_s, f.maszyna_id},
        {u"ID_PW"_s, f.pr_dodal_id},
        {u"ID_PO"_s, f.pr_odpow_id},
        {u"GORDER"_s, f.gorder},
        {u"FILE_ID"_s, f.file_id},
        {u"ID_T"_s, f.id_tools},
        {u"ID_OP"_s, f.id_opomiarowanie},
        {u"MODE"_s, f.mode},
        {u"OK"_s, flag(f.ok)},
        {u"BW"_s, flag(f.bazaWiedzy)},
        {u"MB"_s, flag(f.mb)},
        {u"NAME"_s, f.nazwa},
        {u"TXT1"_s, f.txt1},
        {u"TXT2"_s, f.txt2},
        {u"TXT3"_s, f.txt3},
        {u"UWAGIW"_s, f.uwagiw},
        {u"HWAIT"_s, f.hwait},
        {u"HWORK"_s, f.hwork},
        {u"HDOWN"_s, f.hdown},
        {u"HSUSP"_s, f.hsusp},
        {u"KOSZT"_s, f.koszt},
        {u"CCOUNT"_s, f.count},
        {u"CCOUNTM"_s, 0},
        {u"KATEGORIA"_s, f.kategoria},
        {u"STATE"_s, f.state},
        {u"A_TYP"_s, f.a_typ},
        {u"E_TYP"_s, f.e_typ},
        {u"A_KOD"_s, f.a_kod},
        {u"A_WAGA"_s, f.a_waga},
        {u"P_PODMIOT"_s, f.p_podmiot},
        {u"P_STATUS"_s, f.p_status},
        {u"P_CM"_s, flag(f.p_cm)},
        {u"P_COUNT"_s, f.p_count},
        {u"P_IDI"_s, f.p_idi},
        {u"P_IDW"_s, f.p_idw},
        {u"P_PRIOR"_s, f.p_prior},
        {u"P_WZ"_s, flag(f.p_wz)},
        {u"FZ"_s, flag(f.FZ)},
        {u"FZ_ID"_s, f.FZ_ID},
        {u"FZ_NAME"_s, f.fz_name},
        {u"EX"_s, f.EX},
        {u"EX_TIME"_s, stamp(f.EX_Time)},
        {u"EX_IDP"_s, f.EX_IDP},
        {u"EX_NAME"_s, f.EX_NAME},
        {u"EX_PP"_s, f.ex_pp},
        {u"EX_G"_s, flag(f.ex_dravo)},
        {u"EX_PW"_s, f.ex_pw},
        {u"EX_PR"_s, f.ex_pr},
        {u"FP"_s, flag(f.FP)},
        {u"FP_Time"_s, stamp(f.FP_Time)},
        {u"FP_NAME"_s, f.FP_Name},
        {u"FP_IDP"_s, f.FP_IDP},
        {u"PP"_s, flag(f.PP)},
        {u"PP_Time"_s, stamp(f.PP_Time)},
        {u"PP_NAME"_s, f.PP_Name},
        {u"PP_IDP"_s, f.PP_IDP},
    };
}

void bindColumns(fb::Query& q, const TORVO_EVFHRec& f)
{
    for (const auto& [name, value] : columnValues(f))
        q.setParam(name, value);
}

QString dateTimeText(TDateTime t)
{
    return myTime->AsStr(t, 0, false);
}

QString dateText(TDateTime t)
{
    return myTime->AsStr(t, 0, true);
}

// The current row of a dataset, read field by field: a column of EV must be
// there, an alias may be missing.
class RowReader {
public:
    // Holds a reference: the dataset must outlive the reader and stay on the same row while it is
    // read.
    explicit RowReader(const fb::DataSet& ds) : m_ds(ds) {}

    fb::FieldRef required(const QString& name) const
    {
        fb::FieldRef field = m_ds.field(name);
        // A missing column stops the read: taken as 0 or empty, it would be written back over the
        // stored value at the next save.
        if (!field.exists())
            throw fb::DbError(fb::ErrorKind::Other,
                              QStringLiteral("Zbiór danych zdarzeń nie ma kolumny %1").arg(name));
        return field;
    }
    int integer(const QString& name) const { return int(required(name).asInteger()); }
    // A stored 2 is true here and false in exactlyOne.
    bool flag(const QString& name) const { return required(name).asInteger() != 0; }
    // FP and PP count as given only at 1.
    bool exactlyOne(const QString& name) const { return required(name).asInteger() == 1; }
    double real(const QString& name) const { return required(name).asFloat(); }
    QString text(const QString& name) const { return required(name).asString(); }
    TDateTime time(const QString& name) const
    {
        const fb::FieldRef field = required(name);
        // A null column becomes the default TDateTime and does not reach the conversion.
        return field.isNull() ? TDateTime() : TDateTime::fromQDateTime(field.asDateTime());
    }

    bool has(const QString& name) const { return m_ds.field(name).exists(); }
    // Fills `to` from an alias when the dataset has it.
    void alias(const QString& name, QString& to) const
    {
        // Without the alias the target keeps its value; it is not cleared.
        if (has(name)) to = text(name);
    }
    void alias(const QString& name, int& to) const
    {
        if (has(name)) to = integer(name);
    }

private:
    const fb::DataSet& m_ds;
};

} // namespace

void TORVO_EV_AR::reset()
{
    // The old record is moved aside, f starts blank and the fields below are put back, so a field
    // added to the record is cleared unless it is listed here. The object's description is kept,
    // but its id and maszyna_str are not. f2, from_za and the loaded version are left alone, so a
    // row read before can still be saved.
    TORVO_EVFHRec kept = std::move(f);
    f = TORVO_EVFHRec();
    f.ID = kept.ID;
    f.htotal = kept.htotal;
    f.maszyna_symbol = std::move(kept.maszyna_symbol);
    f.maszyna_abc = kept.maszyna_abc;
    f.maszyna_abcStr = std::move(kept.maszyna_abcStr);
    f.maszyna_nr_ewid = std::move(kept.maszyna_nr_ewid);
    f.maszyna_nr_fab = std::move(kept.maszyna_nr_fab);
    f.maszyna_wydzial = std::move(kept.maszyna_wydzial);
    f.maszyna_count = kept.maszyna_count;
    f.a_typStr = std::move(kept.a_typStr);
    f.e_typStr = std::move(kept.e_typStr);
    f.a_kodStr = std::move(kept.a_kodStr);
    f.p_index_str = std::move(kept.p_index_str);
    f.p_wydzial_str = std::move(kept.p_wydzial_str);
}

void TORVO_EV_AR::UpdateLoadedRow(fb::Query& q, int idd, const QString& setSql,
                                  const std::function<void()>& bindValues) const
{
    // The version noted at reading belongs to one row; for another id it would prove nothing. Call
    // this inside a TransactionRule::Run body, which turns the throw into a failed result.
    // m_loaded is not renewed here, so the row should be read again before a further write, as
    // TEV_FPEdit does when it opens.
    if (m_loadedId != idd) throw fb::DbError(fb::ErrorKind::Other, kRowNotLoaded);
    m_loaded.Update(q, setSql, bindValues);
}

bool TORVO_EV_AR::SelectToFO(fb::DataSet& FDS, int idd)
{
    FDS.close();
    // False is a failed query. An id with no row gives true, and DataSetToFO then leaves
    // m_loadedId at -1, so callers test the dataset for emptiness as LoadOrClose does.
    if (!myFib->SelectSQL(FDS, kSelectEvent, {idd})) return false;
    DataSetToFO(FDS);
    return true;
}

void TORVO_EV_AR::DataSetToFO(const fb::DataSet& DS)
{
    const RowReader row(DS);
    // Cleared first: a dataset without the version column, or one without a row, must not inherit
    // the right to save from the row read before. Updating then throws kRowNotLoaded.
    m_loadedId = -1;
    if (row.has(LoadedRowCheck::VersionField) && !DS.isEmpty()) {
        m_loadedId = row.integer(u"ID"_s);
        m_loaded.Loaded(m_loadedId, row.required(LoadedRowCheck::VersionField).asInteger());
    }
    f.mode = row.integer(u"MODE"_s);
    f.EX = row.integer(u"EX"_s);
    f.mode_str = evtools->ModeAsStringEx(f.mode, f.EX);
    f.ok = row.flag(u"OK"_s);
    f.state = row.integer(u"STATE"_s);
    f.p_status = row.integer(u"P_STATUS"_s);
    // The mode decides which field the status comes from, so mode, ok, state and p_status are read
    // above. In mode 2 with OK 1 the text comes from f.ok and STATE is ignored; mode 3 has no
    // status, and mode 7 takes the default, made from p_status.
    switch (f.mode) {
    case 0:
    case 4:
        f.statusHTML = evtools->StanAsHTML(f.state);
        break;
    case 1:
    case 5:
        f.statusHTML = evtools->ExMoStanAsHTML(f.state);
        break;
    case 2:
        f.statusHTML = evtools->OsStanAsHTML(f.ok);
        break;
    case 6:
        f.statusHTML = evtools->PMStateStr(f.p_status);
        break;
    case 3:
        f.statusHTML.clear();
        break;
    default:
        f.statusHTML = evtools->PPStanAsHTML(f.p_status);
    }

    f.bazaWiedzy = row.flag(u"BW"_s);
    f.timeA = row.time(u"TIMEA"_s);
    // The texts are made once, at reading; code that changes timeA afterwards must renew them if
    // it shows them.
    f.timeAstr = dateTimeText(f.timeA);
    f.timeAstrD = dateText(f.timeA);
    f.timeB = row.time(u"TIMEB"_s);
    f.timeBstr = dateTimeText(f.timeB);
    f.timeBstrD = dateText(f.timeB);
    f.timeE = row.time(u"TIMEE"_s);
    f.timeEstr = dateTimeText(f.timeE);
    f.timeEstrD = dateText(f.timeE);
    f.maszyna_id = row.integer(u"ID_M"_s);
    // The ids are columns of EV and must be there; names come from joins, and a select that leaves
    // them out keeps the texts already in f.
    row.alias(u"maszyna"_s, f.maszyna_str);
    row.alias(u"m_symbol"_s, f.maszyna_symbol);
    if (row.has(u"m_abc"_s)) {
        f.maszyna_abc = row.integer(u"m_abc"_s);
        f.maszyna_abcStr = ctools->ABCasStr(f.maszyna_abc);
    }
    row.alias(u"m_nrewid"_s, f.maszyna_nr_ewid);
    row.alias(u"m_nrfab"_s, f.maszyna_nr_fab);
    row.alias(u"m_wydzial"_s, f.maszyna_wydzial);
    if (row.has(u"m_count"_s)) f.maszyna_count = row.real(u"m_count"_s);
    f.pr_dodal_id = row.integer(u"ID_PW"_s);
    row.alias(u"pw"_s, f.pr_dodal_str);
    f.pr_odpow_id = row.integer(u"ID_PO"_s);
    row.alias(u"po"_s, f.pr_odpow_str);
    f.id_tools = row.integer(u"ID_T"_s);
    // Needs both aliases: name Pump and symbol P7 give the two words with two blanks between.
    if (row.has(u"tools_name"_s) && row.has(u"tools_symbol"_s))
        f.tools_str = row.text(u"tools_name"_s) + u"  "_s + row.text(u"tools_symbol"_s);
    f.id_opomiarowanie = row.integer(u"ID_OP"_s);
    if (row.has(u"op_name"_s) && row.has(u"op_symbol"_s))
        f.opomiarowanie_str = row.text(u"op_name"_s) + u"  "_s + row.text(u"op_symbol"_s);
    f.gorder = row.integer(u"GORDER"_s);
    f.file_id = row.integer(u"FILE_ID"_s);
    row.alias(u"lfile"_s, f.file_str);
    f.nazwa = row.text(u"NAME"_s);
    f.txt1 = row.text(u"TXT1"_s);
    f.txt2 = row.text(u"TXT2"_s);
    f.txt3 = row.text(u"TXT3"_s);
    f.uwagiw = row.text(u"UWAGIW"_s);
    f.hwait = row.real(u"HWAIT"_s);
    f.hwork = row.real(u"HWORK"_s);
    f.hdown = row.real(u"HDOWN"_s);
    f.hsusp = row.real(u"HSUSP"_s);
    f.koszt = row.real(u"KOSZT"_s);
    f.count = row.required(u"CCOUNT"_s).asFloat();
    f.kategoria = row.integer(u"KATEGORIA"_s);
    row.alias(u"kategorias"_s, f.kategoria_str);
    f.a_typ = row.integer(u"A_TYP"_s);
    row.alias(u"tawarii"_s, f.a_typStr);
    f.e_typ = row.integer(u"E_TYP"_s);
    row.alias(u"teksploatacji"_s, f.e_typStr);
    f.a_kod = row.integer(u"A_KOD"_s);
    // Code 12 with description Worn seal becomes [12] Worn seal.
    if (row.has(u"kod_kod"_s) && row.has(u"kod_opis"_s))
        f.a_kodStr = u"["_s + row.text(u"kod_kod"_s) + u"] "_s + row.text(u"kod_opis"_s);
    f.a_waga = row.integer(u"A_WAGA"_s);
    f.a_wgaStr = evtools->wagaAsStr(f.a_waga);
    f.a_wgaHTML = evtools->wagaAsHTML(f.a_waga);
    f.p_podmiot = row.integer(u"P_PODMIOT"_s);
    f.p_cm = row.flag(u"P_CM"_s);
    f.p_count = row.integer(u"P_COUNT"_s);
    f.p_idi = row.integer(u"P_IDI"_s);
    row.alias(u"p_index"_s, f.p_index_str);
    f.p_idw = row.integer(u"P_IDW"_s);
    row.alias(u"p_wydzial"_s, f.p_wydzial_str);
    f.p_prior = row.integer(u"P_PRIOR"_s);
    f.p_wz = row.flag(u"P_WZ"_s);
    f.FZ = row.flag(u"FZ"_s);
    f.FZ_ID = row.integer(u"FZ_ID"_s);
    f.fz_name = row.text(u"FZ_NAME"_s);
    f.EX_Time = row.time(u"EX_TIME"_s);
    f.EX_IDP = row.integer(u"EX_IDP"_s);
    // An alias, yet required here: a select without ex_dodal makes the fill throw, with the fields
    // above already replaced.
    f.ex_dodal_str = row.text(u"EX_dodal"_s);
    f.EX_NAME = row.text(u"EX_NAME"_s);
    f.ex_pp = row.text(u"EX_PP"_s);
    f.ex_pw = row.integer(u"EX_PW"_s);
    f.ex_pw_str = evtools->zaPracownikStr(f.ex_pw);
    f.ex_pr = row.integer(u"EX_PR"_s);
    f.ex_pr_str = evtools->zaPriorytetStr(f.ex_pr);
    f.FP = row.exactlyOne(u"FP"_s);
    f.FP_Time = row.time(u"FP_TIME"_s);
    f.FP_IDP = row.integer(u"FP_IDP"_s);
    row.alias(u"ptw"_s, f.FP_potwierdzajacy);
    f.FP_Name = row.text(u"FP_NAME"_s);
    f.PP = row.exactlyOne(u"PP"_s);
    f.PP_Time = row.time(u"PP_TIME"_s);
    f.PP_IDP = row.integer(u"PP_IDP"_s);
    row.alias(u"ppw"_s, f.PP_potwierdzajacy);
    f.PP_Name = row.text(u"PP_NAME"_s);
    // Neither the insert nor the update carries the photos, so a change to these two fields is not
    // saved by InsertUpdateFO.
    f.foto1_id = row.integer(u"ID_F1"_s);
    f.foto2_id = row.integer(u"ID_F2"_s);
}

void TORVO_EV_AR::ToF2()
{
    // A copy of part of f: later changes to f do not reach it, so it holds the earlier values if
    // called before the controls are written to f. The other fields of f2 are not touched.
    f2.nazwa = f.nazwa;
    f2.timeA = f.timeA;
    f2.timeB = f.timeB;
    f2.timeE = f.timeE;
    f2.pr_odpow_id = f.pr_odpow_id;
    f2.pr_odpow_str = f.pr_odpow_str;
    f2.state = f.state;
    f2.ok = f.ok;
    f2.p_status = f.p_status;
}

TransactionRule::Result TORVO_EV_AR::InsertUpdateFO(fb::Query& IBQ, int idd, int mode, int log_mode,
                                                    int old_mode)
{
    using namespace TransactionRule;
    // Stays idd for an update; an insert replaces it with the new id, say 512, which then goes
    // into the barcode, the log line and id_out.
    int saved = idd;
    // Modes 0 and 2 add a row and ignore idd; other modes update it.
    const bool inserting = mode == 0 || mode == 2;
    // The log line consumes the request marker: a refused save keeps it.
    const bool fromZa = from_za;
    // The version this save gives the row counts only once it is committed.
    LoadedRowCheck written = m_loaded;
    // The row, its barcode, its log line and the noting of the new version share one transaction,
    // and an exception from any of them undoes all the writes.
    const Result result = Run(*IBQ.transaction(), Access::Write, OnError::RollBack, [&] {
        if (inserting) {
            IBQ.setSql(kInsertEvent);
            bindColumns(IBQ, f);
            IBQ.execute();
            // Fetched before setSql below replaces the statement and its RETURNING result.
            saved = IBQ.value(0).toInt();
            // The code belongs to the row from its first moment: written in
            // the same transaction, so that no new row is ever without one.
            IBQ.setSql(u"UPDATE EV SET BARCODE = :BARCODE WHERE ID = :ID"_s);
            // Made from the id, which is known only after the insert, hence a second statement.
            IBQ.setParam(u"BARCODE"_s, TCode_Ean().Ean13Create(saved));
            IBQ.setParam(u"ID"_s, saved);
            IBQ.execute();
        } else if (m_loadedId == idd) {
            // Loaded with its version: another workstation's later save is not written over.
            m_loaded.Update(IBQ, kUpdateEventSet, [&] { bindColumns(IBQ, f); });
        } else {
            // Nothing tells what this record was loaded over: a blind write
            // could undo another workstation's save.
            throw fb::DbError(fb::ErrorKind::Other, kRowNotLoaded);
        }
        // An empty prefix means this save leaves no log line.
        const auto [text, prefix] = LogLine(mode, log_mode, old_mode);
        if (!prefix.isEmpty()) ToLog(IBQ, saved, 0, text, prefix);
        // A next save from the same record is checked against this one.
        written.Saved(IBQ, saved);
    });
    if (!result.ok()) {
        // m_loaded, m_loadedId and id_out are still untouched here, so with the marker restored
        // the save can be tried again from the same state.
        from_za = fromZa;
        return result;
    }
    // Taken over after the commit: a second update of the same row then passes the check against
    // its own save, and a new row can be updated by its id without being read first.
    m_loaded = written;
    m_loadedId = saved;
    id_out = saved;
    return result;
}
