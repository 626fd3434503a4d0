/*
 * Supplies the history list with its SQL, columns, calculated values, filter panel and photo
 * views. FiltrSet lays the filter items out under the Item numbers, and filteredStatement reads
 * them back under the same numbers to append SQL conditions. ListSelect and StatisticsSelect both
 * go through it, so the summary counts the same rows the list shows. The column names in SetColumn
 * must match result columns of kSelect or names that ev_calcfields answers. The methods here keep
 * no state in the companion; evtools and KVX must exist before the filter panel is built.
 */
#include "history/uEV_Historia_PP.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "registers/LookupColumn.h"
#include "startup/uORVOS_Res.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;

TEV_Historia_PP HFPP;

namespace {

constexpr int kDepartmentDict = 5;
constexpr int kLocationDict = 7;
constexpr int kKeywordDict = 8;
constexpr int kCategoryDict = 16;
constexpr int kOperationTypeDict = 2;
// Unlike the dictionary numbers above, this one goes to GetComboText. The order of the entries it
// yields matters, because filteredStatement turns the chosen position into a state number.
constexpr int kFailureStateList = 7;
constexpr int kPickerButton = 55;

// Filter item numbers of the history panel.
enum Item {
    // These numbers index fc.cfg and are the link between FiltrSet, which creates an item, and
    // filteredStatement, which asks for its value. They must stay unique.
    ItemFailure = 1,
    ItemDefect = 2,
    ItemOperation = 3,
    ItemWarning = 4,
    ItemModernisation = 5,
    ItemFinishedPlanned = 6,
    ItemOpenOnly = 7,
    ItemPeriod = 8,
    ItemObject = 9,
    ItemDepartment = 10,
    ItemKeyword = 11,
    ItemCriticality = 12,
    ItemCategory = 13,
    ItemResponsible = 14,
    ItemKnowledgeBase = 15,
    ItemExternalFirm = 16,
    ItemFailureType = 17,
    ItemFailureCode = 18,
    ItemOperationType = 19,
    ItemState = 20,
    ItemWeight = 21,
    ItemLocation = 22,
    ItemLine = 23,
    ItemText = 24,
    ItemMobile = 25,
    ItemNoProductionConfirmation = 26,
    ItemNoFormalConfirmation = 27,
};

// The kind boxes and the kind each lets through, in the clause's order.
constexpr std::pair<int, int> kKindItems[] = {{ItemFailure, EventKind::Failure},
                                              {ItemDefect, EventKind::Defect},
                                              {ItemOperation, EventKind::Operation},
                                              {ItemWarning, EventKind::Warning},
                                              {ItemModernisation, EventKind::Modernisation}};

// Ends after its joins, so conditions can be appended. The left joins keep events that have no
// object, person or dictionary entry. The aliases H and M are used by the appended conditions, and
// result names such as maszyna, m_wydzial and kategoriaS by the columns and filters, so renaming
// one here means renaming it there. RDB$RECORD_VERSION is Firebird's number of the transaction
// that last wrote the row. The text is put together during static initialisation, so LookupColumn
// must not depend on globals of other source files.
const QString kSelect =
    u"select m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,\n"
    u"m.abc as m_abc ,m.symbol2 as m_symbol, m.n_ewid as m_nrewid, m.n_fab as m_nrfab, m.n_udt as m_udt, "
    u"m.counter as m_count,m.opis as m_opis, m.rok as m_rok, s3.fraza as m_wydzial,s3.id as id_w  ,\n"
    u"u1.nazwisko ||' '||  u1.imie as po, u1.id as po_id ,\n"
    u"u2.nazwisko ||' '||  u2.imie as pw, u2.id as pw_id,\n"_s +
    register_list::LookupColumn(u"h.fp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) +
    u" as ptw,\n"_s +
    register_list::LookupColumn(u"h.ex_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) +
    u" as ex_dodal,\n"_s +
    register_list::LookupColumn(u"h.pp_idp"_s, u"kp_users"_s, u"L.nazwisko ||' '||  L.imie"_s) +
    u" as ppw,\n"_s + register_list::LookupColumn(u"h.kategoria"_s, u"kp_dict"_s, u"L.fraza"_s) +
    u" as kategoriaS,\n"
    u"TA.fraza as Tawarii,TA.id as Tawarii_id,\n"
    u"TE.fraza as Teksploatacji,TE.id as Teksploatacji_id,\n"
    u"KA.id as kod_id, KA.kod as kod_kod, KA.opis as kod_opis,\n"_s +
    register_list::LookupColumn(u"h.file_id"_s, u"Zasoby"_s, u"L.nazwa"_s) +
    u" as lfile,\n"
    u"H.RDB$RECORD_VERSION AS ROW_VERSION, H.* from ev H\n"
    u"left join maszyny M on M.id = H.id_m\n"
    u"left join kp_users U1 on u1.id = h.id_po\n"
    u"left join kp_users U2 on u2.id = h.id_pw\n"
    u"left join kp_dict TA on TA.id = h.a_typ\n"
    u"left join kp_dict TE on TE.id = h.e_typ\n"
    u"left join MASZYNA_TYP_KA KA on KA.id = h.a_kod\n"
    u"left join kp_dict S3 on s3.id = m.id_w\n"_s;

// The list's rows grouped for the statistics: the columns a count reads, by
// kind, closed or open, and weight. Every join of the list adds to a row at
// most the one row its primary key finds, so it changes no count: only the
// object's, whose criticality a filter may read (m.abc), is kept, and only
// while that filter is set.
const QString kStatisticsSelect =
    u"select H.mode, iif(H.ok <> 0, 1, 0), H.a_waga, count(*), sum(H.hwait), sum(H.hwork), "
    u"sum(H.hdown), sum(H.hsusp), sum(coalesce(H.hwork, 0) - coalesce(H.hsusp, 0)) from ev H\n"_s;
// The alias M has to stay, since the criticality condition is written as m.abc for both selects.
const QString kObjectJoin = u"left join maszyny M on M.id = H.id_m\n"_s;

// The select followed by the one record of the view, or by the clauses of
// the filter items in the list's order.
register_list::ListStatement filteredStatement(const QString& select, const TKVXC_DataView& dv,
                                               const TKVXC_Filtry& fc);

// Reads a row by its physical position, without moving the list's current row. A value QVariant
// cannot convert comes back as 0 and looks the same as a stored 0.
int rowInt(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(QLatin1String(field))).toInt();
}

double rowFloat(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(QLatin1String(field))).toDouble();
}

// A combo of a first entry and the phrases given.
QString phraseEntries(std::initializer_list<const char16_t*> captions)
{
    // The position of a caption becomes the combo index that the filter conditions work with, so
    // the order of the arguments carries meaning.
    QStringList entries;
    for (const char16_t* caption : captions)
        entries << slangf(QString::fromUtf16(caption));
    return TmyStr::CommaText(entries);
}

} // namespace

