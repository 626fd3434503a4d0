/*
 * Edits one warning event in a modal dialog. The constructor builds the fields, the two memos and
 * the log grid; the first show runs activate, which fills them from the stored event or with
 * defaults for a new one. Between loading and saving the event lives in EVE: save writes the
 * fields back into that same record and stores it. Only a successful save sets idd_out and Tag 10
 * and accepts the dialog, while Cancel sets Tag 0 and rejects it.
 */
#include "uEV_OST.h"

#include "EventCodes.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "uEV_EditorParts.h"
#include "uORVOS_EVR.h"
#include "uORVOS_EVVLog.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;

namespace {
constexpr int kWidth = 720;
constexpr int kFieldX = 170;
constexpr int kRow = 26;
} // namespace

TEV_OST::TEV_OST(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TEV_OST"_s);
    setModal(true);
    EVE = std::make_unique<TORVO_EV_AR>();
    Panel_head = new Panel(this);
    Panel_head->setObjectName(u"Panel_head"_s);
    Panel_head->setGeometry(0, 0, kWidth, 42);
    int y = 52;
    // Each call places a field at the current y and moves y down one row, so the order of the
    // calls is the order on screen. Six rows from 52 leave y at 52 + 6 * 26 = 208, which puts the
    // tab control at 212.
    const auto row = [&](const char* name, int width) {
        TMultiEdit* me = Field(this, name, kFieldX, y, width);
        y += kRow;
        return me;
    };
    MultiEdit_nazwa = row("MultiEdit_nazwa", 420);
    MultiEdit_nazwa->changebvisible(false);
    MultiEdit_maszyna = row("MultiEdit_maszyna", 390);
    // The object field is 390 wide, 30 less than the name field, to leave room for this button: it
    // starts 4 pixels after the field's end, at 170 + 394 = 564.
    XiButton_info = SmallButton(this, "XiButton_info", u"i"_s, kFieldX + 394, MultiEdit_maszyna->y(), 26);
    MultiEdit_pracownik = row("MultiEdit_pracownik", 300);
    MultiEdit_czas = row("MultiEdit_czas", 200);
    MultiEdit_czas->changemode(meDateTime);
    MultiEdit_status = row("MultiEdit_status", 200);
    MultiEdit_status->changemode(meBool);
    MultiEdit_status->setMeOnTxt(slang(528));
    MultiEdit_status->setMeOffTxt(slang(527));
    MultiEdit_udp = row("MultiEdit_udp", 420);
    MultiEdit_udp->changebvisible(false);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(10, y + 4, kWidth - 20, 220);
    AdvMemo1 = Memo(true, "AdvMemo1");
    PageControl1->addTab(AdvMemo1, slangf(u"soz^L571"_s));
    AdvMemo2 = Memo(true, "AdvMemo2");
    PageControl1->addTab(AdvMemo2, slangf(u"opd^L572"_s));
    sg1 = new StringGrid;
    sg1->setObjectName(u"sg1"_s);
    PageControl1->addTab(sg1, slangf(u"LO^L573"_s));
    const int by = PageControl1->geometry().bottom() + 10;
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, by);

    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    // The log writes into sg1, so the grid has to exist before this line.
    EVL = std::make_unique<TORVOS_EVVLog>(sg1);
    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_maszyna, u"obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"pracownik^L576"_s, QString());
    EDB->LabelForME(MultiEdit_czas, u"Czas^L21"_s, QString());
    EDB->LabelForME(MultiEdit_status, u"Status^L259"_s, QString());
    EDB->LabelForME(MultiEdit_udp, u"info dla przełożonych^L651"_s, QString());
    // A choice of another object runs afterObject, so the info button follows the field; activate
    // calls it as well, once the fields are filled.
    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { afterObject(); });
    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_OST::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TEV_OST::~TEV_OST() = default;

void TEV_OST::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag is cleared as it is read, so hiding and showing the window again does not reload
    // the event over what the user has typed. The caller has to set mode and idd before the first
    // show.
    if (std::exchange(first, false)) activate();
}

void TEV_OST::activate()
{
    TsForm::EditHeader(this, Panel_head, quint8(mode), u"Ost^L502"_s, u"ost^L502"_s, u"awaria^L452"_s,
                       ModePicture(EventKind::Warning));
    // Qt does not show widgets added to a parent that is already visible, and the header is filled
    // during the show event. Direct children are enough, since their own children appear with
    // them.
    for (QWidget* w : Panel_head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    PageControl1->setCurrentIndex(0);
    TORVO_EV_AR& ev = *EVE;
    // Clears the record before either branch, so a new event starts from an empty one.
    ev.reset();
    BindResponsible(MultiEdit_pracownik);
    if (mode != 0) {
        // After a failed load nothing more is filled in and the log is not read.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        const TORVO_EVFHRec& f = ev.f;
        MultiEdit_nazwa->writevstring(f.nazwa);
        // Linked fields carry two values, the text shown and the id behind it; save and
        // afterObject read the object's id back from the field's tag.
        ShowLinked(MultiEdit_maszyna, f.maszyna_str, f.maszyna_id);
        ShowLinked(MultiEdit_pracownik, f.pr_odpow_str, f.pr_odpow_id);
        MultiEdit_czas->writedatetime(f.timeA);
        MultiEdit_status->writevbool(f.ok);
        MultiEdit_udp->writevstring(f.uwagiw);
        AdvMemo1->setPlainText(f.txt1);
        AdvMemo2->setPlainText(f.txt2);
    } else {
        MultiEdit_czas->writedatetime(TDateTime::now());
        ShowUser(MultiEdit_pracownik, KVX->USR->CU.id);
        // Set for a new event only; for an existing one the record keeps the value it was loaded
        // with.
        ev.f.pr_dodal_id = KVX->USR->CU.id;
        MultiEdit_status->writevbool(false);
    }
    ev.ToF2();
    afterObject();
    EVL->GetData(idd);
}

void TEV_OST::afterObject()
{
    EnableInfo(XiButton_info, GetTag(MultiEdit_maszyna));
}

// Checks the input, copies the fields into the record and stores it. Both early returns come
// before idd_out and Tag are set and before accept, so after invalid input or a refused write this
// method leaves the dialog open with what was typed.
void TEV_OST::save()
{
    const int idm = GetTag(MultiEdit_maszyna);
    if (!Valid(*EDB, MultiEdit_nazwa->vString(), 565, idm)) return;

    // This is the record activate loaded, not a fresh one, so values without a field in this
    // window go back as they were read.
    TORVO_EVFHRec& f = EVE->f;
    f.mode = EventKind::Warning;
    f.ok = MultiEdit_status->vBool();
    ToRecord({MultiEdit_nazwa, MultiEdit_maszyna, MultiEdit_pracownik, MultiEdit_udp, AdvMemo1, AdvMemo2},
             mode, f);
    f.timeA = MultiEdit_czas->vDateTime();
    // The order code is derived from the status on each save, so it must come after f.ok is set: a
    // ticked status gives WarningClosed, an unticked one WarningOpen.
    f.gorder = f.ok ? EventOrder::WarningClosed : EventOrder::WarningOpen;
    const TransactionRule::Result r = EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::Warning, -1);
    if (Refused(r)) return;
    // The id comes from the record object, not from idd, so the caller also learns the id of a
    // newly added event.
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
