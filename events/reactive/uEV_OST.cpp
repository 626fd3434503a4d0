/*
 * Builds and runs the form in which one warning is entered or edited. The constructor lays out the
 * fields and their labels; activate fills them from the stored row or with starting values, and
 * save copies them back into EVE->f and writes it. The controls listed by common() go to both the
 * loading and the storing helpers, while time and status are carried over separately in each
 * direction. afterObject keeps the info button in step with the chosen object.
 */
#include "reactive/uEV_OST.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

TEV_OST::TEV_OST(QWidget* parent) : TEV_EventEditorWindow(parent, u"TEV_OST"_s)
{
    FieldColumn column = fieldColumn();
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", 420);
    MultiEdit_nazwa->changebvisible(false);
    MultiEdit_maszyna = column.add("MultiEdit_maszyna", 390);
    XiButton_info = SmallButton(this, "XiButton_info", u"i"_s, FieldX + 394, MultiEdit_maszyna->y(), 26);
    MultiEdit_pracownik = column.add("MultiEdit_pracownik", 300);
    MultiEdit_czas = column.add("MultiEdit_czas", 200);
    MultiEdit_czas->changemode(meDateTime);
    MultiEdit_status = column.add("MultiEdit_status", 200);
    MultiEdit_status->changemode(meBool);
    MultiEdit_status->setMeOnTxt(slang(528));
    MultiEdit_status->setMeOffTxt(slang(527));
    MultiEdit_udp = column.add("MultiEdit_udp", 420);
    MultiEdit_udp->changebvisible(false);
    // Uses the column's y after the last add, so a further field row has to be added above this
    // call.
    finishWithPages(column.y);

    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_maszyna, u"obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"pracownik^L576"_s, QString());
    EDB->LabelForME(MultiEdit_czas, u"Czas^L21"_s, QString());
    EDB->LabelForME(MultiEdit_status, u"Status^L259"_s, QString());
    EDB->LabelForME(MultiEdit_udp, u"info dla przełożonych^L651"_s, QString());
    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { afterObject(); });
}

TEV_OST::~TEV_OST() = default;

void TEV_OST::activate()
{
    ShowHeader(this, Panel_head, mode, u"Ost^L502"_s, u"ost^L502"_s, u"awaria^L452"_s, EventKind::Warning);
    PageControl1->setCurrentIndex(0);
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    BindResponsible(MultiEdit_pracownik);
    if (mode != 0) {
        // A failed load ends activation here, before any field is filled and before the log is
        // read.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        FromRecord(common(), ev.f);
        MultiEdit_czas->writedatetime(ev.f.timeA);
        MultiEdit_status->writevbool(ev.f.ok);
    } else {
        // A new warning starts with the present time and as not yet considered.
        ByCurrentUser(common(), ev.f);
        MultiEdit_czas->writedatetime(TDateTime::now());
        MultiEdit_status->writevbool(false);
    }
    ev.ToF2();
    afterObject();
    EVL->GetData(idd);
}

CommonControls TEV_OST::common() const
{
    return {MultiEdit_nazwa, MultiEdit_maszyna, MultiEdit_pracownik, MultiEdit_udp, AdvMemo1, AdvMemo2};
}

void TEV_OST::afterObject()
{
    EnableInfo(XiButton_info, GetTag(MultiEdit_maszyna));
}

void TEV_OST::save()
{
    const int idm = GetTag(MultiEdit_maszyna);
    // Checked before EVE->f is touched, so rejected input leaves the record as it was.
    if (!Valid(*EDB, MultiEdit_nazwa->vString(), 565, idm)) return;

    TORVO_EVFHRec& f = EVE->f;
    // Set on every save, so a request's row opened here is stored as a warning.
    f.mode = EventKind::Warning;
    f.ok = MultiEdit_status->vBool();
    ToRecord(common(), mode, f);
    f.timeA = MultiEdit_czas->vDateTime();
    // Derived from the f.ok set above, so order and status agree: a considered warning gets
    // WarningClosed, an open one WarningOpen.
    f.gorder = f.ok ? EventOrder::WarningClosed : EventOrder::WarningOpen;
    const TransactionRule::Result r = EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::Warning, -1);
    // A refused write returns without accept(), so the window stays open with what was typed.
    if (Refused(r)) return;
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
