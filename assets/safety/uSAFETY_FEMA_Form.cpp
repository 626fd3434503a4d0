/*
 * Shows the risk assessments in a main list and the hazard lines of the current one in a second
 * list below it. The lists have separate views, DV and LZDV, and GetLines() ties them together by
 * reopening the lower one for the current row. It runs when the row moves, after an edit and
 * before a card is printed. Changes are made in modal editors, and a list is reloaded only when an
 * editor reports tag 10 with a saved id. Printing also reads the shared method texts into a
 * further dataset slot of DV.
 */
#include "safety/uSAFETY_FEMA_Form.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Windows.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/uKVX_VCL.h"
#include "registers/ListStatement.h"
#include "reports/uKVXC_FRX.h"
#include "safety/uSAFETY_FEMA_Edit.h"
#include "safety/uSAFETY_FEMA_Edit_LZ.h"
#include "safety/uSAFETY_FEMA_Slownik.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;
using forms::PanelButton;

namespace {

enum FilterItem { ItemObject = 1, ItemPeriod = 2 };
// The values double as the hazard editor's mode, where 1 edits and anything else adds, so LineEdit
// has to stay 1.
enum LineButton { LineAdd = 0, LineEdit = 1 };
constexpr int kTitlePhrase = 1417;

} // namespace

// ShowReport is a replaceable function that opens the preview by default, so what happens to a
// prepared report can be changed without touching the printing code.
TSAFETY_FEMA_Form::TSAFETY_FEMA_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"fema"_s, slang(kTitlePhrase), parent), frxReport1(std::make_unique<TfrxReport>()),
      frxReport_fema(std::make_unique<TfrxReport>()), ShowReport([](TfrxReport& r) { r.ShowReport(); })
{
    setObjectName(u"TSAFETY_FEMA_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);
    for (TfrxReport* r : {frxReport1.get(), frxReport_fema.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }

    const ListOverMemo sides(PanelR, QString(), 420, 240);
    AdvPageControl1 = sides.pages;
    auto* lines = new QWidget;
    lines->setObjectName(u"TabSheet_lz"_s);
    AdvPageControl1->addTab(lines, slang(1646));
    buildLines(lines);

    TDM.Q_table = u"oryzyka"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc data"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 30);
    TDM.AddString(u"numer"_s, u"Sygnatura^L1450"_s, u"SLFPX"_s, 130, 0, 0);
    TDM.AddDate(u"data"_s, u"Data^L22"_s, u"S"_s, 70);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLPX"_s, 250, 0, 0);
    TDM.AddString(u"uwagiR"_s, u"Uwagi^L352"_s, u"SLFPX"_s, 280, 0, 0);
    TDM.AddString(u"uwagi"_s, u"Uwagi nie drukowane^L1453"_s, u"SLFPX"_s, 280, 0, 0);

    name_column = u"numer"_s;
    // The procedure takes the lines with the assessment.
    useRowDelete(u"delete_oryzyka"_s);
    chooseObjectIn(ItemObject);
    usePrintToolBar();
    DV.cfg.button_print_caption = u"Print"_s;
    DV.cfg.useVGrid = true;
    // The lines follow the row once more when it has settled.
    DV.OnDSAAfterScrollTimer = [this] { GetLines(); };
    makeList(sides.list);
    // An extra slot beside the list's own, filled by openMethodTexts() only when a card is
    // printed.
    DV.DSA->CreateDS(MethodSlot, {}, nullptr, u"oryzyka_set"_s);

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { GetLines(); });
}

TSAFETY_FEMA_Form::~TSAFETY_FEMA_Form() = default;

// Sets up the lower page: a button strip on top and the grid in the remaining space. The columns
// of LZDO are described before MakeView() builds the grid from them.
void TSAFETY_FEMA_Form::buildLines(QWidget* page)
{
    Panel_lz_buttons = forms::PlainPanel(page, u"Panel_lz_buttons"_s, alTop);
    Panel_lz_buttons->setFixedHeight(30);
    XiButton_lz_add = PanelButton(Panel_lz_buttons, u"Dodaj^L150"_s, LineAdd);
    XiButton_lz_add->setObjectName(u"XiButton_lz_add"_s);
    XiButton_lz_edit = PanelButton(Panel_lz_buttons, u"Edytuj^L151"_s, LineEdit);
    XiButton_lz_edit->setObjectName(u"XiButton_lz_edit"_s);
    XiButton_lz_delete = PanelButton(Panel_lz_buttons, u"Usuń^L153"_s, 5, alLeft, csNeoRose);
    XiButton_lz_delete->setObjectName(u"XiButton_lz_delete"_s);
    XiButton_lz_slownik = PanelButton(Panel_lz_buttons, u"Słownik opisów zagrożeń^L1409"_s, 0);
    XiButton_lz_slownik->setObjectName(u"XiButton_lz_slownik"_s);
    connect(XiButton_lz_add, &QPushButton::clicked, this, [this] { lineAction(LineAdd); });
    connect(XiButton_lz_edit, &QPushButton::clicked, this, [this] { lineAction(LineEdit); });
    connect(XiButton_lz_delete, &QPushButton::clicked, this, &TSAFETY_FEMA_Form::deleteLine);
    // Opened without select_mode, so here the dictionary is for browsing and upkeep; the hazard
    // editor sets that flag to pick an entry.
    connect(XiButton_lz_slownik, &QPushButton::clicked, this, [this] {
        TSAFETY_FEMA_Slownik dictionary(this);
        dictionary.exec();
    });

    Panel* grid = forms::PlainPanel(page, u"Panel_lz"_s, alClient);
    LZDO.Q_table = u"oryzyka_lz"_s;
    LZDO.Q_alias = u"L"_s;
    LZDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    LZDO.AddInteger(u"rpn"_s, u"RPN"_s, QString(), 40);
    LZDO.AddString(u"rs"_s, u"Ocena ryzyka"_s, QString(), 200, 0, 0);
    LZDO.AddString(u"typ"_s, u"Rodzaj zagrożenia^L1405"_s, QString(), 200, 0, 0);
    LZDO.AddString(u"zrodlo"_s, u"Żródło zagrożenia^L1406"_s, QString(), 200, 0, 0);
    LZDO.AddString(u"skutki"_s, u"Skutki zagrożenia^L1407"_s, QString(), 200, 0, 0);
    LZDV.base_panel = grid;
    // The view holds a pointer to LZDO. The class declares LZDO before LZDV, so the view is
    // destroyed first and its pointer stays valid; keep that order.
    LZDV.DataO = &LZDO;
    // A double-click edits the line as the edit button does.
    LZDV.OnActionEvent = [this](int) { lineAction(LineEdit); };
    LZDV.MakeView();
}

void TSAFETY_FEMA_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddMultiFiltr(ItemObject, u"Obiekt"_s, 55);
    f.AddTimeSelector(ItemPeriod, 2, 2, QString());
}

