/*
 * Enters new requests. The base class builds the common fields and buttons, and a derived
 * constructor adds its own controls and then calls finishLayout, which places the buttons, sizes
 * the window and creates EDB. On OK, save checks the input, fills the common part of EVE->f, lets
 * fillRecord add the derived part and inserts the row. The object field's tag holds the chosen
 * object's id, and after_mch refreshes whatever depends on it.
 */
#include "reactive/uEV_ZA.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kFieldX = 150;
constexpr int kRow = 26;
constexpr int kHandyContacts = 10;

// A radio group of mini-HTML items under a caption.
HtmlRadioGroup* RadioBox(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                         int chosen, const QRect& where)
{
    // The result is the inner group, not this box, so a caller that needs the outer geometry has
    // to go through parentWidget(). The items are set before the index so that the index has
    // something to select.
    auto* box = new QGroupBox(slangf(caption), parent);
    box->setObjectName(QLatin1String(name) + u"_box"_s);
    box->setGeometry(where);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* group = new HtmlRadioGroup(box);
    group->setObjectName(QLatin1String(name));
    group->setItems(items);
    group->setItemIndex(chosen);
    layout->addWidget(group);
    return group;
}

// A request item: its colour, the phrase in bold, at size 10.
QString priorityItem(const char* colour, int phrase)
{
    // arg() works on the markup alone and the phrase is appended afterwards, so a percent sign in
    // a translation is left as it is.
    return u"<FONT color=\"%1\"   size=\"10\"><b>"_s.arg(QLatin1String(colour)) + slang(phrase) + u"</b>"_s;
}

} // namespace

TEV_RequestEntry::TEV_RequestEntry(QWidget* parent, int origin, int titlePhrase)
    : TEV_EventEditorWindow(parent, QString()), m_origin(origin), m_titlePhrase(titlePhrase)
{
    int y = 52;
    MultiEdit_nazwa = Field(this, "MultiEdit_nazwa", kFieldX, y, 420);
    MultiEdit_nazwa->changebvisible(false);
    y += kRow;
    MultiEdit_maszyna = Field(this, "MultiEdit_maszyna", kFieldX, y, 390);
    XiButton_info = SmallButton(this, "XiButton_info", u"i"_s, kFieldX + 394, y, 26);
    y += kRow;
    // With y starting at 52, the object row is at 78. For a failure request the row at 104 stays
    // free and MultiEdit_pp goes to 130; for other origins it takes 104 itself.
    if (origin == EventOrigin::FailureRequest) y += kRow; // the failure code's row
    MultiEdit_pp = Field(this, "MultiEdit_pp", kFieldX, y, 420);
    MultiEdit_pp->changebvisible(false);
    y += kRow;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(10, y + 4, Width - 20, 150);
    AdvMemo1 = Memo(true, "AdvMemo1");
    PageControl1->addTab(AdvMemo1, slangf(u"opis ^L229"_s));
    fieldsBottom = PageControl1->geometry().bottom() + 6;

    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { after_mch(); });
    // The zero y is provisional, as for the two buttons below: finishLayout moves all three once
    // the height of the derived controls is known.
    XiButton3 = SmallButton(this, "XiButton3", slangf(u"Kontakty^L233"_s), 10, 0, 100);
    connect(XiButton3, &QPushButton::clicked, this, [] { orvo_wf->W.procedura(kHandyContacts, false); });
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_RequestEntry::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TEV_RequestEntry::~TEV_RequestEntry() = default;

// Has to be called once at the end of a derived constructor: until then EDB is not created here,
// and both save and the labels need it. The parameter is the lower edge of the lowest control; the
// buttons go 10 below it, laid out from the right edge with cancel outermost.
void TEV_RequestEntry::finishLayout(int bottom)
{
    const int y = bottom + 10;
    XiButton3->move(10, y);
    XiButton_cancel->move(Width - 10 - XiButton_cancel->width(), y);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), y);
    setFixedSize(Width, y + XiButton_ok->height() + 10);
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    const bool failure = m_origin == EventOrigin::FailureRequest;
    TsForm::EditHeader(this, Panel_head, quint8(mode), slang(failure ? 503 : 511), slang(failure ? 503 : 511),
                       slang(failure ? 564 : 593), ModePicture(EventKind::Request));
    // The phrase number is joined to the label, so 565 gives "Opis zdarzenia^L565". save passes
    // the same number to Valid.
    EDB->LabelForME(MultiEdit_nazwa, u"Opis zdarzenia^L%1"_s.arg(m_titlePhrase), QString());
    EDB->LabelForME(MultiEdit_maszyna, u"Obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_pp, u"Powiadomiono^L559"_s, QString());
    EDB->LimitTexts(u"ev"_s, {{MultiEdit_nazwa, u"name"_s}, {MultiEdit_pp, u"ex_pp"_s}});
    after_mch();
}

// Fills in the object on behalf of the caller. With fixed set, the field is locked and the info
// button hidden; a later call without it does not undo that.
void TEV_RequestEntry::PresetObject(int idm, bool fixed)
{
    ctools->AssetNAmeToME(MultiEdit_maszyna, idm);
    after_mch();
    if (!fixed) return;
    MultiEdit_maszyna->write_enabled2(false);
    XiButton_info->hide();
}

int TEV_RequestEntry::fixedObject() const
{
    return GetTag(MultiEdit_maszyna);
}

