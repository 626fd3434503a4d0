/*
 * Runs the register of inspections: it builds the list with its buttons and lower pages, and opens
 * the windows that change the current row. Columns, filters, statement and calculated fields come
 * from TEIC_pp, while the widgets and the flow between them are set here. ds1_record_update is the
 * centre: it copies the current row into EVR, sets which buttons work and fills the pages, so
 * confirm and printMenu rely on it having run for that row. The add, edit, clone and execute
 * windows run modally and report a save through Tag 10 and idd_out, which afterChange turns into a
 * reload of the list.
 */
#include "inspections/uEV_IC_Form.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "inspections/uEV_IC_Add.h"
#include "inspections/uEV_IC_Go.h"
#include "inspections/uEV_IC_pp.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"
#include "reports/uEV_PR.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "views/ListOverButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 442;
constexpr TColor kOverdue = 0x0000FF;
// The status cell's background by p_status.
constexpr TColor kStatusColors[] = {clWhite, 0x008CFAFF, 0x0069FF69, 0x00C1C1FF};

} // namespace

TEV_IC_Form::TEV_IC_Form(QWidget* parent) : TORVOS_RegisterForm(u"ev_ic"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TEV_IC_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1016, 740);
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // The object reads get a transaction of their own because TEIC_pp::IndexMembers rolls back the
    // transaction of the query it is given. Run on the list's transaction, that rollback would end
    // it too. The query is declared after the transaction in the class, so it is destroyed first.
    m_tr = std::make_unique<fb::Transaction>(db);
    m_q = std::make_unique<fb::Query>(db, m_tr.get());

    const ListOverButtons side(PanelR);
    const auto button = [&](const QString& caption, int tag, TColorScheme scheme, int width,
                            const char* name) {
        return side.add(caption, tag, scheme, width, -1, QLatin1String(name));
    };
    XiButton2 = button(u"Dodaj^L150"_s, 0, csNeoDesert, 90, "XiButton2");
    XiButton1 = button(u"Edytuj^L151"_s, 1, csNeoDesert, 90, "XiButton1");
    XiButton5 = button(u"Klonuj^L152"_s, 2, csNeoSky, 90, "XiButton5");
    XiButton3 = button(u"Usuń^L153"_s, 0, csNeoRose, 90, "XiButton3");
    side.buttons->addSpacing(20);
    XiButton4 = button(u"Wykonaj^L173"_s, 0, csNeoGrass, 110, "XiButton4");
    side.buttons->addStretch();
    XiButton6 = button(u"Drukuj^L100"_s, 0, csNeoSun, 110, "XiButton6");
    // The action value is captured by copy for each button, and editRow turns it into the editor's
    // mode.
    for (auto [b, action] : {std::pair{XiButton2, dvaAdd}, {XiButton1, dvaEdit}, {XiButton5, dvaClone}})
        connect(b, &QPushButton::clicked, this, [this, action] { editRow(action); });
    connect(XiButton3, &QPushButton::clicked, this, &TEV_IC_Form::deleteRow);
    connect(XiButton4, &QPushButton::clicked, this, &TEV_IC_Form::execute);
    connect(XiButton6, &QPushButton::clicked, this, &TEV_IC_Form::printMenu);

    pgc1 = new QTabWidget(side.side);
    pgc1->setObjectName(u"pgc1"_s);
    pgc1->setFixedHeight(230);
    sg1 = new StringGrid;
    sg1->setObjectName(u"sg1"_s);
    sg1->SetColCount(6);
    sg1->SetColWidth(0, 10);
    sg1->SetColWidth(1, 110);
    sg1->SetColWidth(2, 260);
    sg1->SetColWidth(3, 10);
    sg1->SetColWidth(4, 130);
    sg1->SetColWidth(5, 300);
    pgc1->addTab(sg1, slang(327));
    auto* texts = new QWidget;
    texts->setObjectName(u"TabSheet_txt"_s);
    auto* textsLayout = new QHBoxLayout(texts);
    AdvMemo_txt1 = new QPlainTextEdit;
    AdvMemo_txt1->setObjectName(u"AdvMemo_txt1"_s);
    AdvMemo_txt2 = new QPlainTextEdit;
    AdvMemo_txt2->setObjectName(u"AdvMemo_txt2"_s);
    textsLayout->addWidget(LabelledMemo(texts, AdvMemo_txt1, slang(1204)), 1);
    textsLayout->addWidget(LabelledMemo(texts, AdvMemo_txt2, slang(1210)), 1);
    pgc1->addTab(texts, slang(1212));
    auto* confirmPage = new QWidget;
    confirmPage->setObjectName(u"TabSheet_fp"_s);
    auto* confirmLayout = new QVBoxLayout(confirmPage);
    HTMLabel_FP = new HtmlLabel(confirmPage);
    HTMLabel_FP->setObjectName(u"HTMLabel_FP"_s);
    HTMLabel_FP->setWordWrap(true);
    confirmLayout->addWidget(HTMLabel_FP);
    XiButton_FP = KVX->VCL->CreateXIButton(confirmPage, csNeoDesert, 110, -1, 0, 0, alNone,
                                           slangf(u"Potwierdź^L658"_s));
    XiButton_FP->setObjectName(u"XiButton_FP"_s);
    XiButton_FP->setAutoDefault(false);
    confirmLayout->addWidget(XiButton_FP, 0, Qt::AlignLeft);
    confirmLayout->addStretch();
    pgc1->addTab(confirmPage, slang(588));
    side.layout->addWidget(pgc1);
    connect(XiButton_FP, &QPushButton::clicked, this, &TEV_IC_Form::confirm);

    TDM.Q_table = u"EV"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"name DESC"_s;
    icpp.SetColumn(TDM);
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    DV.cfg.button_print_width = 130;
    DV.cfg.use_column_m = false;
    DV.cfg.show_button_barcode = false;
    DV.cfg.lines_count = 1;
    // The window's own buttons act on the list.
    DV.cfg.no_lool_bar = true;
    DV.cfg.useVGrid = true;
    DV.cfg.use_scroll_timer_action = false;
    DV.cfg.memo1 = AdvMemo_txt1;
    DV.cfg.memo1_field = u"txt1"_s;
    DV.cfg.memo2 = AdvMemo_txt2;
    DV.cfg.memo2_field = u"txt2"_s;
    makeList(side.list);
    // sStatus, sZa and sAR are declared as calculated columns and have no counterpart in the
    // list's statement. This callback supplies their values, which drawCell and the side grid then
    // read like stored fields.
    DV.DSA->BindCalcEvent(1, &TEIC_pp::calcfields);
    DV.dbgrid->setOnDrawColumnCell([this](TKXDBGrid&, TXDrawCell& cell) { drawCell(cell); });
    makeFilters([](TKVXC_Filtry& f) { icpp.FiltrSet(f); });
    // The fields of the printout dataset are defined once here. printMenu only empties and refills
    // it, so this has to come before the first printout.
    icpp.setVds(vds);
}

