/*
 * Edits one failure, defect, operation or modernisation, either new, stored or converted from a
 * request. FormBuild captions the fields and hands EVE its labels, hourly rate and status page;
 * the first showing runs activate(), which sets defaults or loads the record. From then on status
 * and time changes pass through EVE, which keeps the stage and recalculates. changeKind() switches
 * ev_mode and rebuilds the parts that depend on it, remembering the former kind in old_mode.
 * save() gathers the fields into EVE->f, writes them, and leaves its outcome in Tag and idd_out.
 */
#include "reactive/uEV_ExMd.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/HtmlComboBox.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "record/uORVOS_EVVLog.h"
#include "registers/FileField.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kFieldX = 190;
constexpr int kFieldWidth = 300;
constexpr int kRow = 26;
// Painted over the header after changeKind(), so that a window whose kind has been switched stands
// out.
constexpr TColor kChangedKindHeader = 0xFFE9D2;

// Failures and defects share the long status list, the panel Panel_e1 and the FailureState codes;
// the other kinds go by the OperationState codes. Code that picks between the two sets asks here.
bool isFailureKind(int kind)
{
    return kind == EventKind::Failure || kind == EventKind::Defect;
}

// The status items of a kind, as mini-HTML.
QStringList statusItems(int kind)
{
    // An item's position is the number stored as f.state, so reordering these lists would change
    // the meaning of saved records. Failure kinds have nine items, 0 to 8, the others four, 0 to
    // 3; the finished one is last in both.
    const QString reported = u"<FONT color=\"clred\"     size=\"11\"><b>"_s + slang(515) + u"</b>"_s;
    const QString finished = u"<FONT color=\"clGreen\" size=\"11\"><b>"_s + slang(523) + u"</b>"_s;
    if (isFailureKind(kind))
        return {reported,
                u"<FONT color=\"clred\">"_s + slang(516),
                u"<FONT color=\"clBlue\"    size=\"11\"><b>"_s + slang(517),
                u"<FONT color=\"clmaroon\">"_s + slang(518),
                u"<FONT color=\"clmaroon\">"_s + slang(519),
                u"<FONT color=\"clmaroon\">"_s + slang(520),
                u"<FONT color=\"clmaroon\">"_s + slang(521),
                u"<FONT color=\"clNavy\" ><b>"_s + slang(522),
                finished};
    return {reported, u"<FONT color=\"clmaroon\">"_s + slang(526),
            u"<FONT color=\"clBlue\"    size=\"11\"><b>"_s + slang(525), finished};
}

QStringList weightItems()
{
    // arg() applies to the middle literal alone, so a "%1" in a translated phrase would stay as it
    // is. The last item goes without the closing line break.
    const auto item = [](const QString& font, int nr, int phrase, bool last) {
        return font + u"<b>"_s + slang(562) + u" %1 </b><IND x=\"60\"></FONT> "_s.arg(nr) + slang(phrase) +
               (last ? QString() : u"<br>"_s);
    };
    // The weight shown is one more than the position saved in a_waga: a stored 2 appears as weight
    // 3.
    return {item(u"<FONT bgcolor=\"#C0C0C0\">"_s, 1, 540, false),
            item(u"<FONT bgcolor=\"#FFFF00\">"_s, 2, 541, false),
            item(u"<FONT bgcolor=\"#FF8000\">"_s, 3, 542, false),
            item(u"<FONT color=\"#FFFF00\" bgcolor=\"#FF0000\">"_s, 4, 543, true)};
}

// The kinds the change of kind offers, in its menu's order.
constexpr int kChangeKinds[] = {EventKind::Failure, EventKind::Defect, EventKind::Operation,
                                EventKind::Modernisation};

} // namespace