QString TEV_RequestEntry::fixedObjectName() const
{
    return MultiEdit_maszyna->vString();
}

void TEV_RequestEntry::setFixedObjectName(const QString& name)
{
    // An empty name keeps the text already shown.
    if (!name.isEmpty()) MultiEdit_maszyna->writevstring(name);
}

QString TEV_RequestEntry::requestTitle() const
{
    return MultiEdit_nazwa->vString();
}

void TEV_RequestEntry::after_mch()
{
    EnableInfo(XiButton_info, GetTag(MultiEdit_maszyna));
}

// Resets the record and the page but leaves the input fields alone, so an object put in by
// PresetObject stays.
void TEV_RequestEntry::activate()
{
    PageControl1->setCurrentIndex(0);
    EVE->reset();
}

void TEV_RequestEntry::save()
{
    const int idm = GetTag(MultiEdit_maszyna);
    if (!Valid(*EDB, MultiEdit_nazwa->vString(), m_titlePhrase, idm)) return;

    TORVO_EVFHRec& f = EVE->f;
    // Read once, so timeA and EX_Time are exactly equal.
    const TDateTime now = TDateTime::now();
    const int user = KVX->USR->CU.id;
    f.mode = EventKind::Request;
    f.maszyna_id = idm;
    f.timeA = now;
    f.nazwa = MultiEdit_nazwa->vString();
    f.EX = m_origin;
    f.EX_Time = now;
    // Title, description and user are each stored in more than one field, so the request's own EX
    // fields start out equal to the general ones.
    f.EX_NAME = f.nazwa;
    f.txt1 = f.txt3 = AdvMemo1->toPlainText();
    f.pr_dodal_id = f.pr_odpow_id = f.EX_IDP = user;
    f.ex_pp = MultiEdit_pp->vString();
    // The derived part must be in the record before the write below.
    fillRecord();
    // The zero id and zero mode make this an insert; this window does not update an existing row.
    const TransactionRule::Result r = EVE->InsertUpdateFO(*EDB->Q, 0, 0, -1, -1);
    if (Refused(r)) return;
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}

TEV_ZA::TEV_ZA(QWidget* parent) : TEV_RequestEntry(parent, EventOrigin::FailureRequest, 565)
{
    setObjectName(u"TEV_ZA"_s);
    // Sits one row below the object, in the gap the base constructor leaves for a failure request.
    MultiEdit_KA = Field(this, "MultiEdit_KA", 150, MultiEdit_maszyna->y() + kRow, 420);
    MultiEdit_KA->changeronly(true);
    connect(MultiEdit_KA, &TMultiEdit::OnButtonClick, this,
            [this] { ctools->KodAwariiToME(MultiEdit_KA, GetTag(MultiEdit_maszyna)); });
    AdvMemo_lk = Memo(false, "AdvMemo_lk");
    PageControl1->addTab(AdvMemo_lk, slangf(u"lista ^L230"_s));
    rg1 = RadioBox(this, "rg1", u"priorytye^L561"_s,
                   {priorityItem("clblack", 556), priorityItem("clmaroon", 557), priorityItem("clred", 558)},
                   1, QRect(10, fieldsBottom, 505, 100));
    rg2 = RadioBox(this, "rg2", u"priorytye^L548"_s,
                   {priorityItem("clblack", 550), priorityItem("clmaroon", 551), priorityItem("clred", 552),
                    priorityItem("clmaroon", 553), priorityItem("clred", 554), priorityItem("clblack", 555)},
                   0, QRect(520, fieldsBottom, 190, 170));
    // The code field, the list page and both groups are built before this call, since it needs the
    // lowest edge and ends with after_mch. The label below comes after it because it needs EDB.
    // The box of rg2 is measured because it is the taller one, 170 against 100.
    finishLayout(rg2->parentWidget()->geometry().bottom());
    EDB->LabelForME(MultiEdit_KA, u"Kod awarii^L217"_s, QString());
}

void TEV_ZA::after_mch()
{
    TEV_RequestEntry::after_mch();
    const int idm = GetTag(MultiEdit_maszyna);
    // A code belongs to the type of the object it was chosen for.
    ShowLinked(MultiEdit_KA, QString(), 0);
    // The id is tested first, so Use_KA is not asked about object 0. The resulting enabled state
    // is what fillRecord relies on.
    MultiEdit_KA->write_enabled2(idm != 0 && ctools->Use_KA(idm));
    // The EDB test covers a call made before finishLayout has created it; the list is then simply
    // empty.
    AdvMemo_lk->setPlainText(idm != 0 && EDB ? myFib->GetString(*EDB->Q, idm, u"maszyny"_s, u"clista"_s)
                                             : QString());
}

void TEV_ZA::fillRecord()
{
    TORVO_EVFHRec& f = EVE->f;
    // Only a type that has failure codes gives one.
    f.a_kod = MultiEdit_KA->isEnabled() ? GetTag(MultiEdit_KA) : 0;
    // The stored value is the item's position, so reordering the items would change the meaning of
    // saved rows. qMax turns a negative index, such as -1 for no choice, into 0. Left untouched,
    // the groups give 1 here and 0 for ex_pw.
    f.ex_pr = qMax(rg1->itemIndex(), 0);
    f.ex_pw = qMax(rg2->itemIndex(), 0);
}
