/*
 * Builds and runs the modal editor of one planned order: entering a new one (mode 0), changing a
 * saved one (mode 1) or cloning one (mode 2). The constructor only lays out and binds the fields;
 * activate() fills them on the first show, from defaults or from the record in EVE, and save()
 * checks them, writes them back into that record and stores it. A new or cloned order has no id
 * yet, so its tasks live under a negative temporary id in HEPP until tasksToOrder() hands them
 * over, and done() removes what is left. The chosen subject (object, index, department, line or
 * general) decides which linked fields are open, kept and required. Two flags, no_set and fp1,
 * keep the filling of the window from being taken for the user's choices.
 */
#include "schedule/uEV_Harmonogram_Edit.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_dataView.h"
#include "look/WidgetTag.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "registers/FileField.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;
using namespace TransactionRule;

namespace {

// Pixels. The right column ends at 790 + 160 = 950, which leaves room within the 990 for the
// 26-wide button that beside() puts 4 further on (954 to 980). A wider field or button there needs
// a wider window.
constexpr int kWidth = 990;
constexpr int kFieldX = 140;
constexpr int kFieldWidth = 300;
constexpr int kRightX = 790;
constexpr int kRightWidth = 160;
constexpr int kRow = 26;
constexpr int kTop = 50;

// Dictionaries of the linked fields.
constexpr int kNameDictionary = 3;
constexpr int kDepartmentDictionary = 5;
constexpr int kLineDictionary = 7;
constexpr int kIndexDictionary = 8;

// Radio items of the subject.
enum SubjectItem { ObjectItem, IndexItem, DepartmentItem, LineItem, GeneralItem };

QString radioItem(const QString& colour, const QString& text)
{
    return u"<b><FONT size=\"11\" color=\""_s + colour + u"\">"_s + text + u"</b></font>"_s;
}

// Makes a titled box with an empty radio group in it and hands the group back through rg; Qt's
// parent chain owns both. The height follows the number of items, so items must match the list
// given to setItems() afterwards: 5 items give 30 + 5 * 26 = 160, 4 items give 134.
QGroupBox* radioBox(QWidget* parent, const char* name, const QString& title, HtmlRadioGroup*& rg, int x,
                    int y, int items)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    rg = new HtmlRadioGroup(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(rg);
    box->setGeometry(x, y, 160, 30 + items * 26);
    return box;
}

} // namespace

// Subject codes of the record by radio position. The order has to stay that of SubjectItem and of
// the captions given to rg2, since save() indexes this array with the radio's item index.
const int TEV_Harmonogram_Edit::SubjectOf[5] = {PlannedSubject::Object, PlannedSubject::Index,
                                                PlannedSubject::Department, PlannedSubject::Line,
                                                PlannedSubject::General};

// The reverse of SubjectOf, by a search through it. A code that is not in the array falls back to
// the object item, so a record always selects some subject.
int TEV_Harmonogram_Edit::SubjectIndex(int p_podmiot)
{
    for (int i = 0; i < int(std::size(SubjectOf)); ++i)
        if (SubjectOf[i] == p_podmiot) return i;
    return ObjectItem;
}