TEV_ExMd::TEV_ExMd(QWidget* parent) : RowWindow(parent)
{
    setObjectName(u"TEV_ExMd"_s);
    setModal(true);
    setFixedSize(960, 660);
    // Created first because handlers connected further down dereference EVE.
    EVE = std::make_unique<TORVO_EV_AR>();

    Panel_head = HeadPanel(this, width());

    FieldColumn column{this, kFieldX, 52, kRow, kFieldWidth};
    MultiEdit_nazwa = column.add("MultiEdit_nazwa");
    const ObjectRow object = column.addObject();
    std::tie(MultiEdit_maszyna, XiButton_info, XiButton_ot) =
        std::tuple{object.field, object.info, object.ot};
    MultiEdit_pracownik = column.add("MultiEdit_pracownik");
    MultiEdit_udp = column.add("MultiEdit_udp");
    // Narrower than its neighbours to leave room for the "X": the field ends at 190 + 270 = 460
    // and the button starts at 464.
    MultiEdit_file = column.add("MultiEdit_file", 270);
    XiButton10 = SmallButton(this, "XiButton10", u"X"_s, kFieldX + 274, MultiEdit_file->y(), 26);
    MultiEdit_FZ = column.add("MultiEdit_FZ", 80);
    MultiEdit_FZName = column.add("MultiEdit_FZName", 260);
    Label_bf = new QLabel(u"BF"_s, this);
    Label_bf->setObjectName(u"Label_bf"_s);
    Label_bf->move(kFieldX + 266, MultiEdit_FZName->y() + 2);
    MultiEdit_bw = column.add("MultiEdit_bw", 80);

    // The kind's own fields, right of the common ones.
    constexpr int kPanelX = 500;
    constexpr int kPanelFieldX = 140;
    // Panel_e1 and Panel_e2 start at the same place. buildKind() shows the first for a failure or
    // defect, the second for an operation, and neither for a modernisation.
    Panel_e1 = new QWidget(this);
    Panel_e1->setObjectName(u"Panel_e1"_s);
    Panel_e1->setGeometry(kPanelX, 52, 450, 4 * kRow + 4);
    MultiEdit_Atyp = Field(Panel_e1, "MultiEdit_Atyp", kPanelFieldX, 0, 190);
    XiButton_atyp =
        SmallButton(Panel_e1, "XiButton_atyp", slangf(u"Tylko kategoria^L647"_s), kPanelFieldX + 194, 0, 110);
    MultiEdit_kategoria = Field(Panel_e1, "MultiEdit_kategoria", kPanelFieldX, kRow, kFieldWidth);
    MultiEdit_KA = Field(Panel_e1, "MultiEdit_KA", kPanelFieldX, 2 * kRow, kFieldWidth);
    combobox_waga = new HtmlComboBox(Panel_e1);
    combobox_waga->setObjectName(u"combobox_waga"_s);
    combobox_waga->addItems(weightItems());
    combobox_waga->setGeometry(kPanelFieldX, 3 * kRow, 220, 24);
    Panel_e2 = new QWidget(this);
    Panel_e2->setObjectName(u"Panel_e2"_s);
    Panel_e2->setGeometry(kPanelX, 52, 450, kRow);
    MultiEdit_typ = Field(Panel_e2, "MultiEdit_typ", kPanelFieldX, 0, 190);
    XiButton_typ =
        SmallButton(Panel_e2, "XiButton_typ", slangf(u"Typ jako opis^L646"_s), kPanelFieldX + 194, 0, 110);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // The height is reckoned so that the pages end at 608 however many fields stand above them, 8
    // pixels over the buttons at 616.
    PageControl1->setGeometry(10, column.y + 6, width() - 20, 608 - column.y - 6);
    auto* status = new QWidget;
    status->setObjectName(u"TabSheet_sr"_s);
    rg1 = new HtmlRadioGroup(status);
    rg1->setObjectName(u"rg1"_s);
    rg1->setGeometry(6, 6, 236, 214);
    HTMLabel_err = new HtmlLabel(status);
    HTMLabel_err->setObjectName(u"HTMLabel_err"_s);
    HTMLabel_err->setGeometry(660, 6, 260, 110);
    int ty = 6;
    // Each call places one row and moves ty down by 26, so the order of the calls is the order on
    // the page: 6, 32, 58, 84 and 110, which leaves 136 for the recalculation button. A null
    // button name gives a row without a button.
    const auto timeRow = [&](const char* field, TMultiEditTyp typ, const char* button, int tag) {
        TMultiEdit* me = Field(status, field, 430, ty, 170);
        me->changemode(typ);
        TXiButton* b = button ? SmallButton(status, button, u"+"_s, 604, ty, 26) : nullptr;
        // The tag tells the buttons of this page apart; FormBuild passes the page as a whole to
        // EVE->FindME.
        if (b) SetTag(b, tag);
        ty += kRow;
        return std::pair{me, b};
    };
    std::tie(MultiEdit_TA, XiButton_TA) = timeRow("MultiEdit_TA", meDateTime, "XiButton_TA", 1);
    std::tie(MultiEdit_TB, XiButton_TB) = timeRow("MultiEdit_TB", meDateTime, "XiButton_TB", 2);
    MultiEdit_TE = timeRow("MultiEdit_TE", meDateTime, nullptr, 0).first;
    std::tie(MultiEdit_hsusp, XiButton_sp) = timeRow("MultiEdit_hsusp", meFloat, "XiButton_sp", 13);
    MultiEdit_koszt = timeRow("MultiEdit_koszt", meFloat, nullptr, 0).first;
    XiButton_koszt = SmallButton(status, "XiButton_koszt", slangf(u"Przelicz^L645"_s), 430, ty, 80);
    SetTag(XiButton_koszt, 15);
    Label23 = new QLabel(status);
    Label23->setObjectName(u"Label23"_s);
    Label23->move(516, ty + 3);
    HTMLabel_hh = new HtmlLabel(status);
    HTMLabel_hh->setObjectName(u"HTMLabel_hh"_s);
    HTMLabel_hh->setGeometry(250, ty + 30, 420, 110);
    // This page has to be added first: FormBuild takes it as widget(0), and activate() opens the
    // window on page 0.
    PageControl1->addTab(status, slangf(u"SR^L589"_s));
    AdvMemo1 = Memo(true, "AdvMemo1");
    PageControl1->addTab(AdvMemo1, slangf(u"soz^L571"_s));
    AdvMemo2 = Memo(true, "AdvMemo2");
    PageControl1->addTab(AdvMemo2, slangf(u"opd^L572"_s));
    sg1 = new StringGrid;
    sg1->setObjectName(u"sg1"_s);
    PageControl1->addTab(sg1, slangf(u"LO^L573"_s));
    auto* request = new QWidget;
    request->setObjectName(u"TabSheet_oz"_s);
    Label_za1 = new QLabel(request);
    Label_za1->setObjectName(u"Label_za1"_s);
    Label_za1->setGeometry(6, 6, 900, 18);
    Label_za2 = new QLabel(request);
    Label_za2->setObjectName(u"Label_za2"_s);
    Label_za2->setGeometry(6, 26, 900, 18);
    // Shows the text of the request. save() hands AdvMemo1 and AdvMemo2 to ToRecord but not this
    // memo, so nothing is taken back from it.
    AdvMemo3 = Memo(false, "AdvMemo3");
    AdvMemo3->setParent(request);
    AdvMemo3->setGeometry(6, 50, 900, 260);
    PageControl1->addTab(request, slangf(u"oz^L587"_s));

    const int by = 616;
    XiButton5 = SmallButton(this, "XiButton5", u"info"_s, 10, by, 60);
    XiButton_proc = SmallButton(this, "XiButton_proc", QString(), 76, by, 110);
    XiButton_cev = SmallButton(this, "XiButton_cev", slangf(u"ZAMIEŃ^L649"_s), 192, by, 90);
    const SaveButtons closing = SaveIssueCancelButtons(this, width(), by);
    std::tie(XiButton1, XiButton4, XiButton2) = std::tuple{closing.ok, closing.okIssue, closing.cancel};
    XiButton1->setObjectName(u"XiButton1"_s);
    XiButton4->setObjectName(u"XiButton4"_s);
    XiButton2->setObjectName(u"XiButton2"_s);

    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    // The log writes into sg1, so the grid must exist by now.
    EVL = std::make_unique<TORVOS_EVVLog>(sg1);

    // The argument tells save() which button was pressed: 1 also leaves the saved event's data in
    // AfterRC, 10 does not. In both cases a successful save closes with Tag 10, while cancelling
    // closes with 0.
    connect(XiButton1, &QPushButton::clicked, this, [this] { save(10); });
    connect(XiButton4, &QPushButton::clicked, this, [this] { save(1); });
    connect(XiButton2, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(XiButton5, &QPushButton::clicked, this, [] { orvo_wf->W.EV.Legenda(); });
    connect(XiButton_cev, &QPushButton::clicked, this, &TEV_ExMd::changeKind);
    connect(rg1, &HtmlRadioGroup::chosen, this, &TEV_ExMd::statusClick);
    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { afterObject(); });
    // ev_mode and the object are read at the click, so the names offered follow a kind or an
    // object changed meanwhile.
    connect(MultiEdit_nazwa, &TMultiEdit::OnButtonClick, this,
            [this] { ctools->PMNameToME(MultiEdit_nazwa, ev_mode, GetTag(MultiEdit_maszyna)); });
    BindFirm({MultiEdit_FZ, MultiEdit_FZName, Label_bf});
    MultiEdit_bw->changemode(meBool);
    BindFile(MultiEdit_file, XiButton10);
    MultiEdit_Atyp->changeronly(true);
    connect(MultiEdit_Atyp, &TMultiEdit::OnButtonClick, this, [this] {
        if (!ctools->Typ_Awarii_To_Multiedit(GetTag(MultiEdit_maszyna), MultiEdit_Atyp)) return;
        // A failure type belongs to a category: the category comes with it.
        const int category = myFib->GetInteger(*EDB->Q, GetTag(MultiEdit_Atyp), u"kp_dict"_s, u"id_o"_s);
        // A type without a category leaves the category field as it was.
        if (category <= 0) return;
        ShowLinked(MultiEdit_kategoria, myFib->GetString(*EDB->Q, category, u"kp_dict"_s, u"fraza"_s),
                   category);
    });
    MultiEdit_kategoria->changeronly(true);
    // The category has no button of its own: it arrives with the failure type or through
    // XiButton_atyp, which sets the category and leaves the type alone.
    MultiEdit_kategoria->changebvisible(false);
    connect(XiButton_atyp, &QPushButton::clicked, this,
            [this] { KVX->DIC->ToMultiEdit(quint8(kCategoryDictionary), MultiEdit_kategoria); });
    MultiEdit_KA->changeronly(true);
    connect(MultiEdit_KA, &TMultiEdit::OnButtonClick, this,
            [this] { ctools->KodAwariiToME(MultiEdit_KA, GetTag(MultiEdit_maszyna)); });
    MultiEdit_typ->changeronly(true);
    connect(MultiEdit_typ, &TMultiEdit::OnButtonClick, this,
            [this] { ctools->Typ_Eksploatacji_To_Multiedit(GetTag(MultiEdit_maszyna), MultiEdit_typ); });
    // Fills an empty name and never overwrites one already entered.
    connect(XiButton_typ, &QPushButton::clicked, this, [this] {
        if (MultiEdit_nazwa->vString().isEmpty()) MultiEdit_nazwa->writevstring(MultiEdit_typ->vString());
    });
    // The moments change through their buttons, the suspension as it is typed.
    for (TMultiEdit* me : {MultiEdit_TA, MultiEdit_TB, MultiEdit_TE})
        connect(me, &TMultiEdit::OnButtonClick, this, [this] {
            if (!is_load) EVE->ME_Recalc2();
        });
    // is_load is true while activate() runs ME_Load, so filling the fields from the record does
    // not start a recalculation on values that are only partly loaded.
    connect(MultiEdit_hsusp, &TMultiEdit::OnChangeV, this, [this] {
        if (!is_load) EVE->ME_Recalc2();
    });
}