TEV_IC_Form::~TEV_IC_Form() = default;

void TEV_IC_Form::setListSql(fb::DataSet& ds)
{
    TEIC_pp::SetListSql(ds, DV, *fc);
}

// The buttons depend on both the user's rights and the current row, so a change of rights goes
// through the same update as a change of row.
void TEV_IC_Form::applyRights()
{
    keepPage(pgc1);
    ds1_record_update();
}

// True only when the dataset is open and stands on a visible record. The methods below test this
// before they read a field, since an empty or closed list has nothing to read.
bool TEV_IC_Form::currentRow() const
{
    const TKVXC_DSA& dsa = *DV.DSA;
    return dsa.FDS->active() && !dsa.NoVisibleRecord(1);
}

// The row test comes first and short-circuits, so p_status is not read when there is no row.
bool TEV_IC_Form::currentPlanned() const
{
    return currentRow() && DV.DSA->FBNI(1, u"p_status"_s) == PlannedStatus::Planned;
}

// Brings everything that depends on the current row into line with it. afterChange calls it after
// moving the cursor; skipping it would leave EVR, the buttons and the pages describing the row
// before.
void TEV_IC_Form::ds1_record_update()
{
    TKVXC_DSA& dsa = *DV.DSA;
    const bool row = currentRow();
    const bool planned = currentPlanned();
    const bool write = SignedIn() && orvo_set->U.harmonogram_edit;
    // Only a planned inspection can still be changed or carried out.
    XiButton2->setEnabled(write);
    XiButton1->setEnabled(write && planned);
    XiButton5->setEnabled(write && row);
    XiButton3->setEnabled(SignedIn() && orvo_set->U.harmonogram_del && row);
    XiButton4->setEnabled(planned);
    XiButton6->setEnabled(row);
    // Without a row the record is reset as well as the widgets, so no data of a row shown earlier
    // stays in EVR.
    if (!row) {
        Label_name->clear();
        EVR.reset();
        sg1->ClearAll();
        sg1->SetRowCount(0);
        HTMLabel_FP->setMiniHtml(QString());
        XiButton_FP->setEnabled(false);
    } else {
        Label_name->setText(u"("_s + QString::number(dsa.RecNo(1)) + u")  "_s + dsa.FBN(1, u"name"_s));
        // EVR becomes a copy of the list's row. The formal confirmation and the summary printout
        // work from this copy, not from the grid. The id is set separately, straight from the
        // list.
        EVR.DataSetToFO(*dsa.FDS);
        EVR.id = dsa.ID(1);
        const TORVO_EVFHRec& f = EVR.f;
        // For a planned row this queries the index's present objects through m_q; for an executed
        // one it only decodes the results stored in txt3. The grid of an executed inspection
        // therefore does not change when objects are later added to the index.
        icpp.InpekcjaToSG(f.txt3, *sg1, *m_q, f.p_status == PlannedStatus::Planned, f.p_idi);
        HTMLabel_FP->setMiniHtml(EVR.html_info_fp());
        XiButton_FP->setEnabled(EVR.FP_btn_enable());
    }
    DV.MemoRefresh();
    fillSideGrid();
}