// Builds the window without reading mode or idd; what depends on them waits for activate(). The
// order inside matters: EDB comes first because its query already serves the generator, and the
// analysis panels and sg1 must exist before the views and the change log are attached to them.
TEV_Harmonogram_Edit::TEV_Harmonogram_Edit(QWidget* parent)
    : RowWindow(parent), EVE(std::make_unique<TORVO_EV_AR>()), HEPP(std::make_unique<TEV_Harmonogram_PP>()),
      CPDV(std::make_unique<TKVXC_DataViewSimple>()), HRDV(std::make_unique<TKVXC_DataViewSimple>()),
      HRZZDV(std::make_unique<TKVXC_DataViewSimple>()), HRPPDV(std::make_unique<TKVXC_DataViewSimple>())
{
    setObjectName(u"TEV_Harmonogram_Edit"_s);
    setModal(true);
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    // The temporary task list: negative, so never an order's id, and unique
    // across workstations, so that two editors never touch each other's tasks.
    const int next = myFib->GetGenerator(*EDB->Q, u"GEN_EV_DP_TEMP"_s, 1);
    // Ends the transaction the generator call may have left open, so that the window does not hold
    // one while the user is typing.
    if (EDB->Q->transaction()->active()) EDB->Q->transaction()->commit();
    // A generator value of 17 gives the list id -17. Zero or less gives 0, meaning no list:
    // activate() then refuses a new or cloned order, and done() has nothing to remove.
    HEPP->cp_temp_id = next > 0 ? -qint64(next) : 0;

    Panel_head = HeadPanel(this, kWidth);

    FieldColumn column{this, kFieldX, kTop, kRow, kFieldWidth};
    MultiEdit_nazwa = column.add("MultiEdit_nazwa");
    const ObjectRow object = column.addObject();
    std::tie(MultiEdit_maszyna, XiButton_info, XiButton_ot) =
        std::tuple{object.field, object.info, object.ot};
    MultiEdit_index = column.add("MultiEdit_index");
    MultiEdit_wydzial = column.add("MultiEdit_wydzial");
    MultiEdit_linia = column.add("MultiEdit_linia");
    // Narrower than the column to make room for the clear button: 270 + a gap of 4 + 26 is the
    // full 300. The file field below is laid out the same way.
    MultiEdit_pracownik = column.add("MultiEdit_pracownik", 270);
    XiButton_po_clear =
        SmallButton(this, "XiButton_po_clear", u"X"_s, kFieldX + 274, MultiEdit_pracownik->y(), 26);
    MultiEdit_file = column.add("MultiEdit_file", 270);
    XiButton_file_clear =
        SmallButton(this, "XiButton_file_clear", u"X"_s, kFieldX + 274, MultiEdit_file->y(), 26);
    MultiEdit_FZ = column.add("MultiEdit_FZ", 80);
    MultiEdit_FZName = Field(this, "MultiEdit_FZName", kFieldX + 86, MultiEdit_FZ->y(), 190);
    Label_bf = new QLabel(u"BF"_s, this);
    Label_bf->setObjectName(u"Label_bf"_s);
    Label_bf->move(kFieldX + 282, MultiEdit_FZ->y() + 2);

    // The items must stand in the order of SubjectItem, because the item index is compared with
    // that enum throughout.
    radioBox(this, "GroupBox_podmiot", slang(493), rg2, 450, kTop - 6, 5);
    rg2->setItems({radioItem(u"clblack"_s, slang(220)), radioItem(u"clblue"_s, slang(307) + u' '),
                   radioItem(u"clblue"_s, slang(267)), radioItem(u"clblue"_s, slang(309)),
                   radioItem(u"clgreen"_s, slang(495))});
    // Starts at 50 + 166 = 216, clear of the subject box, which runs from 44 to 204. Adding a
    // subject makes that box 26 taller and would run it into this one.
    QGroupBox* statusBox = radioBox(this, "GroupBox_status", slang(259), rg1, 450, kTop + 166, 4);
    // The item index is stored as the order's status as it is, so the captions must keep the order
    // of the PlannedStatus values.
    rg1->setItems({radioItem(u"clfuchsia"_s, slang(600)), radioItem(u"clblue"_s, slang(601)),
                   radioItem(u"clgreen"_s, slang(602)), radioItem(u"clred"_s, slang(603))});

    FieldColumn rightColumn{this, kRightX, kTop, kRow, kRightWidth};
    // Adds the next field of the right column and sets its type in one step. The order of the
    // calls below is the order on the screen.
    const auto right = [&](const char* name, TMultiEditTyp typ, int width = 0) {
        TMultiEdit* me = rightColumn.add(name, width);
        me->changemode(typ);
        return me;
    };
    // Puts a small button right of a field. It reads the field's geometry, so the field has to be
    // placed before the call.
    const auto beside = [this](TMultiEdit* me, const char* name, const QString& caption) {
        return SmallButton(this, name, caption, me->x() + me->width() + 4, me->y(), 26);
    };
    MultiEdit_timeA = right("MultiEdit_timeA", meDateTime);
    MultiEdit_timeB = right("MultiEdit_timeB", meDateTime);
    XiButton_TA = beside(MultiEdit_timeB, "XiButton_TA", u"<"_s);
    MultiEdit_timeE = right("MultiEdit_timeE", meDateTime);
    XiButton_TB = beside(MultiEdit_timeE, "XiButton_TB", u"<"_s);
    MultiEdit_priorytet = right("MultiEdit_priorytet", meStringList, 120);
    // The position in this list is the priority stored in the record (0 to 2). Another entry also
    // needs the upper bound in fillFrom() raised.
    MultiEdit_priorytet->setvlist({slang(750), slang(751), slang(752)});
    MultiEdit_pcp = right("MultiEdit_pcp", meFloat, 100);
    XiButton_pcp = beside(MultiEdit_pcp, "XiButton_pcp", u".."_s);
    MultiEdit_scp = right("MultiEdit_scp", meFloat, 100);
    XiButton_scp = beside(MultiEdit_scp, "XiButton_scp", u".."_s);
    MultiEdit_scpr = right("MultiEdit_scpr", meFloat, 100);
    XiButton_scpr = beside(MultiEdit_scpr, "XiButton_scpr", u".."_s);
    MultiEdit_koszt = right("MultiEdit_koszt", meFloat, 100);
    MultiEdit_wz = right("MultiEdit_wz", meBool, 80);

    // The counter threshold across the window, under the subject and status.
    const int y = std::max(rightColumn.y, statusBox->geometry().bottom() + 6);
    // This row shares the y worked out from the lower of the right column and the status box, so
    // that it clears both however many rows or items they get. The tabs, the buttons and the
    // window's height are in turn measured from it.
    MultiEdit_cm = Field(this, "MultiEdit_cm", 260, y, 80);
    MultiEdit_cm->changemode(meBool);
    MultiEdit_count = Field(this, "MultiEdit_count", 400, y, 100);
    MultiEdit_count->changemode(meInteger);
    XiButton_plus = beside(MultiEdit_count, "XiButton_plus", u"+"_s);
    Panel6 = new Panel(this);
    Panel6->setObjectName(u"Panel6"_s);
    Panel6->setGeometry(XiButton_plus->geometry().right() + 14, y, 300, TMultiEdit::FieldHeight);

    AdvPageControl2 = new QTabWidget(this);
    AdvPageControl2->setObjectName(u"AdvPageControl2"_s);
    AdvPageControl2->setGeometry(10, y + kRow + 4, kWidth - 20, 272);
    auto* tasks = new QWidget;
    tasks->setObjectName(u"TabSheet_cp"_s);
    buildTaskPage(tasks);
    AdvPageControl2->addTab(tasks, slang(632));
    AdvMemo1 = Memo(true, "AdvMemo1");
    AdvPageControl2->addTab(AdvMemo1, slang(631));
    AdvMemo2 = Memo(true, "AdvMemo2");
    AdvPageControl2->addTab(AdvMemo2, slang(676));
    PageControl_analysis = new QTabWidget;
    PageControl_analysis->setObjectName(u"PageControl_analysis"_s);
    // Adds one page to the analysis tabs, a heading over a stretching panel, and returns the empty
    // panel for a view to be created in.
    const auto analysisPage = [this](const char* name, int title, int header) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(new QLabel(slang(header)));
        auto* panel = new Panel;
        panel->setObjectName(QLatin1String(name));
        layout->addWidget(panel, 1);
        PageControl_analysis->addTab(page, slang(title));
        return panel;
    };
    Panel_har = analysisPage("Panel_har", 620, 623);
    Panel_zz = analysisPage("Panel_zz", 621, 624);
    Panel_pp = analysisPage("Panel_pp", 622, 625);
    sg1 = new StringGrid;
    sg1->setObjectName(u"sg1"_s);
    PageControl_analysis->addTab(sg1, slang(573));
    AdvPageControl2->addTab(PageControl_analysis, slang(408));

    const int by = AdvPageControl2->geometry().bottom() + 10;
    XiButton_proc = SmallButton(this, "XiButton_proc", QString(), 10, by, 110);
    const SaveButtons closing = SaveIssueCancelButtons(this, kWidth, by);
    std::tie(XiButton_ok, XiButton_ok_rc, XiButton_cancel) =
        std::tuple{closing.ok, closing.okIssue, closing.cancel};
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_ok_rc->setObjectName(u"XiButton_ok_rc"_s);
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    setFixedSize(kWidth, by + XiButton_ok->height() + 10);

    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_maszyna, u"Obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_index, u"Index^L307"_s, QString());
    EDB->LabelForME(MultiEdit_wydzial, u"Wydział^L267"_s, QString());
    EDB->LabelForME(MultiEdit_linia, u"Linia^L309"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"Odpowiedzialny^L578"_s, QString());
    EDB->LabelForME(MultiEdit_file, u"Plik w zasobach^L892"_s, QString());
    EDB->LabelForME(MultiEdit_FZ, u"Firma zewnętrzna^L585"_s, QString());
    EDB->LabelForME(MultiEdit_timeA, u"Data planowana^L606"_s, QString());
    EDB->LabelForME(MultiEdit_timeB, u"Data rozpoczęcia^L607"_s, QString());
    EDB->LabelForME(MultiEdit_timeE, u"Data zakończenia^L608"_s, QString());
    EDB->LabelForME(MultiEdit_priorytet, u"Priorytet^L561"_s, QString());
    EDB->LabelForME(MultiEdit_pcp, u"Przewidywany czas  (h)^L678"_s, QString());
    EDB->LabelForME(MultiEdit_scp, u"Szacowany czas przestoju^L642"_s, QString());
    EDB->LabelForME(MultiEdit_scpr, u"Szacowany czas pracy^L641"_s, QString());
    EDB->LabelForME(MultiEdit_koszt, u"Szacowany koszt^L640"_s, QString());
    EDB->LabelForME(MultiEdit_wz, u"Wymaga zatrzymania^L749"_s, QString());
    EDB->LabelForME(MultiEdit_cm, u"Sygnalizuj przekroczenie stanu licznika^L677"_s, QString());
    EDB->LabelForME(MultiEdit_count, u"Licznik"_s, QString());

    EVL = std::make_unique<TORVOS_EVVLog>(sg1);
    HEPP->view_har_create(*HRDV, HRDO, Panel_har);
    HEPP->view_har_zz_create(*HRZZDV, HRZZDO, Panel_zz);
    HEPP->view_har_pp_create(*HRPPDV, HRPPDO, Panel_pp);
    orvo_wf->W.BindProcedura(XiButton_proc, 6);

    // Choosing another object runs afterObject(), which brings the lists and the counter in line
    // with it.
    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { afterObject(); });
    KVX->DIC->ToMultiEditBind(quint8(kNameDictionary), MultiEdit_nazwa);
    for (TMultiEdit* me : {MultiEdit_index, MultiEdit_wydzial, MultiEdit_linia})
        me->changeronly(true);
    KVX->DIC->ToMultiEditBind(quint8(kIndexDictionary), MultiEdit_index);
    KVX->DIC->ToMultiEditBind(quint8(kDepartmentDictionary), MultiEdit_wydzial);
    KVX->DIC->ToMultiEditBind(quint8(kLineDictionary), MultiEdit_linia);
    // Clears the text and the linked id together; save() takes the id from the tag, and 0 there
    // means that nobody is responsible.
    connect(XiButton_po_clear, &QPushButton::clicked, this,
            [this] { ShowLinked(MultiEdit_pracownik, {}, 0); });
    BindFile(MultiEdit_file, XiButton_file_clear);
    BindFirm({MultiEdit_FZ, MultiEdit_FZName, Label_bf});

    connect(rg2, &HtmlRadioGroup::chosen, this, &TEV_Harmonogram_Edit::subjectChosen);
    connect(rg1, &HtmlRadioGroup::chosen, this, &TEV_Harmonogram_Edit::st_change);
    // Copies the planned time into the start; the button below copies the start into the end in
    // the same way, so an order done on plan needs no typing.
    connect(XiButton_TA, &QPushButton::clicked, this,
            [this] { MultiEdit_timeB->writedatetime(MultiEdit_timeA->vDateTime()); });
    connect(XiButton_TB, &QPushButton::clicked, this,
            [this] { MultiEdit_timeE->writedatetime(MultiEdit_timeB->vDateTime()); });
    // The neighbouring orders are looked up around the planned date, so they are read again when
    // it is changed here.
    connect(MultiEdit_timeA, &TMultiEdit::OnButtonClick, this, &TEV_Harmonogram_Edit::reloadNearOrders);
    for (const auto& [button, me] :
         {std::pair{XiButton_pcp, MultiEdit_pcp}, std::pair{XiButton_scp, MultiEdit_scp},
          std::pair{XiButton_scpr, MultiEdit_scpr}})
        connect(button, &QPushButton::clicked, this, [me] {
            // The field holds hours and the dialog works in seconds: 1.5 h goes in as 5400 and
            // comes back as 5400 / 3600 = 1.5. A result of 0 leaves the field as it was, so a
            // duration cannot be set to zero through this button.
            const int seconds = KVX->D->DGMToSec(slang(1590), qRound(me->vFloat() * 3600));
            if (seconds != 0) me->writevfloat(seconds / 3600.0);
        });
    connect(XiButton_plus, &QPushButton::clicked, this, [this] {
        // A cancelled calculator gives 0: the threshold is the reading itself.
        const double added = KVX->D->MiniCalc(slang(681), 0);
        // What the user enters is the distance from the current reading: with a reading of 1200
        // and 250 entered the threshold becomes 1450. The reading is the one CountTest() last
        // stored in counter.
        MultiEdit_count->writevint(qRound(added) + counter);
    });
    // The argument tells save() which button was pressed: 1 also leaves the order's data for a
    // parts issue to follow, 10 only saves. Tag, which the caller can read afterwards, is 10 after
    // either and 0 after a cancel.
    connect(XiButton_ok, &QPushButton::clicked, this, [this] { save(10); });
    connect(XiButton_ok_rc, &QPushButton::clicked, this, [this] { save(1); });
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    BindResponsible(MultiEdit_pracownik);
    // Asked only after BindResponsible() has set up the field: the clear button is shown just when
    // the field has its own button.
    XiButton_po_clear->setVisible(MultiEdit_pracownik->MeButton());
}