QString HistorySelect()
{
    return kSelect;
}

void TEV_Historia_PP::SetColumn(TKVXC_DataObject& TDM) const
{
    // Without the resource module the icon columns are still added, with a null image list.
    const ImageList* kinds = ORVOS_Res ? &ORVOS_Res->ImageList_evm : nullptr;
    const ImageList* weights = ORVOS_Res ? &ORVOS_Res->ImageList_waga2 : nullptr;
    const QString time = slang(21);
    TDM.AddInteger(u"id"_s, u"id"_s, u"S"_s, 60);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddBoolean(u"ok"_s, u"OK"_s, QString(), 1);
    TDM.AddBoolean(u"MB"_s, u"MB"_s, QString(), 1);
    TDM.AddIntegerIco(u"mode"_s, QString(), QString(), kinds, 32);
    TDM.AddCalc(u"si_waga"_s, QString(), u"H"_s, kfInteger, 24, 0);
    // The same calculated value again, shown as the weight's gauge.
    if (const int n = TDM.AddIntegerIco(u"si_waga"_s, QString(), u"W"_s, weights, 24); n > 0)
        TDM.F[size_t(n)].FMode = kfmCALC;
    // This and the other calculated columns have no counterpart in kSelect; ev_calcfields fills
    // them by name, so a new one needs a branch there too.
    TDM.AddCalcString(u"smode"_s, u"Rodzaj^L586"_s, u"S"_s, 90, 0, 0);
    TDM.AddCalcString(u"sstatus"_s, u"Status^L259"_s, u"S"_s, 95, 0, 0);
    TDM.AddCalcString(u"swaga"_s, u"swaga"_s, u"H"_s, 95, 0, 0);
    TDM.AddBoolean(u"PP"_s, u"PP"_s, QString(), 1);
    TDM.AddBoolean(u"FP"_s, u"FP"_s, QString(), 1);
    TDM.AddDateTime(u"timeA"_s, time + u" TA"_s, u"S"_s, 80);
    TDM.AddDateTime(u"timeB"_s, time + u" TB"_s, u"S"_s, 80);
    TDM.AddDateTime(u"timeE"_s, time + u" TE"_s, u"S"_s, 80);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLFPX"_s, 180, 0, 0);
    TDM.AddString(u"name"_s, u"Zdarzenie^L530"_s, u"SLFPX"_s, 250, 0, 0);
    TDM.AddString(u"kategoriaS"_s, u"Kategoria^L338"_s, u"SLFPX"_s, 130, 0, 0);
    TDM.AddString(u"po"_s, u"Odpowiedzialny^L578"_s, u"SLFPX"_s, 160, 0, 0);
    TDM.AddFloat(u"hdown"_s, u"Ttotal"_s, u"SR"_s, 60, u"0.00"_s);
    // AddFloat above takes the number format as an argument; here it is set on the new field
    // afterwards, provided the returned index is above 0.
    if (const int n = TDM.AddCalc(u"awork"_s, u"Twork"_s, u"SR"_s, kfFloat, 60, 0); n > 0)
        TDM.F[size_t(n)].vFormat = u"0.00"_s;
}