// Lists the current row's fields vertically beside the list. The side grid may not exist, in which
// case there is nothing to fill; with no current row it shows its empty state instead of old
// values.
void TEV_IC_Form::fillSideGrid()
{
    StringGrid* grid = DV.vgrid;
    if (!grid) return;
    if (!currentRow()) {
        vgridt.VGridNoData(grid);
        return;
    }
    const TKVXC_DSA& dsa = *DV.DSA;
    vgridt.SVBegin(grid, 100, 150);
    vgridt.Add(u"Status^L259"_s, dsa.FBN(1, u"sStatus"_s));
    vgridt.Add(u"Inspekcja^L442"_s, dsa.FBN(1, u"name"_s), true);
    vgridt.Add(u"dla indexu^L1213"_s, dsa.FBN(1, u"p_index"_s));
    vgridt.Add(u"Data^L22"_s, dsa.FBNDate(1, u"timeA"_s));
    // The blank caption places the time left under the planned date it belongs to.
    vgridt.Add(QString(), dsa.FBN(1, u"sZa"_s));
    vgridt.AddSeparator();
    vgridt.Add(u"Wykonano^L22"_s, dsa.FBNDate(1, u"timeE"_s));
    vgridt.Add(u"Wykonał^L539"_s, dsa.FBN(1, u"po"_s));
    vgridt.AddSeparator();
    vgridt.Add(u"FP"_s, dsa.FBNI(1, u"fp"_s) == 1 ? u"Tak"_s : u"Nie"_s);
    vgridt.Add(u"Data^L22"_s, dsa.FBNDate(1, u"fp_time"_s));
    vgridt.Add(u"Potwierdził^L660"_s, dsa.FBN(1, u"fp_name"_s));
    vgridt.AddSeparator();
    vgridt.Add(u"Auto Repeat"_s, dsa.FBN(1, u"sAR"_s));
    vgridt.SVEnd();
}

void TEV_IC_Form::drawCell(TXDrawCell& cell) const
{
    const fb::DataSet& ds = *DV.DSA->FDS;
    const QString field = cell.Column ? cell.Column->FieldName.toLower() : QString();
    // cell.Row counts displayed rows, while physicalValue wants the stored row, so the number is
    // translated first. A row outside the dataset becomes -1 and gets no status or overdue colour.
    const int row = cell.Row >= 0 && cell.Row < ds.rowCount() ? ds.physicalRow(cell.Row) : -1;
    const auto paint = [&](TColor font, TColor brush) {
        cell.FontColor = ToQColor(font);
        cell.BrushColor = ToQColor(brush);
    };
    if (row >= 0) {
        if (field == u"sstatus") {
            const int s = ds.physicalValue(row, ds.fieldIndex(u"p_status"_s)).toInt();
            // The colour follows the numeric p_status, not the translated text in the cell. The
            // table has four entries, so 0 to 3 pick a colour, and a value such as 7 falls back to
            // white instead of reading past the end.
            paint(clBlack, s >= 0 && s < int(std::size(kStatusColors)) ? kStatusColors[s] : clWhite);
        } else if (field == u"sza") {
            // A minus sign in the text is taken as a planned date that has passed. calcfieldsAt
            // leaves sZa empty for rows that are no longer planned, so those stay black on white.
            const bool overdue = ds.physicalValue(row, ds.fieldIndex(field)).toString().contains(u'-');
            paint(overdue ? clWhite : clBlack, overdue ? kOverdue : clWhite);
        }
    }
    // Painted last so that the selection replaces the status and overdue colours.
    if (cell.Selected)
        paint(cell.Focused ? clWhite : clBlack, cell.Focused ? TColor(0xFF0000) : TColor(0xFFCCCC));
}