TEV_Harmonogram_Edit::~TEV_Harmonogram_Edit() = default;

// Fills the window on its first show only. Later show events, such as a return from being
// minimised, must not run activate() again, since it would overwrite what the user has entered.
// The caller has to set mode and idd before that first show.
void TEV_Harmonogram_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(first, false)) activate();
}

// Both accept() and reject() end here, so the temporary list is removed whichever way the window
// is closed. save() therefore has to call tasksToOrder() before accept(); the other way round the
// tasks would be gone before they were handed over.
void TEV_Harmonogram_Edit::done(int r)
{
    // Whatever is left of the temporary task list goes with the window: after
    // a new order it has moved, after a clone these are the copies.
    if (HEPP->cp_temp_id != 0) HEPP->cp_temp_remove(*EDB->Q);
    QDialog::done(r);
}

// Brings the window to its starting state for the mode. The task list id has to be settled before
// loadTasks(), the fields filled before the lists that depend on object and date are read, and
// no_set lowered only after that. An early return leaves no_set up, and the window is closing
// then.
void TEV_Harmonogram_Edit::activate()
{
    AdvPageControl2->setCurrentIndex(0);
    TsForm::EditHeader(this, Panel_head, quint8(mode), slang(507), slang(507), slang(513),
                       ModePicture(EventKind::PlannedOrder));
    // The window is already on screen by now, and Qt keeps a child hidden when it is added to a
    // visible parent until it is shown explicitly.
    for (QWidget* w : Panel_head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    // A new or cloned order keeps its tasks on its own temporary list until it
    // is saved; without one they would land among another editor's.
    if (mode != 1 && HEPP->cp_temp_id == 0) {
        CloseSaying(this, u"Zlecenia nie można teraz utworzyć: baza danych nie wydała numeru jego listy "
                          u"zadań."_s);
        return;
    }
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    // The task page works on the temporary list by default; a saved order replaces this with its
    // own id below, once its record has been loaded.
    HEPP->id_coev = int(HEPP->cp_temp_id);
    if (mode == 0) {
        rg1->setItemIndex(PlannedStatus::Planned);
        rg2->setItemIndex(ObjectItem);
        old_podmiot = ObjectItem;
        MultiEdit_timeA->writedatetime(TDateTime::now());
        ShowUser(MultiEdit_pracownik, KVX->USR->CU.id);
        MultiEdit_wz->writevbool(true);
        MultiEdit_cm->writevbool(false);
        MultiEdit_FZ->writevbool(false);
        MultiEdit_pcp->writevfloat(8);
        MultiEdit_priorytet->SetIDSList(0);
        MultiEdit_FZName->write_enabled2(false);
        Label_bf->hide();
        ev.f.pr_dodal_id = KVX->USR->CU.id;
    } else {
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        if (mode == 1) HEPP->id_coev = idd;
        // While fp1 is up, subjectChosen() ignores the radio, so filling it neither asks the user
        // about a change of subject nor clears fields.
        fp1 = true;
        fillFrom(ev.f);
        fp1 = false;
        old_status = ev.f.p_status;
        if (mode == 2) {
            // Kept for validation(), which refuses a clone on the same date for the same object.
            old_date = ev.f.timeA;
            old_m_id = ev.f.maszyna_id;
            // A clone starts as a plan: no start, no end, status planned, estimates of downtime,
            // work and cost at zero. The planned date, the expected hours and the descriptions
            // stay as in the source.
            MultiEdit_timeB->writedatetime(TDateTime());
            MultiEdit_timeE->writedatetime(TDateTime());
            rg1->setItemIndex(PlannedStatus::Planned);
            // Copies the source's tasks under the temporary id, so that editing them here does not
            // touch the source order.
            if (HEPP->cp_temp_id != 0) HEPP->cp_temp_load(*EDB->Q, *EDB->Q2, idd);
            for (TMultiEdit* me : {MultiEdit_scp, MultiEdit_scpr, MultiEdit_koszt})
                me->writevfloat(0);
        }
    }
    loadTasks();
    ev.ToF2();
    EnableInfo(XiButton_info, GetTag(MultiEdit_maszyna));
    // Only a saved order has a change log of its own; a new one or a clone leaves the grid empty.
    if (mode == 1) EVL->GetData(idd);
    afterObject();
    reloadNearOrders();
    // Lowered before rg2Click(), which otherwise would only enable fields and would not mark the
    // required ones. From here on a click on the subject counts as the user's.
    no_set = false;
    rg2Click();
    st_change();
}

// Copies the record into the fields. save() is the way back, so a field added here needs its line
// there too.
void TEV_Harmonogram_Edit::fillFrom(const TORVO_EVFHRec& f)
{
    MultiEdit_nazwa->writevstring(f.nazwa);
    const int subject = SubjectIndex(f.p_podmiot);
    rg2->setItemIndex(subject);
    old_podmiot = subject;
    ShowLinked(MultiEdit_maszyna, f.maszyna_str, f.maszyna_id);
    ShowLinked(subject == IndexItem ? MultiEdit_index : MultiEdit_linia, f.p_index_str, f.p_idi);
    ShowLinked(MultiEdit_wydzial, f.p_wydzial_str, f.p_idw);
    // A status outside the four items is pulled to the nearest one, so 7 selects the last. The
    // priority below is held to 0 to 2 in the same way.
    rg1->setItemIndex(qBound(0, f.p_status, 3));
    MultiEdit_timeA->writedatetime(f.timeA);
    MultiEdit_timeB->writedatetime(f.timeB);
    MultiEdit_timeE->writedatetime(f.timeE);
    ShowLinked(MultiEdit_pracownik, f.pr_odpow_str, f.pr_odpow_id);
    MultiEdit_priorytet->SetIDSList(qBound(0, f.p_prior, 2));
    MultiEdit_pcp->writevfloat(f.hsusp);
    MultiEdit_scp->writevfloat(f.hdown);
    MultiEdit_scpr->writevfloat(f.hwork);
    MultiEdit_koszt->writevfloat(f.koszt);
    MultiEdit_wz->writevbool(f.p_wz);
    FirmFromRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, f);
    MultiEdit_cm->writevbool(f.p_cm);
    MultiEdit_count->writevint(f.p_count);
    ShowLinked(MultiEdit_file, f.file_str, f.file_id);
    AdvMemo1->setPlainText(f.txt1);
    AdvMemo2->setPlainText(f.txt2);
}

