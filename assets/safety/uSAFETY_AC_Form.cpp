/*
 * Shows the register of accidents and edits its rows, each accident being tied to an object. The
 * register form declares its columns, filters and rights, and builds the list's statement from
 * accidentSelect. When the current record changes, it refills the side grid, whose object entry is
 * a link to that object's information. The editor form binds its fields to the same table and
 * loads an existing row through the same select, so a column added there reaches both the list and
 * the editor.
 */
#include "safety/uSAFETY_AC_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// These numbers tie a filter made in addFilters to its condition in setListSql and to
// chooseObjectIn; all three must use the same one.
enum FilterItem { ItemObject = 1, ItemPeriod = 2 };

constexpr int kTitlePhrase = 744;  // "Wypadki"
constexpr int kEditorPhrase = 323; // "Wypadki"
constexpr int kAccidentPhrase = 738;
// Dictionary numbers for the editor's gro and grp fields.
constexpr int kEffectsDict = 22;
constexpr int kCausesDict = 23;
// Given to the link in fillSideGrid and compared in sideGridLink.
constexpr QStringView kObjectAnchor = u"OB";

// The accidents with the names of their objects; the caller adds the conditions.
QString accidentSelect(const QString& more = QString())
{
    // The left join keeps accidents whose object is missing; their maszyna is then null. Otherwise
    // it reads like "Prasa [ P7 ]". The extra text lands inside the column list, so it must begin
    // with a comma, and the statement ends after the join so that a caller can append its where.
    return u"select W.*  ,m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna "_s + more +
           u" from wypadki W\n"
           u" left join maszyny M on M.id = W.id_m\n"_s;
}

} // namespace

// Sets up columns, editor and view settings first, and only then creates the list and the filters.
TSAFETY_AC_Form::TSAFETY_AC_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"wypadki"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TSAFETY_AC_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);

    const ListOverMemo sides(PanelR, u"Opis / uwagi^L229"_s, 520, 140);
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;

    TDM.Q_table = u"wypadki"_s;
    // Must be the alias that accidentSelect gives the table, as the statement in setListSql is
    // built on it too.
    TDM.Q_alias = u"W"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddDate(u"data"_s, u"Data^L22"_s, u"SPX"_s, 70);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SPX"_s, 200, 0, 0);
    // Names no column, so it stands directly after the one it is meant for.
    TDM.SetPrintWidth(150, false);
    TDM.AddString(u"nazwa"_s, u"Wypadek^L738"_s, u"SLFPX"_s, 300, 0, 0);
    TDM.SetPrintWidth(100, false);
    TDM.AddString(u"sygnatura"_s, u"Akta^L739"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.SetPrintWidth(100, false);
    TDM.AddString(u"Grp"_s, u"Grupa przyczyn^L741"_s, u"SX"_s, 200, 0, 0);
    TDM.AddString(u"Gro"_s, u"Grupa skutków^L740"_s, u"SX"_s, 200, 0, 0);
    TDM.AddString(u"opis"_s, u"Opis"_s, u"HPX"_s, 200, 0, 0);
    TDM.SetPrintWidth(200, false);

    name_column = u"nazwa"_s;
    useEditor<TSAFETY_AC_Form_Edit>();
    useRowDelete();
    chooseObjectIn(ItemObject);
    usePrintToolBar();
    DV.cfg.useVGrid = true;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    // Deliberately empty handler; the side grid is filled from ds1_record_update instead.
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(sides.list);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
}

TSAFETY_AC_Form::~TSAFETY_AC_Form() = default;

void TSAFETY_AC_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddTimeSelector(ItemPeriod, 3, 2, QString());
}

// Builds on the shared select and adds the period on the accident's date and the chosen object.
// The object condition starts with "and" because it is joined to conditions already in the
// statement.
void TSAFETY_AC_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(accidentSelect(), DV, u"W"_s);
    s.addPeriod(*fc, ItemPeriod, u"W.data"_s, register_list::ListStatement::PeriodValues::Dates);
    s.addFilterConditions(*fc, {{ItemObject, u"and W.id_m= :idm"_s, u"idm"_s}});
    s.applyTo(ds);
}

void TSAFETY_AC_Form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    // One right, safety, fills the first three arguments; reports have their own.
    DV.login_change(U.safety, U.safety, U.safety, U.enable_raporty);
}

void TSAFETY_AC_Form::printMenu()
{
    printOrExportList(slang(kTitlePhrase), PrintedNow());
}

// The base class handles the new record first, then the side grid is filled from it.
void TSAFETY_AC_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

