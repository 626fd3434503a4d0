/*
 * Builds the register window over pp_karta: the card list, a photo page and a task page beside it,
 * the side grid and the filters. The constructor describes the columns and the list settings
 * first, then calls makeList, and fills the pages after that. A row change refills the side grid
 * and reloads photos and tasks through UpdateDetails, which the list's after-scroll timer and a
 * page change also call. After a photo change, an import or a task edit the list is reloaded on a
 * chosen card id, while deleting a task only rereads the tasks.
 */
#include "meter/uASSET_METER_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/uKVX_VCL.h"
#include "meter/uASSET_METER_Form_Edit.h"
#include "meter/uASSET_METER_Har_Edit.h"
#include "meter/uASSET_METER_Import.h"
#include "registers/ListStatement.h"
#include "registers/RegisterList.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "views/uORVOS_EVV.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

using namespace Qt::Literals::StringLiterals;
using forms::PanelButton;

namespace {

// These numbers tie the filter controls made in addFilters to the conditions in setListSql, so
// both must use the same item for the same column. ItemObject is also the one handed to
// chooseObjectIn.
enum FilterItem { ItemObject = 1, ItemPurpose = 2, ItemDepartment = 3 };

constexpr int kTitlePhrase = 437;
constexpr int kPurposeDictionary = 26;
constexpr int kDepartmentDictionary = 5;
constexpr int kImportIcon = 67;
constexpr int kPrintIcon = 44;
// The task view of the embedded event lists that shows a card's tasks.
constexpr int kCardTasksView = 2;
// fillSideGrid attaches these anchors to its links and sideGridLink compares against them. A link
// with an anchor that sideGridLink does not test does nothing when clicked.
const QString kObjectAnchor = u"OB"_s;
const QString kFileAnchor = u"Z"_s;

} // namespace