// Refreshes what hangs on the chosen object: its info and module buttons, the two lists of its
// orders and the counter. An id of 0 (no object) is passed on as well, so that the lists do not go
// on showing the previous object. The module button also needs its window to be registered.
void TEV_Harmonogram_Edit::afterObject()
{
    const int idm = GetTag(MultiEdit_maszyna);
    EnableInfo(XiButton_info, idm);
    XiButton_ot->setEnabled(idm != 0 && orvo_wf->W.windows.Registered(ModuleWindow::TASSET_AT));
    HEPP->view_har_pp_getData(*HRPPDV, HRPPDO, idm);
    HEPP->view_har_getData(*HRDV, HRDO, idm, TDateTime::now());
    CountTest();
}

// Reads again the lists that depend on the planned date: orders around it in general, and those of
// the object only when one is chosen.
void TEV_Harmonogram_Edit::reloadNearOrders()
{
    HEPP->view_har_zz_getData(*HRZZDV, HRZZDO, MultiEdit_timeA->vDateTime());
    const int idm = GetTag(MultiEdit_maszyna);
    if (idm != 0) HEPP->view_har_getData(*HRDV, HRDO, idm, MultiEdit_timeA->vDateTime());
}

// Takes the user's choice of a subject. A choice made while the window is being filled, or one
// equal to the current subject, is ignored; the latter also covers the radio being put back after
// a refusal.
void TEV_Harmonogram_Edit::subjectChosen(int i)
{
    if (no_set || fp1 || i == old_podmiot) return;
    // The subject of a saved order changes only when the user means it: the
    // fields of the old subject are cleared by the change.
    if (mode != 0 && !KVX->D->YesNo(slang(682), false)) {
        rg2->setItemIndex(old_podmiot);
        return;
    }
    old_podmiot = i;
    rg2Click();
}

