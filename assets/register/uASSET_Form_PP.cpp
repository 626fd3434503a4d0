/*
 * Defines how the object list looks and filters, for the windows that share it through AFPP.
 * ObjectListModel sets the table and columns before the view exists; ObjectListView then adds the
 * colour rules and binds maszyny_calcfields, which works out the text of the calculated columns
 * from the raw fields of a row. Column names tie these parts together: a calculated column, its
 * branch in the handler and its colour rule have to agree on them. FiltrSet and asset_index_set
 * configure the filter items and the keyword index in objects the caller owns.
 */
#include "register/uASSET_Form_PP.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_Index.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "tools/uORVOS_Tools.h"
#include "util/DateTimeValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"

using namespace Qt::Literals::StringLiterals;

TASSET_Form_PP AFPP;

namespace {

constexpr int kAllPhrase = 629; // "WSZYSTKO"
constexpr int kStatusList = 1;
constexpr int kAbcList = 2;
constexpr int kKeywordDict = 8;
constexpr int kDepartmentDict = 5;
constexpr int kLineDict = 7;

// Colours as the grid takes them: $00BBGGRR.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kLightGrey = 0xF7F7F7;
// The lowest byte is red, so 0x0000FF is red, 0x00FFFF is red plus green, which gives yellow, and
// 0xFF0000 is blue, the reverse of an RGB literal.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kBlue = 0xFF0000;

// Reads the given physical row instead of the current one, so a calculated field can be worked out
// for a row without moving the data set. A null value becomes an empty string in rowText and 0 in
// rowInt.
QVariant rowValue(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(QLatin1String(field)));
}

QString rowText(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return rowValue(ds, physicalRow, field).toString();
}

int rowInt(const fb::DataSet& ds, int physicalRow, const char* field)
{
    return rowValue(ds, physicalRow, field).toInt();
}

} // namespace

void TASSET_Form_PP::ObjectListModel(TKVXC_DataObject& TDM) const
{
    TDM.Q_table = u"maszyny"_s;
    TDM.Q_alias = u"M"_s;
    TDM.AddGridMenuColumn();
    SetColumn(TDM);
}

void TASSET_Form_PP::ObjectListView(TKVXC_DataView& DV) const
{
    SetGridColor(DV);
    // The handler is a static member, so the binding holds no pointer to this object.
    DV.DSA->BindCalcEvent(1, &TASSET_Form_PP::maszyny_calcfields);
}