// An id of 0 stands for none in both arguments. A save marks the data as changed and reloads on
// the saved row; without one the list is still read again, which shows what others have stored
// meanwhile, but the change flag is left alone.
void TEV_IC_Form::afterChange(int saved, int current, bool keepScroll)
{
    if (saved != 0) {
        orvo_wf->data_change_flag = true;
        ReloadOn(saved, keepScroll);
        return;
    }
    // Nothing saved: the list as stored now, on the row that was current
    // while it is still there.
    ds1_getData(false, 0);
    if (current != 0) DV.DSA->LocateId(1, current);
    ds1_record_update();
}

// Opens the editor for adding, editing or cloning. Only adding works without a current row.
void TEV_IC_Form::editRow(int nr)
{
    const int current = currentRow() ? DV.DSA->ID(1) : 0;
    if (nr != dvaAdd && current == 0) return;
    TEV_IC_Add editor(this);
    editor.idd = current;
    // The list's action numbers must run add, edit, clone without a gap, since the distance from
    // dvaAdd is the mode: 0 adds, 1 edits, 2 clones. With row 12 current, cloning passes idd 12
    // and mode 2.
    editor.mode = nr - dvaAdd;
    editor.buildForm();
    editor.exec();
    // Leaving the editor by any way other than a save passes 0, so the list returns to the row
    // that was current. The scroll position is asked to be kept only for an edit, where the row is
    // already in the list.
    afterChange(editor.Tag == 10 ? editor.idd_out : 0, current, nr == dvaEdit);
}

void TEV_IC_Form::execute()
{
    // The status is tested here too, not only through the button's enabled state. The window
    // itself checks the stored status again when it loads the row and before it saves.
    if (!currentPlanned()) return;
    const int current = DV.DSA->ID(1);
    TEV_IC_Go window(this);
    window.idd = current;
    window.FormBuild();
    window.exec();
    // Nothing is reloaded when the window closes without a save.
    if (window.Tag == 10) afterChange(window.idd_out, current, true);
}

void TEV_IC_Form::deleteRow()
{
    if (!currentRow()) return;
    // A refusal has been told with its reason; the row stays.
    if (DV.DSA->RecordDelete(1, u"name"_s)) {
        ds1_getData(true, 0);
        orvo_wf->data_change_flag = true;
    }
}

void TEV_IC_Form::confirm()
{
    // A result of 0 means nothing was confirmed, and the list is left as it is. Otherwise the
    // confirmed row serves both as the saved and as the current one.
    if (const int saved = TEV_FPEdit::ConfirmCurrent(this, 0, *DV.DSA, EVR)) afterChange(saved, saved, true);
}

// With no current row the status is -1, which matches neither entry, so both are disabled. The
// order of the entries matters: printMenu takes position 0 as the order and position 1 as the
// summary.
QList<TEV_IC_Form::PrintEntry> TEV_IC_Form::PrintMenu() const
{
    const int status = currentRow() ? DV.DSA->FBNI(1, u"p_status"_s) : -1;
    return {{slangf(u"Drukuj zlecenie^L1214"_s), status == PlannedStatus::Planned},
            {slangf(u"Drukuj podusmowanie^L1215"_s), status == PlannedStatus::Finished}};
}

void TEV_IC_Form::printMenu()
{
    TTagPUPTable menu;
    for (const PrintEntry& e : PrintMenu())
        KVX->D->TagPUAdd(menu, e.caption, 44, e.enabled);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    // A dismissed menu gives a number outside 0 and 1. The row is checked again because the menu
    // can also be opened while the list is empty.
    if (chosen < 0 || chosen > 1 || !currentRow() || !EV_PR) return;
    TKVXC_DSA& dsa = *DV.DSA;
    fb::DataSet& ic = *dsa.FDS;
    // The printout reads the list's row by index; the row events wait meanwhile.
    dsa.Disable(1);
    const int row = ic.recNo();
    if (chosen == 0) {
        // The order lists the index's objects as they are now, read from the database at this
        // moment.
        icpp.IndexToVDS(dsa.FBNI(1, u"p_idi"_s), *m_q, vds);
        EV_PR->ic_zlecenie(ic, row, *vds.VDS);
    } else {
        // The summary lists the results stored with the inspection, taken from EVR. It is right
        // only while EVR holds the list's current row, as ds1_record_update leaves it.
        icpp.inspekcjaToVDS(vds, EVR.f.txt3);
        EV_PR->ic_podsumowanie(ic, row, *vds.VDS);
    }
    // Pairs with the Disable above. A return added between the two would leave the row events
    // switched off.
    dsa.Enable(1, false);
}