// Fits the fields to the subject: opens the field of the chosen one and, once no_set is down,
// empties and releases the others. The counter controls and the task import work for an object
// only.
void TEV_Harmonogram_Edit::rg2Click()
{
    const int subject = rg2->itemIndex();
    MultiEdit_maszyna->setEnabled(subject == ObjectItem);
    MultiEdit_index->setEnabled(subject == IndexItem);
    MultiEdit_wydzial->setEnabled(subject == DepartmentItem);
    MultiEdit_linia->setEnabled(subject == LineItem);
    const bool object = subject == ObjectItem;
    for (QWidget* w : {static_cast<QWidget*>(XiButton_cp_import), static_cast<QWidget*>(XiButton_plus),
                       static_cast<QWidget*>(MultiEdit_cm), static_cast<QWidget*>(MultiEdit_count),
                       static_cast<QWidget*>(Panel6)})
        w->setEnabled(object);
    MultiEdit_nazwa->changebvisible(subject != GeneralItem);
    if (!no_set) {
        // What belongs to another subject goes, and the fields of this one are required.
        const bool keep[] = {object, subject == IndexItem, subject == DepartmentItem || subject == LineItem,
                             subject == LineItem};
        TMultiEdit* fields[] = {MultiEdit_maszyna, MultiEdit_index, MultiEdit_wydzial, MultiEdit_linia};
        for (int i = 0; i < 4; ++i) {
            if (!keep[i]) ShowLinked(fields[i], QString(), 0);
            fields[i]->write_dbi_notnull(keep[i]);
        }
        // The object may just have been cleared, so its lists and buttons have to follow.
        afterObject();
    }
    CountTest();
}