// Nothing is added unless sideGridBegin agrees, and SVEnd must close what was begun.
void TSAFETY_AC_Form::fillSideGrid()
{
    if (!sideGridBegin()) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    vgridt.Add(u"Data^L22"_s, dsa.FBNDate(1, u"data"_s));
    vgridt.AddNLink(slangf(u"Objekt^L220"_s), dsa.FBN(1, u"maszyna"_s), kObjectAnchor.toString());
    vgridt.Add(u"Wypadek^L738"_s, dsa.FBN(1, u"nazwa"_s), true);
    vgridt.Add(u"Sygnatura akt^L739"_s, dsa.FBN(1, u"sygnatura"_s));
    vgridt.Add(u"Grupa skutków^L740"_s, dsa.FBN(1, u"gro"_s));
    vgridt.Add(u"Grupa przyczyn^L741"_s, dsa.FBN(1, u"grp"_s));
    vgridt.SVEnd();
}

// Reacts only to the object's anchor and only with a current row. An object id of 0 opens nothing.
void TSAFETY_AC_Form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (anchor != kObjectAnchor || dsa.NoVisibleRecord(1)) return;
    if (const int object = dsa.FBNI(1, u"id_m"_s)) orvo_wf->W.Asset.QInfo(object);
}

namespace {

constexpr int kEditWidth = 560;
// 130 + 410 = 540, which leaves 20 of the editor's width of 560 on the right.
constexpr int kEditLeft = 130; // the captions stand left of the fields
constexpr int kEditFieldWidth = 410;

} // namespace

TSAFETY_AC_Form_Edit::TSAFETY_AC_Form_Edit(QWidget* parent)
    : HeaderRowEditor(parent, u"wypadki"_s, kEditWidth)
{
    setObjectName(u"TSAFETY_AC_Form_Edit"_s);
    setWindowTitle(slang(kEditorPhrase));
    // Places a field by its row number, so the fields below differ only in name, row and kind.
    const auto at = [this](const QString& name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kEditLeft, kEditFieldWidth, kind);
    };
    MultiEdit_nazwa = at(u"MultiEdit_nazwa"_s, 0);
    MultiEdit_nazwa->write_dbi_notnull(true);
    DIE->AddME(MultiEdit_nazwa, u"nazwa"_s, u"Wypadek^L738"_s, QString());
    MultiEdit_data = at(u"MultiEdit_data"_s, 1, meDate);
    MultiEdit_data->write_dbi_notnull(true);
    DIE->AddME(MultiEdit_data, u"data"_s, u"Data^L22"_s, QString());
    MultiEdit_maszyna = at(u"MultiEdit_maszyna"_s, 2);
    MultiEdit_maszyna->write_dbi_notnull(true);
    MultiEdit_maszyna->changeronly(true);
    // Binds two columns: the name shown, maszyna, and the key id_m. The loading select must
    // deliver both; W.* brings the key and the joined expression the name.
    DIE->AddME_join(MultiEdit_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L220"_s);
    connect(MultiEdit_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(MultiEdit_maszyna); });
    MultiEdit_akta = at(u"MultiEdit_akta"_s, 3);
    DIE->AddME(MultiEdit_akta, u"Sygnatura"_s, u"Sygnatura akt^L739"_s, QString());
    MultiEdit_gro = at(u"MultiEdit_gro"_s, 4);
    DIE->AddMEwithDict(MultiEdit_gro, u"gro"_s, u"Grupa skutków^L740"_s, kEffectsDict);
    MultiEdit_grp = at(u"MultiEdit_grp"_s, 5);
    DIE->AddMEwithDict(MultiEdit_grp, u"grp"_s, u"Grupa przyczyn^L741"_s, kCausesDict);
    // The memo takes row 6, right below the fields in rows 0 to 5.
    AdvMemo1 = finishWithMemoPage(6, 180, u"AdvMemo1"_s, u"Opis / uwagi^L229"_s, u"opis"_s);
}

void TSAFETY_AC_Form_Edit::prepare()
{
    // An empty picture stands in while ORVOS_Res does not exist.
    showHeader(slang(kEditorPhrase), u" "_s + slang(kAccidentPhrase), QString(),
               ORVOS_Res ? ORVOS_Res->Image_m_wypadki : QPixmap());
}

// In mode 0 there is no row to read, so only today's date is preset. Otherwise the row is selected
// by its id, with the version column of LoadedRowCheck added after a comma.
bool TSAFETY_AC_Form_Edit::load()
{
    if (mode == 0) {
        MultiEdit_data->writedate(TDateTime::today());
        return true;
    }
    return loadWith(accidentSelect(u", "_s + LoadedRowCheck::VersionColumn(u"W"_s)) + u" where W.id=:id"_s);
}