TEV_ExMd::~TEV_ExMd() = default;

// mode, ev_mode and za_mode must be set before this call, because buildKind() takes the header,
// the status list and the visible panel from them.
void TEV_ExMd::FormBuild()
{
    EDB->LabelForME(MultiEdit_maszyna, u"obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"pracownik^L578"_s, QString());
    EDB->LabelForME(MultiEdit_bw, u"bw^L566"_s, QString());
    EDB->LabelForME(MultiEdit_FZ, u"bw^L590"_s, QString());
    EDB->LabelForME(MultiEdit_udp, u"info dla przełożonych^L651"_s, QString());
    EDB->LabelForME(MultiEdit_file, u"plik w zasobach^L892"_s, QString());
    EDB->LabelForME(MultiEdit_Atyp, u"Kategoria i typ^L652"_s, QString());
    EDB->LabelForME(MultiEdit_KA, u"Kod awarii^L217"_s, QString());
    EDB->LabelForME(MultiEdit_typ, u"Kategoria i typ^L652"_s, QString());
    // The firm's name is named by the firm's caption.
    MultiEdit_FZName->setAccessibleName(MultiEdit_FZ->accessibleName());
    EDB->LimitTexts(u"ev"_s, {{MultiEdit_nazwa, u"name"_s}, {MultiEdit_FZName, u"fz_name"_s}});
    buildKind();
    EVE->me_htmlabel_hh = HTMLabel_hh;
    EVE->me_htmlabel_err = HTMLabel_err;
    // EVE gets the same hourly rate that Label23 displays, so the two must be set together.
    EVE->stawkag = orvo_set->koszt_gp;
    Label23->setText(FormatFloat(u"0.00"_s, orvo_set->koszt_gp) + u"/h"_s);
    Label23->adjustSize();
    EVE->FindME(PageControl1->widget(0));
    orvo_wf->W.BindProcedura(XiButton_proc, 5);
    BindResponsible(MultiEdit_pracownik);
    // The button is usable only where the legend window is registered to be launched.
    XiButton5->setEnabled(orvo_wf->W.windows.Registered(ModuleWindow::TEV_legend));
}

// Runs from FormBuild and again from changeKind(), so it must replace what an earlier run left
// behind.
void TEV_ExMd::buildKind()
{
    // Empties the header before ShowHeader fills it again. The search is limited to direct
    // children because deleting one also deletes its descendants, which a deeper list would still
    // point to; the list itself is a copy, so deleting does not disturb the loop.
    for (QWidget* w : Panel_head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete w;
    const QString note = za_mode == 1   ? u"  [Przekształcenie ze zgłoszenia awarii]"_s
                         : za_mode == 2 ? u"  [Przekształcenie ze zgłoszenia eksploatacji]"_s
                                        : QString();
    const int descriptions[] = {450, 451, 0, 0, 453, 454};
    // The kind's name is phrase 500 plus its number: kind 1 is phrase 501. The description comes
    // from the table above, with qBound keeping the index within its six entries.
    const QString title = slang(500 + ev_mode);
    const bool noteInTitle = ev_mode == EventKind::Defect || ev_mode == EventKind::Modernisation;
    ShowHeader(this, Panel_head, mode, noteInTitle ? title + note : title, title + note,
               slang(descriptions[qBound(0, ev_mode, 5)]), ev_mode);
    rg1->setItems(statusItems(ev_mode));
    // The long list of nine items needs the taller box, the list of four the shorter.
    rg1->setFixedHeight(isFailureKind(ev_mode) ? 214 : 110);
    Panel_e1->setVisible(isFailureKind(ev_mode));
    Panel_e2->setVisible(ev_mode == EventKind::Operation);
}

void TEV_ExMd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange() clears the flag as it reads it, so activate() runs on the first showing only; a
    // window hidden and shown again keeps what the user has entered.
    if (std::exchange(first, false)) activate();
}

void TEV_ExMd::activate()
{
    PageControl1->setCurrentIndex(0);
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    const TKVX_USER& user = KVX->USR->CU;
    // A new event starts with the current user both as the responsible person and as the one who
    // added it, in the first status, with the present moment as its start.
    if (mode == 0) {
        ShowUser(MultiEdit_pracownik, user.id);
        ev.f.pr_dodal_id = user.id;
        rg1->setItemIndex(0);
        MultiEdit_bw->writevbool(false);
        ev.ME_Reset();
        MultiEdit_TA->writedatetime(TDateTime::now());
        combobox_waga->setCurrentIndex(0);
        FirmFromRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, ev.f);
    } else {
        // When loading fails, nothing below may run, since the fields would be filled from a
        // record that was not read.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        const TORVO_EVFHRec& f = ev.f;
        MultiEdit_nazwa->writevstring(f.nazwa);
        ShowLinked(MultiEdit_maszyna, f.maszyna_str, f.maszyna_id);
        // On a conversion AdvMemo1 is not filled from txt1; the other texts are loaded in both
        // cases.
        if (za_mode != 0) {
            // Whoever converts a request answers for what it becomes.
            ShowUser(MultiEdit_pracownik, user.id);
        } else {
            ShowLinked(MultiEdit_pracownik, f.pr_odpow_str, f.pr_odpow_id);
            AdvMemo1->setPlainText(f.txt1);
        }
        FirmFromRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, f);
        rg1->setItemIndex(f.state);
        MultiEdit_udp->writevstring(f.uwagiw);
        AdvMemo2->setPlainText(f.txt2);
        AdvMemo3->setPlainText(f.txt3);
        // Without a request time the line stays empty, even if a person's name is stored.
        Label_za1->setText(f.EX_Time.isNull() ? QString()
                                              : DateTimeText(f.EX_Time) + u"   "_s + f.ex_dodal_str);
        Label_za2->setText(f.EX_NAME);
        MultiEdit_bw->writevbool(f.bazaWiedzy);
        ShowLinked(MultiEdit_file, f.file_str, f.file_id);
        ShowLinked(MultiEdit_typ, f.e_typStr, f.e_typ);
        ShowLinked(MultiEdit_kategoria, f.kategoria_str, f.kategoria);
        ShowLinked(MultiEdit_Atyp, f.a_typStr, f.a_typ);
        // A stored weight outside 0 to 3 is moved to the nearest of the four items.
        combobox_waga->setCurrentIndex(qBound(0, f.a_waga, 3));
        ShowLinked(MultiEdit_KA, f.a_kodStr, f.a_kod);
        is_load = true;
        ev.ME_Load();
        is_load = false;
    }
    ev.ToF2();
    // The fields were set from code, so the steps that follow an object or a status choice are run
    // here once, for new and loaded events alike.
    afterObject();
    EVL->GetData(idd);
    statusClick();
}