// Opens the dates the status allows: the start once the order is past planned, the end only when
// it is finished or cancelled. It does not clear anything, so dates already entered stay in their
// fields.
void TEV_Harmonogram_Edit::st_change()
{
    const int status = rg1->itemIndex();
    const bool started = status > PlannedStatus::Planned;
    const bool ended = status == PlannedStatus::Finished || status == PlannedStatus::Cancelled;
    MultiEdit_timeB->setEnabled(started);
    XiButton_TA->setEnabled(started);
    MultiEdit_timeE->setEnabled(ended);
    XiButton_TB->setEnabled(ended);
}

// Reads the object's counter and decides whether a threshold can be set on it. Mode 0 means no
// usable counter, and every doubtful case ends there: another subject, no object, no such row, an
// object without a type (the left join gives null, read as 0) or a failed read.
void TEV_Harmonogram_Edit::CountTest()
{
    const int idm = GetTag(MultiEdit_maszyna);
    int cmode = 0;
    int reading = 0;
    if (rg2->itemIndex() == ObjectItem && idm != 0) {
        fb::Query& q = *EDB->Q;
        const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                      u"select m.counter, MT1.cmode as mode from maszyny M \n"
                                      u"left join  maszyna_typ MT1 on mt1.id = M.id_t  where m.id= :mid"_s,
                                      {idm}, [&] {
                                          if (q.eof()) return;
                                          reading = qRound(q.value(0).toDouble());
                                          cmode = q.value(1).toInt();
                                      });
        // Closes the read transaction, if one is still open, before the result is used.
        if (q.transaction()->active()) q.transaction()->commit();
        if (!r.ok()) cmode = reading = 0;
    }
    if (cmode == 0) {
        Panel6->setCaption(u" Licznik nie może być użyty"_s);
        SetTag(Panel6, 0);
        return;
    }
    // Modes 1 to 3 have names in the dictionary at 201 to 203, so mode 2 takes 202. Any other
    // non-zero mode shows the reading without a name, and the counter still counts as usable.
    const QString name = cmode >= 1 && cmode <= 3 ? slang(200 + cmode) : QString();
    Panel6->setCaption(u" "_s + name + u" ("_s + QString::number(reading) + u")"_s);
    SetTag(Panel6, 1);
    // The base the plus button adds to, rounded to a whole number: a reading of 1234.6 is kept as
    // 1235.
    counter = reading;
}