TASSET_METER_Form::TASSET_METER_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"meter"_s, slang(kTitlePhrase), parent),
      frxReport2(std::make_unique<TfrxReport>()), frxReport3(std::make_unique<TfrxReport>()),
      ShowReport([](TfrxReport& r) { r.ShowReport(); })
{
    setObjectName(u"TASSET_METER_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);
    for (TfrxReport* r : {frxReport2.get(), frxReport3.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }

    // The order of the addTab calls must follow the Page enum: photos become index 0 (PagePhotos)
    // and tasks index 1 (PageTasks).
    const ListOverMemo sides(PanelR, QString(), 420, 260);
    AdvPageControl1 = sides.pages;
    auto* photos = new QWidget;
    photos->setObjectName(u"TabSheet_foto"_s);
    AdvPageControl1->addTab(photos, slang(356));
    auto* tasks = new QWidget;
    tasks->setObjectName(u"TabSheet_har"_s);
    AdvPageControl1->addTab(tasks, slangf(u"Harmonogram^L510"_s));

    TDM.Q_table = u"pp_karta"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    // The field names must match column names or aliases of SelectSql. For example, "rodzaj",
    // "maszyna" and "wydzial" are texts from joined tables there, while pp_karta itself holds only
    // the ids id_rp, id_m and use_m.
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 60);
    // The marker column that ImportCards resets, so that afterwards it points out the newly added
    // cards.
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 230, 0, 0);
    TDM.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SLPX"_s, 80, 40, 150);
    TDM.AddString(u"rodzaj"_s, u"Przeznaczenie^L800"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLFPX"_s, 250, 0, 0);
    TDM.AddString(u"nr_fab"_s, u"nr fabryczny^L265"_s, u"SLFPX"_s, 150, 0, 0);
    TDM.AddDate(u"data_ok"_s, u"Ostatnia^L806"_s, u"S"_s, 70);
    TDM.AddDate(u"data_nk"_s, u"Następna^L807"_s, u"S"_s, 70);
    TDM.AddString(u"wydzial"_s, u"Wydział^L267"_s, u"SLFPX"_s, 250, 0, 0);

    name_column = u"nazwa"_s;
    useEditor<TASSET_METER_Form_Edit>();
    // The procedure takes the card's tasks with it.
    useRowDelete(u"delete_pp_karta"_s);
    // The dictionary items choose by themselves.
    chooseObjectIn(ItemObject);
    usePrintToolBar();
    DV.cfg.show_button_popup = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.show_button_ID = true;
    DV.cfg.useVGrid = true;
    // Created here and not in buildPhotoPage, because the list settings must already name the memo
    // when makeList runs. buildPhotoPage later only places it in the layout.
    AdvMemo1 = new QPlainTextEdit(photos);
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    AdvMemo1->setReadOnly(true);
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"opis"_s;
    // The details follow the row once it has settled.
    DV.OnDSAAfterScrollTimer = [this] { UpdateDetails(); };
    makeList(sides.list);
    buildPhotoPage(photos);
    buildTaskPage(tasks);

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
    // Connected after keepPage, so a page switch made inside that call does not reach
    // UpdateDetails.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { UpdateDetails(); });
}

// Defined here because the header only forward-declares TfrxReport and TORVOS_EVV, and a
// unique_ptr needs the complete type to delete its object.
TASSET_METER_Form::~TASSET_METER_Form() = default;

// The left joins keep a card in the list even if its object, purpose, department or file is not
// set; those texts are then null. The object text is put together in SQL: name "Pump" and symbol
// "P1" give "Pump [ P1 ]", and a null in either part makes the whole text null. The text ends
// after the joins without a where clause, so that conditions can follow.
QString TASSET_METER_Form::SelectSql(bool withFilePath)
{
    // The two extra columns, ofolder and path, are what sideGridLink reads to open the linked
    // file. The list therefore has to ask for them with true.
    return u"select P.*, S.fraza as Rodzaj , m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as "
           u"maszyna, "
           u"s3.fraza as wydzial, Z.nazwa as lplik, Z.id as lplikid"_s +
           (withFilePath ? u", z.ofolder as ofolder, z.path as path"_s : QString()) +
           u" from pp_karta P\n"
           u" left join maszyny M on M.id = P.id_m\n"
           u" left join kp_dict S on S.id = P.id_rp\n"
           u" left join kp_dict S3 on s3.id = p.use_m\n"
           u" left join Zasoby Z on z.id = p.id_file\n"_s;
}

void TASSET_METER_Form::buildPhotoPage(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    // The array holds the addresses of the two QPointer members, so the loop assigns Foto1 and
    // Foto2 themselves. Index 0 gives Panel_foto1 with column id_foto, index 1 gives Panel_foto2
    // with id_foto2.
    std::array<QPointer<TKVXC_DataViewPhoto>*, 2> views{&Foto1, &Foto2};
    const QString columns[] = {u"id_foto"_s, u"id_foto2"_s};
    for (size_t i = 0; i < views.size(); ++i) {
        // A changed photo reloads the list where it is.
        *views[i] = register_list::PhotoPanel(
            page, u"Panel_foto%1"_s.arg(i + 1), DV.DSA.get(), u"pp_karta"_s, columns[i], 170,
            [this](int changed) { ReloadOn(changed != 0 ? changed : currentRowId(), true); });
        layout->addWidget((*views[i])->panel_baza, 0, Qt::AlignTop);
    }
    // Stretch 1 against 0 for the photo panels: the description takes the width that is left over.
    layout->addWidget(AdvMemo1, 1);
}

void TASSET_METER_Form::buildTaskPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_tasks_buttons = forms::PlainPanel(page, u"Panel_tasks_buttons"_s, alNone);
    Panel_tasks_buttons->setFixedHeight(30);
    layout->addWidget(Panel_tasks_buttons);
    XiButton_task_delete = PanelButton(Panel_tasks_buttons, u"Usuń^L153"_s, TaskDelete, alLeft, csNeoRose);
    XiButton_task_delete->setObjectName(u"XiButton_task_delete"_s);
    XiButton_task_add = PanelButton(Panel_tasks_buttons, u"Dodaj^L150"_s, TaskAdd);
    XiButton_task_add->setObjectName(u"XiButton_task_add"_s);
    XiButton_task_edit = PanelButton(Panel_tasks_buttons, u"Edytuj^L151"_s, TaskEdit);
    XiButton_task_edit->setObjectName(u"XiButton_task_edit"_s);
    // Each button is paired with its TaskButton value, and the click handler captures that value
    // by copy, since this array is gone once the method returns.
    const std::pair<TXiButton*, TaskButton> buttons[] = {
        {XiButton_task_delete, TaskDelete}, {XiButton_task_add, TaskAdd}, {XiButton_task_edit, TaskEdit}};
    for (const auto& [button, tag] : buttons)
        connect(button, &QPushButton::clicked, this, [this, tag] { TaskAction(tag); });
    auto* row = new QHBoxLayout;
    Panel* list = forms::PlainPanel(page, u"Panel_ev_har"_s, alNone);
    row->addWidget(list, 3);
    AdvMemo_task = new QPlainTextEdit(page);
    AdvMemo_task->setObjectName(u"AdvMemo_task"_s);
    row->addWidget(AdvMemo_task, 1);
    layout->addLayout(row, 1);
    // The task list lives in the panel made above, and the memo beside it is bound to the column
    // txt1. GetTasks, TaskAction and printCard all go through this one view.
    viewEVHAR = std::make_unique<TORVOS_EVV>(kCardTasksView, list);
    viewEVHAR->MemoBind(AdvMemo_task, u"txt1"_s);
}