// Reuses the editor's select with more machine columns; their text ends with a comma because more
// columns follow it. The object filter compares id_m and the period compares the assessment's own
// date, both on the table under alias R.
void TSAFETY_FEMA_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(
        TSAFETY_FEMA_Edit::SelectSql(u"M.b_km as Km, M.b_pm as pm, M.n_fab as nfab, M.n_ewid as newid, "
                                     u"M.rok as rok, M.producent as producent, "_s),
        DV, u"R"_s);
    s.addFilterConditions(*fc, {{ItemObject, u"and id_m=:id_m"_s, u"id_m"_s}});
    s.addPeriod(*fc, ItemPeriod, u"r.data"_s);
    s.applyTo(ds);
}

// Needs the safety right and a signed-in user. It decides whether the line buttons are shown and
// is asked again in lineAction().
bool TSAFETY_FEMA_Form::mayChangeLines()
{
    return orvo_set->U.safety && SignedIn();
}

void TSAFETY_FEMA_Form::applyRights()
{
    const bool safety = orvo_set->U.safety;
    // Anyone may print the cards; changing them is for those with the safety right.
    DV.login_change(safety, safety, safety, true);
    Panel_lz_buttons->setVisible(mayChangeLines());
}

// Handles adding, editing and cloning. Every action but adding needs a current row. The source id
// is taken before the editor opens, because cloning needs it again after the save.
void TSAFETY_FEMA_Form::editRow(int nr)
{
    const int source = currentRowId();
    if (nr != dvaAdd && source == 0) return;
    int saved = 0;
    {
        TSAFETY_FEMA_Edit editor(this);
        // Turns the action into the editor's mode, which counts 0 add, 1 edit, 2 clone; the dva
        // values must therefore follow one another in that order.
        editor.mode = nr - dvaAdd;
        editor.idd = nr == dvaAdd ? 0 : source;
        editor.exec();
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    // A cancelled editor changed nothing: the list stays as it is.
    if (saved == 0) return;
    // The editor saved only the assessment itself, so the procedure now copies the hazard lines
    // from the source to the new id. This is a separate write: if it fails, the new assessment
    // remains without them and the user is told.
    if (nr == dvaClone) {
        const Result r = RunStatement(*DV.DSA->A[1].Q, Access::Write, OnError::RollBack,
                                      u"execute procedure KLONUJ_ORYZYKA_LZ(:old,:new )"_s, {source, saved});
        if (r.error)
            forms::ShowRefusedWrite(u"Nową ocenę zapisano, ale jej zagrożeń nie skopiowano:"_s, *r.error);
    }
    ReloadOn(saved, nr == dvaEdit);
    // The lower list is reopened explicitly, so it shows the saved assessment's lines, including
    // those just copied by a clone.
    GetLines();
}

// A move to another row refreshes the side grid and then the lines; a mere update of the record,
// handled below, refreshes only the side grid.
void TSAFETY_FEMA_Form::ds1_scroll()
{
    ds1_record_update();
    GetLines();
}

void TSAFETY_FEMA_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

void TSAFETY_FEMA_Form::fillSideGrid()
{
    // When the grid cannot be begun, nothing is added and SVEnd() is not called; otherwise the two
    // calls form a pair.
    if (!sideGridBegin()) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
    vgridt.Add(slang(1450), value("numer"), true);
    vgridt.Add(slang(22), dsa.FBNDate(1, u"data"_s));
    vgridt.Add(slang(220), value("maszyna"));
    vgridt.Add(u"Dla"_s, value("osoby"));
    vgridt.Add(slang(539), value("po"));
    vgridt.Add(slang(1085), value("pz"));
    vgridt.SVEnd();
}

// Reopens the hazard list for the current assessment and returns to the line that was current, if
// there was one. The display is disabled while the dataset is closed and opened again.
void TSAFETY_FEMA_Form::GetLines()
{
    TKVXC_DSA& dsa = *LZDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // Must be read before close(), after which there is no current line to ask.
    const int line = dsa.NoRecord(1) ? 0 : dsa.ID(1);
    dsa.Disable(1);
    ds.close();
    // Sorted by the text of the risk class without regard to case, not by the number, so the order
    // is alphabetical and not by severity.
    ds.setSelectSql(u"select L.* from oryzyka_lz L\n"
                    u"where  L.id_or = :id_or\n"
                    u"order by upper(rs) "_s);
    // With no current assessment the id is 0, and the list is still reopened, so lines of the
    // previous row do not linger.
    ds.setParam(u"id_or"_s, currentRowId());
    OpenListOrTell(LZDO, ds);
    dsa.Enable(1, false);
    if (line != 0) dsa.LocateId(1, line);
}

// Adds or edits a hazard line of the current assessment. Adding works on an empty list, while
// editing needs a current line. The assessment's id is fixed before the editor opens and becomes
// master_id, the owner of a new line.
void TSAFETY_FEMA_Form::lineAction(int mode)
{
    const int assessment = currentRowId();
    TKVXC_DSA& dsa = *LZDV.DSA;
    if (assessment == 0 || (mode == LineEdit && dsa.NoRecord(1))) return;
    if (!mayChangeLines()) return; // a double-click of a user without the right
    int saved = 0;
    {
        TSAFETY_FEMA_Edit_LZ editor(this);
        editor.mode = mode;
        editor.idd = mode == LineEdit ? dsa.ID(1) : 0;
        editor.master_id = assessment;
        editor.exec();
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    if (saved == 0) return;
    GetLines();
    // GetLines() returns to the line that was current before, so a line just added has to be
    // located afterwards.
    dsa.LocateId(1, saved);
}

// An empty list ends here before any delete is tried, and the lines are read again only when
// RecordDelete() reports success.
void TSAFETY_FEMA_Form::deleteLine()
{
    TKVXC_DSA& dsa = *LZDV.DSA;
    // A refusal has been told to the user with its reason.
    if (!dsa.NoRecord(1) && dsa.RecordDelete(1, u"rs"_s)) GetLines();
}

// The items are added in the order of Printout and the choice is compared with its values, so a
// new printout needs the same place in both. Any other result prints nothing.
void TSAFETY_FEMA_Form::printMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, slangf(u"Ocena ryzyka^L324"_s), 44, true);
    KVX->D->TagPUAdd(menu, slangf(u"Opis metody FEMA^L1647"_s), 44, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen == PrintCard || chosen == PrintMethod) Print(Printout(chosen));
}