QVariant TEV_Historia_PP::ev_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    // The name is lowered first, so the comparisons below must be spelt in lower case. A name that
    // matches none of them yields an invalid QVariant.
    const QString f = field.toLower();
    const int kind = rowInt(ds, physicalRow, "mode");
    const bool weighed = kind == EventKind::Failure || kind == EventKind::Defect;
    if (f == u"smode") return evtools->ModeAsString(kind);
    if (f == u"sstatus") {
        // The planned kinds the history shows are finished ones.
        if (kind >= EventKind::PlannedOrder) return evtools->PPStanAsString(PlannedStatus::Finished);
        return evtools->ReactiveStateStr(kind, rowInt(ds, physicalRow, "state"),
                                         rowInt(ds, physicalRow, "ok") > 0);
    }
    // Shifted by one so that 0 is left for kinds without a weight: a failure of weight 0 gives 1,
    // one of weight 3 gives 4, and an operation gives 0.
    if (f == u"si_waga") return weighed ? rowInt(ds, physicalRow, "a_waga") + 1 : 0;
    if (f == u"swaga") return weighed ? evtools->wagaAsStr(rowInt(ds, physicalRow, "a_waga")) : QString();
    // Work time less suspended time, the same difference the last sum of kStatisticsSelect takes:
    // 5.0 worked and 1.5 suspended give 3.5. It is not clamped, so it turns negative when the
    // suspension is longer.
    if (f == u"awork") return rowFloat(ds, physicalRow, "hwork") - rowFloat(ds, physicalRow, "hsusp");
    return {};
}