// Collects the complaints as HTML lines, each ended by a break; an empty result means the order
// may be saved. It changes nothing, and save() passes the text to EDB to be shown.
QString TEV_Harmonogram_Edit::validation() const
{
    QString lines;
    const auto add = [&lines](const QString& line) { lines += line + u"<br>"_s; };
    const int subject = rg2->itemIndex();
    // One row per field a subject needs; a line needs two, its department and itself. The general
    // subject has no row and passes with the name alone.
    const struct {
        int item;
        TMultiEdit* field;
        const char16_t* missing;
    } required[] = {{ObjectItem, MultiEdit_maszyna, u"pole obiekt jest wymagane"},
                    {IndexItem, MultiEdit_index, u"pole index jest wymagane"},
                    {DepartmentItem, MultiEdit_wydzial, u"pole wydział jest wymagane"},
                    {LineItem, MultiEdit_wydzial, u"pole wydział jest wymagane"},
                    {LineItem, MultiEdit_linia, u"pole linia jest wymagane"}};
    for (const auto& r : required)
        if (r.item == subject && GetTag(r.field) == 0) add(QString::fromUtf16(r.missing));
    if (MultiEdit_nazwa->vString().trimmed().isEmpty()) add(u"pole nazwa jest wymagane"_s);
    // A clone for the same object must get another date. With the source on object 5, the same
    // date is refused for object 5 but accepted for object 6; for any other subject an unchanged
    // date is refused outright.
    if (mode == 2 && MultiEdit_timeA->vDateTime().toQDateTime() == old_date.toQDateTime()) {
        if (subject != ObjectItem)
            add(u"Nowa data jest taka sama jak data klonowanego rekordu"_s);
        else if (GetTag(MultiEdit_maszyna) == old_m_id)
            add(u"Nowa data jest taka sama jak data klonowanego rekordu i wybrana maszyna jest taka sama jak "
                u"maszyna klonowanego rekordu"_s);
    }
    if (!MultiEdit_timeE->vDateTime().isNull() && MultiEdit_timeB->vDateTime().isNull())
        add(u"brak daty rozpoczęcia"_s);
    return lines;
}

