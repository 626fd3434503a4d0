/*
 * Runs the projects window: a filtered list, a side grid for the current row, and pages for its
 * description, history and issues. The constructor declares columns and hooks, makes the list,
 * builds the history and issue pages, and connects page changes last. Filters feed setListSql. A
 * change of row fills the side grid from columns already read; once the row settles, UpdateDetails
 * reads the page in front. Actions on history and issues act on the current project and reload
 * their own list on the entry that was saved or reported.
 */
#include "projects/uPROJECT_form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "dialogs/uKVX_D.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "issues/uParts_RCV.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "projects/ProjectRows.h"
#include "projects/uPROJECT_form_Edit.h"
#include "projects/uPROJECT_form_H_Edit.h"
#include "registers/ListStatement.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "views/EventListOpen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

using namespace Qt::Literals::StringLiterals;
using forms::PanelButton;

namespace {

constexpr int kTitlePhrase = 441;
constexpr int kPrintIcon = 44;
constexpr int kExportIcon = 67;
// fillSideGrid attaches these anchors to its links, and sideGridLink compares against them to tell
// a person from a machine.
const QString kPersonAnchor = u"PR"_s;
const QString kObjectAnchor = u"OB"_s;

// Supplies the text of cStatus, which the statement doesn't select. It takes the status number of
// the row asked for, not of the current one, and looks it up in the status list. Any other field
// gets an empty QVariant.
QVariant calcFields(const fb::DataSet& ds, int row, const QString& field)
{
    if (field.compare(u"cStatus"_s, Qt::CaseInsensitive) != 0) return {};
    return KVX->LD->FN(project::StatusList, ds.physicalValue(row, ds.fieldIndex(u"status"_s)).toInt());
}

// The add, delete and edit buttons of a page on a strip "Panel_<prefix>_buttons",
// each called "XiButton_<prefix>Add" (Delete, Edit) and running action with
// its command.
Panel* MakePageButtons(QWidget* page, const QString& prefix, const std::array<TXiButton**, 3>& buttons,
                       const std::function<void(int)>& action)
{
    Panel* panel = forms::PlainPanel(page, u"Panel_"_s + prefix + u"_buttons"_s, alNone);
    panel->setFixedHeight(30);
    // The entries stand in the same order as the buttons array that callers pass: add, delete,
    // edit. The loop below pairs them by index, so both must change together.
    const struct {
        const char16_t* caption;
        const char16_t* word;
        int command;
        TColorScheme scheme;
    } kinds[] = {{u"Dodaj^L150", u"Add", TPROJECT_form::CommandAdd, csNeoDesert},
                 {u"Usuń^L153", u"Delete", TPROJECT_form::CommandDelete, csNeoRose},
                 {u"Edytuj^L151", u"Edit", TPROJECT_form::CommandEdit, csNeoDesert}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& k = kinds[i];
        TXiButton* b = PanelButton(panel, QString::fromUtf16(k.caption), k.command, alLeft, k.scheme);
        b->setObjectName(u"XiButton_"_s + prefix + QString::fromUtf16(k.word));
        // The action and the command are copied into the handler, because the parameter and the
        // local table are gone by the time a button is clicked. With the panel as context, the
        // connection ends when the panel does.
        QObject::connect(b, &QPushButton::clicked, panel, [action, command = k.command] { action(command); });
        *buttons[i] = b;
    }
    return panel;
}

} // namespace