void TEV_ExMd::afterObject()
{
    const int idm = GetTag(MultiEdit_maszyna);
    EnableInfo(XiButton_info, idm);
    XiButton_ot->setEnabled(idm != 0 && orvo_wf->W.windows.Registered(ModuleWindow::TASSET_AT));
    // The failure code depends on the object: the field opens when one is chosen and Use_KA
    // accepts it. Use_KA is not asked for id 0.
    MultiEdit_KA->write_enabled2(idm != 0 && ctools->Use_KA(idm));
}

// Turns the chosen status into EVE's stage and refreshes what depends on it. A negative stage
// leaves me_state as it was. The stage has to be set before ME_Estate and ME_Recalc2 are called.
void TEV_ExMd::statusClick()
{
    const int stage = TORVO_EV_AR::ME_StageOf(ev_mode, rg1->itemIndex());
    if (stage >= 0) EVE->me_state = stage;
    EVE->ME_Estate();
    EVE->ME_Recalc2();
}

void TEV_ExMd::changeKind()
{
    TTagPUPTable menu;
    // The menu follows kChangeKinds, so the position returned by the popup is an index into that
    // array.
    for (int kind : kChangeKinds)
        KVX->D->TagPUAdd(menu, slang(650) + u' ' + slang(500 + kind), -1, kind != ev_mode);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    // Leaves on a dismissed menu, on a position outside the array and on the present kind, before
    // the user is asked to confirm.
    if (chosen < 0 || chosen >= int(std::size(kChangeKinds)) || kChangeKinds[chosen] == ev_mode) return;
    const int kind = kChangeKinds[chosen];
    if (!KVX->D->YesNo(u"Zamienieć "_s + slang(500 + ev_mode) + u" na "_s + slang(500 + kind) + u" ??"_s,
                       false))
        return;
    // Read before buildKind() replaces the status items; afterwards the index would belong to the
    // new kind's list.
    const int previous = rg1->itemIndex();
    // save() passes the former kind to InsertUpdateFO along with the new one, so it is kept before
    // ev_mode changes.
    old_mode = ev_mode;
    ev_mode = kind;
    // The kind can be switched once per window. A second switch would overwrite old_mode with a
    // kind that was never saved.
    XiButton_cev->setEnabled(false);
    buildKind();
    if (kind == EventKind::Operation || kind == EventKind::Defect) {
        rg1->setItemIndex(previous >= 0 && previous <= 3 ? 0 : 3);
    } else {
        // A failure or a modernisation keeps how far the work has got: reported,
        // in service (diagnosis or realisation) or finished.
        const int stage = TORVO_EV_AR::ME_StageOf(old_mode, previous);
        // previous is a position in the former kind's list, so it was decoded with old_mode. Stage
        // 1 becomes item 2, phrase 517 for a failure and 525 for a modernisation; an unknown stage
        // falls back to item 0.
        const int finished = kind == EventKind::Failure ? FailureState::Finished : OperationState::Finished;
        rg1->setItemIndex(stage == 2 ? finished : stage == 1 ? 2 : 0);
    }
    // Has to follow buildKind(), which draws the header anew.
    PaintHeader(Panel_head, kChangedKindHeader);
    statusClick();
}