// Writes the fields into the record and stores it. A failed check or a refused write returns with
// the window open and the entries and temporary tasks intact, so the user can correct and try
// again.
void TEV_Harmonogram_Edit::save(int tag)
{
    EDB->ValidationReset();
    EDB->validation_str = validation();
    if (EDB->ValidationTest()) return;

    TORVO_EV_AR& ev = *EVE;
    TORVO_EVFHRec& f = ev.f;
    // With no item selected the index would be negative; it is taken as the first item, which also
    // keeps the index into SubjectOf within range.
    const int status = qMax(rg1->itemIndex(), 0);
    const int subject = qMax(rg2->itemIndex(), 0);
    const int idm = GetTag(MultiEdit_maszyna);
    f.mode = EventKind::PlannedOrder;
    f.ok = status == PlannedStatus::Finished;
    f.p_status = status;
    f.p_podmiot = SubjectOf[subject];
    f.maszyna_id = idm;
    // The field chosen here fills the shared id and text, by the same test as in fillFrom(). Under
    // the object, department and general subjects rg2Click() has emptied the line field, so an
    // empty id is stored.
    TMultiEdit* group = subject == IndexItem ? MultiEdit_index : MultiEdit_linia;
    f.p_index_str = group->vString();
    f.p_idi = GetTag(group);
    f.p_wydzial_str = MultiEdit_wydzial->vString();
    f.p_idw = GetTag(MultiEdit_wydzial);
    if (mode == 0) f.pr_dodal_id = KVX->USR->CU.id;
    f.pr_odpow_id = GetTag(MultiEdit_pracownik);
    f.pr_odpow_str = MultiEdit_pracownik->vString();
    f.timeA = MultiEdit_timeA->vDateTime();
    f.timeB = MultiEdit_timeB->vDateTime();
    f.timeE = MultiEdit_timeE->vDateTime();
    f.p_prior = MultiEdit_priorytet->flistid;
    f.hdown = MultiEdit_scp->vFloat();
    f.hwork = MultiEdit_scpr->vFloat();
    f.hsusp = MultiEdit_pcp->vFloat();
    f.koszt = MultiEdit_koszt->vFloat();
    f.p_wz = MultiEdit_wz->vBool();
    f.nazwa = MultiEdit_nazwa->vString();
    FirmToRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, f);
    f.p_cm = MultiEdit_cm->vBool();
    f.p_count = MultiEdit_count->vInt();
    // Work begun: the reading the counter threshold is measured from.
    if (status != PlannedStatus::Planned)
        f.count = idm != 0 ? myFib->GetFloat(*EDB->Q, idm, u"maszyny"_s, u"counter"_s) : 0;
    f.txt1 = AdvMemo1->toPlainText();
    f.txt2 = AdvMemo2->toPlainText();
    f.file_id = GetTag(MultiEdit_file);
    // Only a finished order counts as closed here; a cancelled one has f.ok false and keeps the
    // open order's place.
    f.gorder = f.ok ? EventOrder::PlannedClosed : EventOrder::PlannedOpen;
    if (Refused(ev.InsertUpdateFO(*EDB->Q, idd, mode, EventKind::PlannedOrder, -1))) return;
    // Known only after the write: a new or cloned order gets its id there, and the tasks below
    // need it.
    idd_out = ev.id_out;
    if (mode != 1) tasksToOrder(idd_out);
    // Leaves the order's id, name and object for the parts issue that follows once the window has
    // closed.
    if (tag == 1) orvo_wf->W.EV.AfterRC = {true, idd_out, f.nazwa, idm, MultiEdit_maszyna->vString()};
    orvo_wf->data_change_flag = true;
    Tag = 10;
    accept();
}

// Gives the tasks of the temporary list to the order just written. A new order takes over the rows
// themselves in a single update; a clone gets copies made by the database procedure, and the rows
// left under the temporary id are removed by done().
void TEV_Harmonogram_Edit::tasksToOrder(int order)
{
    if (HEPP->cp_temp_id == 0) return;
    fb::Query& q = *EDB->Q;
    QList<Result> results;
    if (mode == 0) {
        results << RunStatement(q, Access::Write, OnError::RollBack,
                                u"update ev_dp d set d.id_ev=:nid where d.id_ev=:id_temp"_s,
                                {order, HEPP->cp_temp_id});
    } else {
        // A clone's tasks start planned, whatever was done to the copies here.
        QList<int> items;
        // The ids are collected first because the copying uses the same query object, which cannot
        // go on reading while it runs another statement. Reading by id keeps the copies in the
        // order of the originals.
        results << RunStatement(q, Access::Read, OnError::RollBack,
                                u"select id from ev_dp where id_ev = :id_temp order by id"_s,
                                {HEPP->cp_temp_id}, [&] {
                                    for (; !q.eof(); q.next())
                                        items << q.value(0).toInt();
                                });
        if (q.transaction()->active()) q.transaction()->commit();
        // Each task is copied by its own statement, and a refusal of one does not stop the next,
        // so as many tasks as possible reach the order.
        for (int item : items)
            results << RunStatement(q, Access::Write, OnError::RollBack,
                                    u"execute procedure COPY_EV_DP_TO_EV_DP(:ido,:idn)"_s, {item, order});
    }
    // Tells the first refusal only, to give one message however many tasks failed. The order
    // itself is already stored by then, so save() goes on and closes the window.
    for (const Result& r : results)
        if (!r.ok()) {
            ShowMessage(
                MessageKind::Warning,
                u"Zlecenie zapisano, ale nie wszystkie czynności zostały do niego przeniesione:<br>"_s +
                    SaveFailureText(*r.error));
            return;
        }
}