void TEV_Historia_PP::FiltrSet(TKVXC_Filtry& fc) const
{
    fc.small_break = true;
    fc.AddCheckBox(ItemFailure, u"Awaria^L500"_s, true, true);
    fc.AddCheckBox(ItemDefect, u"Usterka^L504"_s, true, true);
    fc.cfg[ItemDefect].cb_inline = true;
    fc.AddCheckBox(ItemOperation, u"Eksploatacja^L501"_s, true, true);
    fc.AddCheckBox(ItemWarning, u"Ostrzeżenie^L502"_s, true, true);
    fc.cfg[ItemWarning].cb_inline = true;
    fc.AddCheckBox(ItemModernisation, u"Modernizacja^L505"_s, true, true);
    fc.AddCheckBox(ItemFinishedPlanned, u"Zakończony przegląd^L664"_s, false, true);
    fc.cfg[ItemFinishedPlanned].cb_inline = true;
    fc.AddCheckBox(ItemOpenOnly, u"Tylko nie zakończone^L665"_s, false, true);
    fc.AddTimeSelector(ItemPeriod, 2, 2, QString());
    fc.use_mcy_selector = true;
    // Points the selector at the item whose period addPeriod applies to H.timeA.
    fc.mcy_nr = ItemPeriod;
    fc.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, kPickerButton);
    fc.SetFF(ItemObject, u"id_m"_s, u"maszyna"_s);
    fc.AddMultiFiltrDict(ItemDepartment, kDepartmentDict, u"Wydział^L267"_s, true);
    // Both names must be result columns of kSelect; id_w is the alias of s3.id there, not a column
    // of the event.
    fc.SetFF(ItemDepartment, u"id_w"_s, u"m_wydzial"_s);
    fc.AddMultiFiltrDict(ItemKeyword, kKeywordDict, u"index^L307"_s, true);
    // Entry 0 sets no condition. The other positions are compared with m.abc unchanged, so B, the
    // third entry, looks for m.abc = 2. Reordering the phrases would change what they find.
    fc.AddComboBox(ItemCriticality,
                   phraseEntries({u"wszystko^L359", u"A - Krytyczna^L251", u"B - bardzo ważna^L252",
                                  u"C - ważna^L253", u"D - mało istotna^L254"}),
                   0, true, false);
    fc.AddMultiFiltrDict(ItemCategory, kCategoryDict, u"Kategoria^L338"_s, true);
    fc.SetFF(ItemCategory, u"kategoria"_s, u"KategoriaS"_s);
    fc.AddMultiFiltr(ItemResponsible, u"Pracownik^L578"_s, kPickerButton);
    fc.AddCheckBox(ItemKnowledgeBase, u"Baza Wiedzy^L566"_s, false, false);
    fc.AddCheckBox(ItemExternalFirm, u"Firma zewnętrzna^L585"_s, false, false);
    fc.cfg[ItemExternalFirm].cb_inline = true;
    fc.AddMultiFiltr(ItemFailureType, u"typ awarii^L666"_s, kPickerButton);
    fc.AddMultiFiltr(ItemFailureCode, u"KOD awarii^L217"_s, kPickerButton);
    fc.AddMultiFiltrDict(ItemOperationType, kOperationTypeDict, u"typ expl.^L668"_s, false);
    fc.AddComboBox(ItemState,
                   KVX->LD->GetComboText(kFailureStateList, slangf(u"Wszystkie statusy^L669"_s), false), 0,
                   true, false);
    // The leading entry puts weight w at position w + 1, which filteredStatement undoes: position
    // 3 stands for weight 2.
    QStringList weights{slangf(u"każda waga^L670"_s)};
    for (int w = 0; w <= 3; ++w)
        weights << evtools->wagaAsFullStr(w);
    fc.AddComboBox(ItemWeight, TmyStr::CommaText(weights), 0, true, false);
    fc.AddMultiFiltr(ItemLocation, u"lokalizacja^L268"_s, kPickerButton);
    fc.AddMultiFiltrDict(ItemLine, kLocationDict, u"Linia^L309"_s, false);
    // A text box: the panel searches as the text is typed.
    fc.cfg[ItemText].mode = 8;
    fc.cfg[ItemText].caption = slangf(u"szukaj w opisach^L671"_s);
    fc.AddCheckBox(ItemMobile, u"Dodano / zmodyfikowano z app. mobilnej^L672"_s, false, false);
    fc.AddCheckBox(ItemNoProductionConfirmation, u"bez pp potwierdzenia^L1490"_s, false, false);
    fc.AddCheckBox(ItemNoFormalConfirmation, u"bez formalnego potwierdzenia^L673"_s, false, false);
}