TPROJECT_form::TPROJECT_form(QWidget* parent)
    : TORVOS_RegisterForm(u"projektyf"_s, slang(kTitlePhrase), parent),
      HDO(std::make_unique<TKVXC_DataObject>()), HView(std::make_unique<TKVXC_DataViewSimple>()),
      frxReport1(std::make_unique<TfrxReport>()), frxReport_pozycja(std::make_unique<TfrxReport>()),
      ShowReport([](TfrxReport& r) { r.ShowReport(); })
{
    setObjectName(u"TPROJECT_form"_s);
    setWindowTitle(slang(kTitlePhrase));
    resize(1020, 720);
    for (TfrxReport* r : {frxReport1.get(), frxReport_pozycja.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }

    const ListOverMemo sides(PanelR, u"opis^L270"_s, 420, 260);
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;
    auto* history = new QWidget;
    history->setObjectName(u"TabSheet_historia"_s);
    // The history and issues pages are added after the description's page. UpdateDetails picks by
    // page number, so this order has to match PageDescription, PageHistory and PageIssues.
    AdvPageControl1->addTab(history, slangf(u"Historia^L305"_s));
    auto* issues = new QWidget;
    issues->setObjectName(u"TabSheet_rc"_s);
    AdvPageControl1->addTab(issues, slangf(u"RC^L378"_s));

    TDM.Q_table = u"projekty"_s;
    TDM.Q_alias = u"P"_s;
    // The latest planned start first, as the statement reads them: the first
    // screen shows before the last row has come.
    TDM.DefaultSortField = u"czas_pr DESC"_s;
    // setListSql writes this order out once more in its orderBy; change both together, or the
    // declared order and the rows will disagree.
    statement_order = TDM.DefaultSortField;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddString(u"grupa"_s, u"Grupa^L298"_s, u"SLPX"_s, 110, 40, 200);
    // cStatus is no column of the statement; calcFields, bound after makeList, works it out from
    // status. That is why ListSql must go on selecting status.
    TDM.AddCalcString(u"cStatus"_s, u"Status^L259"_s, QString(), 90, 0, 0);
    TDM.AddDate(u"czas_pr"_s, u"Data^L22"_s, u"SX"_s, 70);
    TDM.AddString(u"nazwa"_s, u"Projekt^L790"_s, u"SLFPX"_s, 300, 0, 0);
    TDM.AddString(u"po"_s, u"Pracownik^L578"_s, u"SLPX"_s, 120, 40, 200);

    name_column = u"nazwa"_s;
    useEditor<TPROJECT_form_Edit>();
    // The procedure takes the history along and unlinks the issues.
    useRowDelete(u"DELETE_PROJEKT"_s);
    chooseUserIn(ItemPerson);
    usePrintToolBar();
    DV.cfg.show_button_clone = false;
    DV.cfg.useVGrid = true;
    // The description, the history or the issues follow the row once it has
    // settled: a row passed on the way reads nothing.
    DV.OnDSAAfterScrollTimer = [this] { UpdateDetails(); };
    makeList(sides.list);
    DV.DSA->BindCalcEvent(1, &calcFields);
    buildHistoryPage(history);
    buildIssuesPage(issues);

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
    // Connected last on purpose: adding pages or restoring the kept one changes the current page
    // too, and UpdateDetails needs the history and issue lists to be built by then.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this, [this] { UpdateDetails(); });
}

TPROJECT_form::~TPROJECT_form()
{
    // The lists' grids live on the pages: the views go first.
    HView.reset();
    RCV.reset();
}

void TPROJECT_form::buildHistoryPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons are passed as addresses of the members, which MakePageButtons fills in the order
    // add, delete, edit.
    Panel_h_buttons = MakePageButtons(page, u"h"_s, {&XiButton_hAdd, &XiButton_hDelete, &XiButton_hEdit},
                                      [this](int command) { HistoryAction(command); });
    layout->addWidget(Panel_h_buttons);

    auto* row = new QHBoxLayout;
    Panel* list = forms::PlainPanel(page, u"Panel_historia"_s, alNone);
    row->addWidget(list, 3);
    AdvMemo_h = new QPlainTextEdit(page);
    AdvMemo_h->setObjectName(u"AdvMemo_h"_s);
    AdvMemo_h->setReadOnly(true);
    row->addWidget(AdvMemo_h, 2);
    layout->addLayout(row, 1);

    TKVXC_DataObject& o = *HDO;
    o.Q_table = u"projekty_h"_s;
    o.Q_alias = u"H"_s;
    o.DefaultSortField = u"czas DESC"_s;
    o.AddDateTime(u"czas"_s, u"Data^L22"_s, QString(), 120);
    o.AddString(u"nazwa"_s, u"Zdarzenie^L530"_s, QString(), 300, 0, 0);
    TKVXC_DataViewSimple& v = *HView;
    v.base_panel = list;
    v.DataO = HDO.get();
    // Shows the description of the current history entry. A closed or empty set, or one without a
    // current record, clears the memo, so a project without history doesn't show the last
    // project's text. GetHistory also calls this handler directly.
    v.OnDSAfterScroll = [this](fb::DataSet& ds) {
        const bool entry = ds.active() && !ds.isEmpty() && ds.recNo() >= 0;
        AdvMemo_h->setPlainText(entry ? ds.field(u"opis"_s).asString() : QString());
    };
    v.MakeView();
}

void TPROJECT_form::buildIssuesPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel_rc_buttons = MakePageButtons(page, u"rc"_s, {&XiButton_rcAdd, &XiButton_rcDelete, &XiButton_rcEdit},
                                       [this](int command) { IssueAction(command); });
    Label_sumarc = new QLabel(Panel_rc_buttons);
    Label_sumarc->setObjectName(u"Label_sumarc"_s);
    // The label takes the space that the three left-aligned buttons leave on the strip.
    SetAlign(Label_sumarc, alClient);
    layout->addWidget(Panel_rc_buttons);
    Panel* list = forms::PlainPanel(page, u"Panel_RC"_s, alNone);
    layout->addWidget(list, 1);
    RCV = std::make_unique<TParts_RCV>(TEmbeddedIssueList::ProjectMode, list);
    // The sum is read when the list reports a change, so the label follows the issues without a
    // query of its own.
    RCV->OnSumChanged = [this] { Label_sumarc->setText(RCV->suma_rc_str); };
}