void TASSET_Form_PP::SetColumn(TKVXC_DataObject& TDM) const
{
    // A column added with AddCalc or AddCalcString has no value of its own: it needs a branch in
    // maszyny_calcfields, otherwise its cells stay empty. The order of the calls matters too,
    // because the two group titles cover the columns that follow them.
    TDM.AddInteger(u"id"_s, u"id"_s, u"S"_s, 40);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.AddString(u"symbol"_s, u"Oznaczenie^L261"_s, u"SLFPX"_s, 80, 0, 0);
    TDM.AddString(u"typ"_s, u"Typ^L209"_s, u"SPX"_s, 150, 0, 0);
    TDM.AddCalcString(u"sabc"_s, u"ABC"_s, QString(), 20, 0, 0);
    TDM.AddBoolean(u"g_stat"_s, u"G"_s, QString(), 1);
    // The numbering: the main symbol under a title over the four numbers after it.
    TDM.AddCalc(u"ssymbol"_s, u"Numeracja^L358"_s, QString(), kfString, 100, 4);
    // These four columns are the ones counted by the 4 in the title above, so they must stay
    // together directly after it.
    TDM.AddString(u"symbol2"_s, u"Symbol^L262"_s, u"SLFPX"_s, 100, 0, 0);
    TDM.AddString(u"n_ewid"_s, u"nr. ewid.^L263"_s, u"SLFX"_s, 100, 0, 0);
    TDM.AddString(u"n_fab"_s, u"nr. fab.^L265"_s, u"SLFX"_s, 100, 0, 0);
    TDM.AddString(u"n_udt"_s, u"Numer UDT^L273"_s, u"SLFX"_s, 100, 0, 0);
    // The place: the department's code under a title over department, location,
    // line and temporary location.
    TDM.AddCalc(u"sswydzial"_s, u"Lokalizacja^L268"_s, QString(), kfString, 150, 4);
    // The second group runs from here to tlname; sStatus already lies outside it.
    TDM.AddCalcString(u"swydzial"_s, u"Wydział^L267"_s, QString(), 140, 0, 0);
    TDM.AddString(u"lokalizacja"_s, u"Lokalizacja^L268"_s, u"SX"_s, 140, 0, 0);
    TDM.AddCalcString(u"slinia"_s, u"Linia^L309"_s, u"S"_s, 140, 0, 0);
    TDM.AddString(u"tlname"_s, u"Lokalizacja tymczasowa^L1475"_s, u"S"_s, 140, 0, 0);
    TDM.AddCalcString(u"sStatus"_s, u"Status^L259"_s, QString(), 120, 0, 0);
    TDM.AddString(u"opis"_s, u"Opis^L270"_s, u"SXPLF"_s, 300, 0, 0);
    TDM.AddCalcString(u"sSTW"_s, u"Stw"_s, u"H"_s, 120, 0, 0);
    TDM.AddCalcString(u"sDTZK"_s, u"Data zakupu^L293"_s, u"H"_s, 120, 0, 0);
    TDM.AddBoolean(u"iot"_s, u"IOT"_s, QString(), 1);
    TDM.AddString(u"iothn"_s, u"Nazwa urządznia^L1470"_s, u"SLFX"_s, 80, 0, 0);
    TDM.AddString(u"iotip"_s, u"Adres IP^L1471"_s, u"SLFX"_s, 80, 0, 0);
}

void TASSET_Form_PP::SetGridColor(TKVXC_DataView& DV) const
{
    // Criticality: A stands out white on red, B black on yellow, C maroon.
    DV.AddCFCA(1, u"sabc"_s, u"abc"_s);
    // The second argument is the value of abc, followed by the text colour and the background. An
    // object without a class has 0 and gets light grey; 4, class D, has no entry here.
    DV.AddCFArray(1, 0, kBlack, kLightGrey);
    DV.AddCFArray(1, 1, kWhite, kRed);
    DV.AddCFArray(1, 2, kBlack, kYellow);
    DV.AddCFArray(1, 3, kMaroon, kWhite);
    // Status: the name and the status text of an object not in use.
    DV.AddCFCA(2, u"nazwa"_s, u"status"_s);
    // Keyed by the status number in the same way: status 3 gives blue text on white. Status 0 has
    // no entry.
    DV.AddCFArray(2, 1, kBlack, kYellow);
    DV.AddCFArray(2, 2, kWhite, kRed);
    DV.AddCFArray(2, 3, kBlue, kWhite);
    DV.AddCFArray(2, 4, kMaroon, kWhite);
    DV.AddCFArray(2, 5, kWhite, kMaroon);
    // Rule 3 takes over the colours of rule 2 for the status text, so a colour changed above
    // changes in both columns.
    DV.AddCFCopy(3, 2, u"sstatus"_s);
}