// The purpose and department filters use the same dictionary numbers, 26 and 5, as the fields of
// TASSET_METER_Form_Edit. If one side changes alone, the filter offers entries that the cards do
// not use.
void TASSET_METER_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddMultiFiltrDict(ItemPurpose, kPurposeDictionary, u"Przeznaczenie^L800"_s, true);
    f.AddMultiFiltrDict(ItemDepartment, kDepartmentDictionary, u"Wydział^L267"_s, true);
}

void TASSET_METER_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(SelectSql(true), DV, u"P"_s);
    // In each entry the parameter name must repeat the one after the colon in its condition, as
    // idm does for ":idm". The prefix P is the alias that SelectSql gives to pp_karta.
    s.addFilterConditions(*fc, {{ItemObject, u"and P.id_m= :idm"_s, u"idm"_s},
                                {ItemPurpose, u"and P.id_rp  =:idgr"_s, u"idgr"_s},
                                {ItemDepartment, u"and P.use_m  =:idw"_s, u"idw"_s}});
    s.applyTo(ds);
}

// Needs buildTaskPage to have run, as the button panel is used without a check. The photo panels
// are held by QPointer and are skipped while they are null, which they also become when Qt deletes
// them.
void TASSET_METER_Form::applyRights()
{
    // No right flag guards the cards: whoever is logged in keeps them.
    const bool in = SignedIn();
    DV.login_change(in, in, in, in);
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->login_change_ex(in);
    Panel_tasks_buttons->setEnabled(in);
}

QString TASSET_METER_Form::idSearchTable() const
{
    return u"pp_karta"_s;
}

void TASSET_METER_Form::moreMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Import"_s, kImportIcon, orvo_set->U.isAdmin);
    // Import is the only entry, so index 0 means it was chosen; any other result leaves the list
    // untouched. The entry is given the administrator flag, where the print entries are given
    // true.
    if (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList()) == 0) ImportCards();
}

// Clears the markers, runs the import dialog and moves the list to the last added card. With
// last_id 812 it calls ReloadOn(812, false); with 0, when nothing was added, it stays on the
// current row with true.
void TASSET_METER_Form::ImportCards()
{
    // The added cards come marked: only they may carry a marker then. A
    // refusal has been told to the user with its reason.
    if (!DV.DSA->MarkerReset(1, u"m"_s)) return;
    int added = 0;
    {
        TASSET_METER_Import import(this);
        import.exec();
        added = import.last_id;
    }
    // Without an added card the list still shows the cleared markers.
    ReloadOn(added != 0 ? added : currentRowId(), added == 0);
    UpdateDetails();
}

// The entries must be added in the order of the Printout enum, because the returned index is cast
// straight to it: 0 prints the list, 1 the card. Other results print nothing.
void TASSET_METER_Form::printMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, slangf(u"Wykaz sprzętu^L816"_s), kPrintIcon, true);
    KVX->D->TagPUAdd(menu, slangf(u"Karta miernika^L817"_s), kPrintIcon, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    if (chosen == PrintList || chosen == PrintCard) Print(Printout(chosen));
}

// A move to another row needs both the side grid and the details. ds1_record_update alone
// refreshes only the side grid, leaving photos and tasks as they are.
void TASSET_METER_Form::ds1_scroll()
{
    ds1_record_update();
    UpdateDetails();
}

void TASSET_METER_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