// The item numbers given here are the keys by which setListSql reads the choices back. A new
// filter needs its item in both places.
void TPROJECT_form::addFilters(TKVXC_Filtry& f)
{
    f.AddTimeSelector(ItemPeriod, 2, 2, QString());
    f.use_mcy_selector = true;
    f.mcy_nr = ItemPeriod;
    f.AddMultiFiltrDict(ItemGroup, project::GroupDictionary, u"Grupa^L298"_s, false);
    f.AddMultiFiltr(ItemPerson, u"Pracownik"_s, 55);
    f.AddComboBox(ItemStatus, KVX->LD->GetComboText(project::StatusList, slangf(u"Wszystkie^L239"_s), false),
                  0, true, false);
}

// Puts the chosen filters behind ListSql and hands the result to ds. The period applies to the
// planned start, the column the list is sorted by. If the third status after "all" is chosen,
// ComboIndex gives 3 and the statement gets status 2, a finished project; entry 0 adds no
// condition.
void TPROJECT_form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(project::ListSql(), DV, u"P"_s);
    s.addPeriod(*fc, ItemPeriod, u"P.czas_pr"_s, register_list::ListStatement::PeriodValues::Dates);
    s.addFilterConditions(*fc, {{ItemGroup, u"and P.id_g=:id_g"_s, u"id_g"_s},
                                {ItemPerson, u"and p.id_po =:pod "_s, u"pod"_s}});
    // The combo's first entry lists every status; entry e lists status e - 1.
    if (const int entry = fc->ComboIndex(ItemStatus); entry > 0)
        s.add(u"and P.status=:status"_s, u"status"_s, entry - 1);
    s.orderBy(u"P.czas_pr DESC"_s);
    s.applyTo(ds);
}

void TPROJECT_form::applyRights()
{
    const TORVO_SUR& U = orvo_set->U;
    DV.login_change(U.projekty, U.projekty, U.projekty, U.enable_raporty);
    // Hiding a strip hides its buttons too, so for a user without the projekty right the three
    // settings of the issue buttons below have no visible effect.
    Panel_h_buttons->setVisible(U.projekty);
    Panel_rc_buttons->setVisible(U.projekty);
    XiButton_rcAdd->setEnabled(U.parts_rc_add);
    XiButton_rcEdit->setEnabled(U.parts_rc_delete);
    XiButton_rcDelete->setEnabled(U.parts_rc_delete);
}

void TPROJECT_form::printMenu()
{
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, slangf(u"projekt^L793"_s), kPrintIcon, true);
    KVX->D->TagPUAdd(menu, slangf(u"projekt^L790"_s), kPrintIcon, true);
    KVX->D->TagPUAdd(menu, u"Eksportuj"_s, kExportIcon, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    // The number is turned into a PrintEntry after it has matched one of the three known entries;
    // any other answer of the menu ends here and prints nothing.
    if (chosen == PrintList || chosen == PrintProject || chosen == PrintExport) Print(PrintEntry(chosen));
}

void TPROJECT_form::Print(PrintEntry which)
{
    switch (which) {
    case PrintList:
        printList();
        break;
    case PrintProject:
        printProject();
        break;
    case PrintExport:
        DV.CreateExport();
        break;
    }
}

// The base class does its part first. The side grid can be filled at once because its values come
// from the list's own row, whereas UpdateDetails queries the database and waits for the row to
// settle.
void TPROJECT_form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

QString TPROJECT_form::choiceName() const
{
    // The chooser hands back the project's id alone.
    return {};
}