QVariant TASSET_Form_PP::maszyny_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    // Some columns are registered in mixed case, such as sStatus and sDTZK, so the name is lowered
    // first and the literals below must be all lower case.
    const QString f = field.toLower();
    if (f == u"sabc") {
        static const char* const classes[] = {"", "A", "B", "C", "D"};
        const int abc = rowInt(ds, physicalRow, "abc");
        // The range check guards the array index: 2 gives "B", while 7 or -1 gives an empty text.
        return abc >= 0 && abc <= 4 ? QString::fromLatin1(classes[abc]) : QString();
    }
    if (f == u"ssymbol") return rowText(ds, physicalRow, "symbol");
    if (f == u"swydzial" || f == u"sswydzial") {
        // A department code without its department shows nothing.
        const QString name = rowText(ds, physicalRow, "wydzial");
        if (name.isEmpty()) return QString();
        const QString code = rowText(ds, physicalRow, "kodw");
        // For code W1 and name Hala, sswydzial gives "W1" and swydzial gives "[ W1 ]  Hala".
        return f == u"sswydzial" ? code : u"[ "_s + code + u" ]  "_s + name;
    }
    if (f == u"slinia") {
        const QString line = rowText(ds, physicalRow, "liniap");
        // Tested before the prefix is built, so an object without a line does not show a lone "# "
        // or empty brackets.
        if (line.isEmpty()) return QString();
        // The main machine of its line is marked "# ".
        return (rowInt(ds, physicalRow, "gmlp") != 0 ? u"# "_s : QString()) + u"[ "_s +
               rowText(ds, physicalRow, "kodlp") + u" ]  "_s + line;
    }
    if (f == u"sstatus") return ctools->StatusAsStr(rowInt(ds, physicalRow, "status"));
    if (f == u"sstw") return ctools->WlasnoscAsStr(rowInt(ds, physicalRow, "k_s"));
    if (f == u"sdtzk") {
        // An invalid value is passed on as a default TDateTime and is not converted.
        const QVariant bought = rowValue(ds, physicalRow, "k_dtz");
        const TDateTime day = bought.isValid() ? TDateTime::fromQDateTime(bought.toDateTime()) : TDateTime();
        return myTime->AsStr(day, 0, true);
    }
    // A name without a branch yields an invalid QVariant.
    return {};
}

void TASSET_Form_PP::FiltrSet(TKVXC_Filtry& fc) const
{
    const QString all = slang(kAllPhrase);
    // The register opens on the objects in use.
    fc.AddComboBox(1, KVX->LD->GetComboText(kStatusList, all, false), 1, true, false);
    // The first argument is the item's number, which filter handlers such as filtr_action receive,
    // so renumbering an item means changing them as well.
    fc.AddMultiFiltr(2, u"Typ^L209"_s, 0);
    fc.cfg[2].mf_ini = true;
    // SetFF pairs an id field with the field that holds its text, here id_t with typ.
    fc.SetFF(2, u"id_t"_s, u"typ"_s);
    fc.AddMultiFiltr(3, u"Index^L307"_s, 0);
    fc.cfg[3].mf_ini = true;
    fc.AddMultiFiltrDict(4, kDepartmentDict, u"Wydział^L267"_s, true);
    fc.SetFF(4, u"id_w"_s, u"Wydzial"_s);
    fc.AddMultiFiltr(5, u"Lokalizacja^L268"_s, 70);
    fc.AddMultiFiltrDict(6, kLineDict, u"Linia^L309"_s, false);
    fc.SetFF(6, u"id_lp"_s, u"Liniap"_s);
    fc.AddComboBox(7, KVX->LD->GetComboText(kAbcList, all, false), 0, true, false);
    fc.AddCheckBox(8, u"Pojazd^L225"_s, false, false);
    fc.AddComboBox(9, TmyStr::CommaText({all, slang(335), slang(336), slang(337)}), 0, true, false);
    // Item 9 above starts on entry 0, which is the "all" phrase put first in its list, so it does
    // not narrow the list at the start.
    fc.AddCheckBox(10, u"Podłączone do sieci (IoT)^L1473"_s, false, false);
}

void TASSET_Form_PP::asset_index_set(TKVX_index_controller& IndexC, Panel* panel, TNotifyEvent filterEvent,
                                     TMultiFiltr* mf) const
{
    IndexC.i_table = u"maszyny_i"_s;
    IndexC.i_table_field = u"idm"_s;
    IndexC.i_table_field_dic = u"ids"_s;
    IndexC.i_table_caption = u"Indeks"_s;
    IndexC.i_table_dic = kKeywordDict;
    IndexC.i_edit_caption = slang(876);
    IndexC.panel_baza = panel;
    IndexC.multifiltr = mf;
    IndexC.OnFilter = std::move(filterEvent);
    // Fire comes last, after the tables, panel, filter and handler it is to work with have been
    // set.
    IndexC.Fire();
}