// Checks the input, copies it into the record and writes it. On invalid input or a refused write
// the window stays open with the fields as they are.
void TEV_ExMd::save(int tag)
{
    TORVO_EV_AR& ev = *EVE;
    const int idm = GetTag(MultiEdit_maszyna);
    // Recalculated first, so that ME_Validate judges the values now in the fields.
    ev.ME_Recalc2();
    if (!Valid(*EDB, MultiEdit_nazwa->vString(), 210, idm, ev.ME_Validate())) return;

    TORVO_EVFHRec& f = ev.f;
    const int status = rg1->itemIndex();
    f.mode = ev_mode;
    const bool failure = isFailureKind(ev_mode);
    // The status that means finished differs between the two families of kinds, and so does the
    // pair of order codes chosen next from the kind and f.ok.
    f.ok = status == (failure ? FailureState::Finished : OperationState::Finished);
    f.gorder = failure ? (f.ok ? EventOrder::FailureClosed : EventOrder::FailureOpen)
                       : (f.ok ? EventOrder::OperationClosed : EventOrder::OperationOpen);
    // With no status selected the index is -1 and is stored as 0, the reported status; the weight
    // below is treated in the same way.
    f.state = qMax(status, 0);
    ToRecord({MultiEdit_nazwa, MultiEdit_maszyna, MultiEdit_pracownik, MultiEdit_udp, AdvMemo1, AdvMemo2},
             mode, f);
    f.bazaWiedzy = MultiEdit_bw->vBool();
    // The links of both panels are read whichever panel is showing, so a field nobody touched
    // gives back the id it was loaded with.
    f.e_typ = GetTag(MultiEdit_typ);
    f.kategoria = GetTag(MultiEdit_kategoria);
    f.a_typ = GetTag(MultiEdit_Atyp);
    f.a_waga = qMax(combobox_waga->currentIndex(), 0);
    f.a_kod = GetTag(MultiEdit_KA);
    ev.ME_Save();
    // Stores the object's counter as it stands at this save; without an object it is 0.
    f.count = idm != 0 ? myFib->GetFloat(*EDB->Q, idm, u"maszyny"_s, u"counter"_s) : 0;
    FirmToRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, f);
    f.file_id = GetTag(MultiEdit_file);
    // Set just before the write and taken back if it is refused, so the flag does not linger in
    // EVE while the window stays open; the next attempt sets it again.
    ev.from_za = za_mode != 0;
    const TransactionRule::Result r = ev.InsertUpdateFO(*EDB->Q, idd, mode, ev_mode, old_mode);
    if (Refused(r)) {
        ev.from_za = false;
        return;
    }
    idd_out = ev.id_out;
    // Leaves the saved id, name and object for the issue that follows once this window has closed.
    if (tag == 1) orvo_wf->W.EV.AfterRC = {true, idd_out, f.nazwa, idm, MultiEdit_maszyna->vString()};
    // Set before accept(), so the value is in place when the window closes; 10 stands for saved,
    // as against 0 from the cancel button.
    Tag = 10;
    accept();
}