register_list::ListStatement TEV_Historia_PP::ListSelect(const TKVXC_DataView& dv,
                                                         const TKVXC_Filtry& fc) const
{
    register_list::ListStatement s = filteredStatement(kSelect, dv, fc);
    // The register's statement order: the first screen comes newest first
    // before the rest is fetched.
    s.orderBy(u"H.timeA desc"_s);
    return s;
}

register_list::ListStatement TEV_Historia_PP::StatisticsSelect(const TKVXC_DataView& dv,
                                                               const TKVXC_Filtry& fc) const
{
    // Must be the same test filteredStatement uses before it adds the m.abc condition. If the two
    // differed, the statement could name M without joining it, and the database would reject it.
    const bool byCriticality = fc.ComboIndex(ItemCriticality) > 0;
    return filteredStatement(byCriticality ? kStatisticsSelect + kObjectJoin : kStatisticsSelect, dv, fc);
}

namespace {

// The pieces begin with "and" or "or", so they extend a condition the statement has already
// opened, and their order matters inside the brackets.
register_list::ListStatement filteredStatement(const QString& select, const TKVXC_DataView& dv,
                                               const TKVXC_Filtry& fc)
{
    register_list::ListStatement s(select, dv, u"H"_s);
    s.addPeriod(fc, ItemPeriod, u"H.timeA"_s);
    // Kind 100 does not exist: with no box ticked nothing is listed.
    s.add(u"and( H.mode =100"_s);
    // With failure and defect ticked the group reads: mode = 100 or mode = Failure or mode =
    // Defect. The impossible first term lets the others start with "or" whichever boxes are
    // ticked. The kinds are compile-time constants, so they go in as text and not as parameters.
    for (const auto& [item, kind] : kKindItems)
        if (fc.Ticked(item)) s.add(u"or H.mode = "_s + QString::number(kind));
    if (fc.Ticked(ItemFinishedPlanned)) {
        // p_status has no table prefix, so it stays valid while just one of the joined tables has
        // a column of that name.
        s.add(u"or ( H.mode = 7 and p_status=2) "_s);
        s.add(u"or ( H.mode = 8 and p_status=2) "_s);
    }
    // Closes the kind group. Without the brackets, the "and" conditions that follow would bind to
    // the last "or" term alone and the other kinds would escape the filters.
    s.add(u")"_s);
    // A NULL in OK does not equal 0, so such an event is left out.
    if (fc.Ticked(ItemOpenOnly)) s.add(u"and H.OK = 0"_s);
    // An id of 0 means nothing is chosen and skips the condition; the other FilterId tests below
    // work the same way.
    if (const int id = fc.FilterId(ItemObject)) s.add(u"and H.id_m=:id_m"_s, u"id_m"_s, id);
    // A subquery instead of a condition on M, so the statistics select can use it without joining
    // the object table.
    if (const int id = fc.FilterId(ItemDepartment))
        s.add(u"and H.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s, u"idw"_s, id);
    // An object may carry several keywords. With "in" an event still appears once, where a join
    // could repeat it and inflate the counts.
    if (const int id = fc.FilterId(ItemKeyword))
        s.add(u"and H.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s, u"ids"_s, id);
    if (const int k = fc.ComboIndex(ItemCriticality); k > 0) s.add(u"and m.abc = :abc"_s, u"abc"_s, k);
    if (const int id = fc.FilterId(ItemCategory)) s.add(u"and H.kategoria =:idka "_s, u"idka"_s, id);
    if (const int id = fc.FilterId(ItemResponsible)) s.add(u"and h.id_po =:pod "_s, u"pod"_s, id);
    if (fc.Ticked(ItemExternalFirm)) s.add(u"and H.FZ = 1"_s);
    if (fc.Ticked(ItemKnowledgeBase)) s.add(u"and H.BW = 1"_s);
    if (const int id = fc.FilterId(ItemFailureType)) s.add(u"and H.a_typ =:idta "_s, u"idta"_s, id);
    if (const int id = fc.FilterId(ItemFailureCode)) s.add(u"and H.a_kod =:idkod "_s, u"idkod"_s, id);
    if (const int id = fc.FilterId(ItemOperationType)) s.add(u"and H.e_typ =:idte "_s, u"idte"_s, id);
    // Position 0 is the entry for all states, so position 3 looks for state 2. The condition also
    // limits the kinds to 0 and 4, which hides other kinds even when their boxes are ticked.
    if (const int k = fc.ComboIndex(ItemState); k > 0)
        s.add(u"and h.state = :state and h.mode in(0,4)"_s, u"state"_s, k - 1);
    // Shifted and limited to the same two kinds as the state filter. Setting both combos narrows
    // the list to events that match both.
    if (const int k = fc.ComboIndex(ItemWeight); k > 0)
        s.add(u"and H.a_waga = :waga and h.mode in(0,4)"_s, u"waga"_s, k - 1);
    if (const int id = fc.FilterId(ItemLocation))
        s.add(u"and H.id_m  in ( select id from maszyny  where maszyny.id_l = :idl) "_s, u"idl"_s, id);
    if (const int id = fc.FilterId(ItemLine))
        s.add(u"and H.id_m  in ( select id from maszyny  where maszyny.id_lp = :idlp) "_s, u"idlp"_s, id);
    // Firebird's CONTAINING looks for a plain substring, so % and _ in the typed text are ordinary
    // characters.
    if (const QString text = fc.SearchText(ItemText); !text.isEmpty()) {
        // The brackets keep the "or" between the two descriptions from cancelling the conditions
        // before it.
        s.add(u"and ("_s);
        s.add(u"upper(H.txt1) containing upper(:fopis)"_s, u"fopis"_s, text);
        // Reuses the parameter named in the previous piece, so no second value is passed.
        s.add(u"or upper(H.txt2) containing upper(:fopis)"_s);
        s.add(u")"_s);
    }
    if (fc.Ticked(ItemMobile)) s.add(u"and H.MB = 1"_s);
    if (fc.Ticked(ItemNoProductionConfirmation)) s.add(u"and H.PP = 0"_s);
    if (fc.Ticked(ItemNoFormalConfirmation)) s.add(u"and H.FP = 0"_s);
    return s;
}

TKVXC_DataViewPhoto* makePhoto(Panel* panel, TKVXC_DSA& dsa, const QString& field,
                               const std::function<void(TKVXC_DataViewPhoto*)>& afterEdit)
{
    // The panel's window owns the view through the panel.
    auto* photo = new TKVXC_DataViewPhoto(panel, panel);
    // Just the address is stored, so the data source must outlive the view.
    photo->DSA = &dsa;
    photo->dsa_nr = 1;
    photo->foto_table = u"ev"_s;
    photo->foto_field = field;
    photo->OnAfterEdit = afterEdit;
    // Comes after the source, table, field and handler have been set, so the view is built with
    // them in place.
    photo->MakeView();
    return photo;
}

} // namespace

// Call it once per window: a second call would point v at new views while the earlier ones stayed
// on the panels. Both views get the same handler, which can tell them apart by its sender
// argument.
void TEV_Historia_PP::FotoViewCreate(THistoria_FotoViews& v, TKVXC_DSA& dsa, Panel* panel1, Panel* panel2,
                                     std::function<void(TKVXC_DataViewPhoto* sender)> afterEdit) const
{
    v.Foto1 = makePhoto(panel1, dsa, u"id_f1"_s, afterEdit);
    v.Foto2 = makePhoto(panel2, dsa, u"id_f2"_s, afterEdit);
}

void TEV_Historia_PP::FotoViewView(THistoria_FotoViews& v) const
{
    // A QPointer turns null when its view is destroyed, so the check covers both the time before
    // FotoViewCreate and the time after the panels are gone.
    for (TKVXC_DataViewPhoto* photo : {v.Foto1.data(), v.Foto2.data()})
        if (photo) photo->ViewImage(false, 0);
}

// Hands the login state to the views that exist; called before FotoViewCreate it has no effect,
// and the state is not kept for views made later.
void TEV_Historia_PP::FotoLogin(THistoria_FotoViews& v, bool on) const
{
    for (TKVXC_DataViewPhoto* photo : {v.Foto1.data(), v.Foto2.data()})
        if (photo) photo->login_change_ex(on);
}