void TPROJECT_form::fillSideGrid()
{
    // A false answer means there is nothing to fill now, and SVEnd is not reached either.
    if (!sideGridBegin(160, 150)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    // The three helpers read the current row by column name. Apart from cStatus, the names must be
    // in the select list of ListSql.
    const auto value = [&](const char* column) { return dsa.FBN(1, QLatin1String(column)); };
    const auto date = [&](const char* column) { return dsa.FBNDate(1, QLatin1String(column)); };
    const auto number = [&](const char* column) {
        return myStr->MyFormatFloat(u"# ##0.00"_s, dsa.FBNFloatS(1, QLatin1String(column)));
    };
    vgridt.Add(u"Projekt^L790"_s, value("nazwa"), true);
    vgridt.Add(u"Grupa^L298"_s, value("grupa"));
    vgridt.Add(u"Status^L259"_s, value("cStatus"));
    vgridt.AddNLink(slangf(u"Odpowiedzialny^L578"_s), value("po"), kPersonAnchor);
    vgridt.AddNLink(slangf(u"obiekt^L220"_s), value("maszyna"), kObjectAnchor);
    vgridt.Add(u"Planowany początek^L536"_s, date("czas_pr"));
    vgridt.Add(u"Planowane zakończenie^L537"_s, date("czas_pz"));
    vgridt.Add(u"Rozpoczęto^L534"_s, date("czas_d"));
    vgridt.Add(u"Zakończono^L535"_s, date("czas_z"));
    // The contractor's line, with its separator, appears when wz is not 0; wz_nazwa is not shown
    // otherwise.
    if (dsa.FBNI(1, u"wz"_s) != 0) {
        vgridt.AddSeparator();
        vgridt.Add(u"Zewnętrzny wykonawca^L585"_s, value("wz_nazwa"));
    }
    vgridt.AddSeparator();
    vgridt.Add(u"Koszt^L640"_s, number("koszt"));
    vgridt.Add(u"Godzin pracy^L641"_s, number("godzzin") + u'h');
    vgridt.SVEnd();
}

// Opens the card of the person or machine that was clicked in the side grid. The ids come from the
// list's current row, not from the link, so the row is checked first. An id of 0 opens nothing.
void TPROJECT_form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    if (anchor == kPersonAnchor) {
        if (const int person = dsa.FBNI(1, u"id_po"_s)) KVX->USR->UserInfo(person);
    } else if (anchor == kObjectAnchor) {
        if (const int object = dsa.FBNI(1, u"id_m"_s)) orvo_wf->W.Asset.QInfo(object);
    }
}

// Reads just the page in front, so moving through the list costs one page's query and not three. A
// page left behind may still show an earlier project; it is read again when opened, since changing
// the page comes here as well.
void TPROJECT_form::UpdateDetails()
{
    switch (AdvPageControl1->currentIndex()) {
    case PageDescription: {
        // The list carries no description, so it is fetched here by id. With no current row the
        // memo is emptied without a query.
        const int id = currentRowId();
        AdvMemo1->setPlainText(id != 0 ? project::Description(id) : QString());
        break;
    }
    case PageHistory:
        GetHistory(0);
        break;
    case PageIssues:
        GetIssues(0);
        break;
    }
}

// Loads the history of the current project, newest first, and stands on find_id. When find_id is 0
// or no longer there, the first row, the newest entry, becomes current.
void TPROJECT_form::GetHistory(int find_id)
{
    TKVXC_DSA& dsa = *HView->DSA;
    OpenEventList(*HDO, dsa, u"select * from projekty_h H where H.idp= :idd  order by h.czas desc  "_s,
                  {{u"idd"_s, currentRowId()}});
    fb::DataSet& ds = *dsa.FDS;
    if (find_id == 0 || !dsa.LocateId(1, find_id)) {
        if (!ds.isEmpty()) ds.first();
    }
    // Called by hand so that the memo matches the reloaded list even when it is empty and there is
    // no row to move to.
    HView->OnDSAfterScroll(ds);
}

void TPROJECT_form::GetIssues(int find_id)
{
    RCV->GetData(currentRowId(), find_id);
}

// Carries out add, delete or edit for a history entry of the current project. The project's id is
// read once at the start and given to the editor, so the entry belongs to the project that was
// current when the button was pressed.
void TPROJECT_form::HistoryAction(int command)
{
    const int projectId = currentRowId();
    // The right is tested here as well as in applyRights, so the action doesn't depend on the
    // strip being hidden.
    if (projectId == 0 || !orvo_set->U.projekty) return;
    TKVXC_DSA& entries = *HView->DSA;
    const bool entry = !entries.NoRecord(1);
    if (command == CommandDelete) {
        // A refusal has been told to the user with its reason.
        if (entry && entries.RecordDelete(1, u"nazwa"_s)) GetHistory(0);
        return;
    }
    // Editing needs an entry to edit; adding goes on with an empty history.
    if (command == CommandEdit && !entry) return;
    int saved = 0;
    {
        TPROJECT_form_H_Edit editor(this);
        editor.mode = command;
        // A new entry has no id yet and passes 0.
        editor.idd = command == CommandEdit ? entries.ID(1) : 0;
        editor.id_p = projectId;
        editor.exec();
        // saved stays 0 when the editor is cancelled, and the list is then not reloaded. After a
        // save, idd_out names the entry to stand on, which for a new one is not known beforehand.
        if (editor.Tag == 10) saved = editor.idd_out;
    }
    if (saved != 0) GetHistory(saved);
}

// Passes the command to the issue list together with the project's id and name. A result other
// than 0 is the issue to stand on after a reload; 0 leaves the list as it is.
void TPROJECT_form::IssueAction(int command)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    const int found = RCV->IED_Action(TParts_RCV::ProjectIssue, command, 0, 0, dsa.ID(1),
                                      dsa.FBN(1, u"nazwa"_s), QString(), QString());
    if (found != 0) GetIssues(found);
}