// Shows the current row's values, read by column name from the list's data, so no further query is
// sent here. Once sideGridBegin has returned true, SVEnd has to close the filling.
void TASSET_METER_Form::fillSideGrid()
{
    if (!sideGridBegin(100, 250)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
    const auto date = [&](const char* column) { return dsa.FBNDate(1, QLatin1String(column)); };
    vgridt.Add(u"nazwa^L210"_s, value("nazwa"), true);
    vgridt.Add(u"symbol^L262"_s, value("symbol"));
    vgridt.Add(u"wydział^L267"_s, value("wydzial"));
    vgridt.AddNLink(slangf(u"Obiekt^L220"_s), value("maszyna"), kObjectAnchor);
    vgridt.Add(u"przeznaczenie^L800"_s, value("rodzaj"));
    vgridt.Add(u"nr fabryczny^L265"_s, value("nr_fab"));
    vgridt.Add(u"nr ewidencyjny^L263"_s, value("nr_ewid"));
    vgridt.Add(u"rok produkcji^L274"_s, value("rok"));
    vgridt.Add(u"Data zakupu^L293"_s, date("dzakupu"));
    vgridt.Add(u"Zakres^L801"_s, value("zakres"));
    vgridt.Add(u"jednostka^L802"_s, value("jmiary"));
    vgridt.Add(u"Dokładność^L803"_s, value("dokladnosc"));
    vgridt.Add(u"Warunki śr^L804"_s, value("warunki_s"));
    vgridt.Add(u"Okres legalizacji^L805"_s, value("olegalizacji"));
    vgridt.Add(u"Data ost. kalibracji^L806"_s, date("data_ok"));
    vgridt.Add(u"Data nast. kalibracji^L807"_s, date("data_nk"));
    // Without a linked file the row is left out altogether, so no empty link appears.
    if (const QString file = value("lplik"); !file.isEmpty()) vgridt.AddNLink(u"File"_s, file, kFileAnchor);
    vgridt.SVEnd();
}

void TASSET_METER_Form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    if (anchor == kObjectAnchor) {
        // An id of 0 means that the card has no object, and then there is nothing to show.
        if (const int object = dsa.FBNI(1, u"id_m"_s)) orvo_wf->W.Asset.QInfo(object);
    } else if (anchor == kFileAnchor) {
        ctools->Zasoby_action(dsa.FBN(1, u"path"_s), dsa.FBNI(1, u"ofolder"_s) != 0);
    }
}

// Refreshes both pages whichever one is open, so switching pages does not show the data of an
// earlier card.
void TASSET_METER_Form::UpdateDetails()
{
    for (TKVXC_DataViewPhoto* photo : {Foto1.data(), Foto2.data()})
        if (photo) photo->ViewImage(false, 0);
    GetTasks();
}

int TASSET_METER_Form::GetTasks()
{
    return viewEVHAR->Get_Pomiarowe(currentRowId());
}

// Handles the three task buttons for the current card. Deleting needs a task row and rereads the
// tasks only on success. Adding works with an empty task list, and editing needs a current task.
void TASSET_METER_Form::TaskAction(int tag)
{
    TKVXC_DSA& tasks = viewEVHAR->GetDSA();
    const int card = currentRowId();
    if (card == 0 || !SignedIn()) return;
    if (tag == TaskDelete) {
        // A refusal has been told to the user with its reason.
        if (!tasks.NoRecord(1) && tasks.RecordDelete(1, u"name"_s)) GetTasks();
        return;
    }
    if (tag == TaskEdit && tasks.NoRecord(1)) return;
    int saved = 0;
    {
        const TKVXC_DSA& dsa = *DV.DSA;
        TASSET_METER_Har_Edit editor(this);
        // The tag doubles as the editor's mode, 0 for adding and 1 for editing, so renumbering
        // TaskButton would change what the editor does.
        editor.mode = tag;
        editor.idd = tag == TaskEdit ? tasks.ID(1) : 0;
        editor.meter_id = card;
        editor.meter = dsa.FBN(1, u"nazwa"_s) + u"  "_s + dsa.FBN(1, u"symbol"_s);
        editor.exec();
        // idd_out counts only if the editor ended with Tag 10; otherwise saved stays 0 and no task
        // is looked up below.
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    // The date buttons may have changed the card whatever the editor's end.
    ReloadOn(card, true);
    // The order matters: the reload puts the list back on the card, GetTasks reads the tasks of
    // that current row, and only then can the saved task be found among them.
    GetTasks();
    if (saved != 0) tasks.LocateId(1, saved);
}