// The method's description needs no row and leaves at once. A card needs a visible record and the
// method texts, and is given up if either is lacking.
void TSAFETY_FEMA_Form::Print(Printout which)
{
    if (which == PrintMethod) {
        printMethod();
        return;
    }
    if (DV.DSA->NoVisibleRecord(1) || !openMethodTexts()) return;
    // Must come before the views are disabled: it disables and enables LZDV itself, which would
    // undo the pause needed for printing.
    GetLines();
    // The card reads the rows by index; the row events wait meanwhile.
    DV.DSA->Disable(1);
    LZDV.DSA->Disable(1);
    printCard();
    // Enabled in the reverse order, the lines first and then the main list.
    LZDV.DSA->Enable(1, false);
    DV.DSA->Enable(1, false);
}

// Reads the row with id 1 of oryzyka_set in the slot's own transaction. The dataset is left open
// for the card, and a previous reading is closed first, so each print gets the current texts. Only
// a database error gives false; an empty result does not.
bool TSAFETY_FEMA_Form::openMethodTexts()
{
    TDSARRAYREC& slot = DV.DSA->A[MethodSlot];
    fb::DataSet& ds = *slot.DS;
    const Result r = Run(*slot.T, Access::Read, OnError::RollBack, [&] {
        ds.close();
        ds.setSelectSql(u"select * from oryzyka_set\nwhere  id = 1"_s);
        ds.open();
    });
    if (r.error) forms::ShowRefusedWrite(u"Nie udało się odczytać tekstów oceny ryzyka:"_s, *r.error);
    return r.ok();
}
