/*
 * Builds the editor window of a formal-legal activity, fills it from the database or with
 * defaults, and writes it back. The constructor only lays out and binds the fields; activate()
 * loads the record EVE for the current mode and copies it into them. save() checks the input,
 * copies the fields back into the same record and lets the record write itself. The object is held
 * as the tag of MultiEdit_maszyna, which the info button, the list of required activities and
 * save() all read.
 */
#include "schedule/uEV_EHAR_CFP.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "registers/FileField.h"
#include "tools/uORVOS_Tools.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

TEV_EHAR_CFP::TEV_EHAR_CFP(QWidget* parent) : TEV_EventEditorWindow(parent, u"TEV_EHAR_CFP"_s)
{
    FieldColumn column = fieldColumn();
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", 420);
    MultiEdit_nazwa->write_dbi_notnull(true);
    MultiEdit_maszyna = column.add("MultiEdit_maszyna", 390);
    MultiEdit_maszyna->write_dbi_notnull(true);
    // The button stands 4 pixels to the right of the 390 wide field, on the same row.
    XiButton_info = SmallButton(this, "XiButton_info", u"i"_s, FieldX + 394, MultiEdit_maszyna->y(), 26);
    MultiEdit_czas = column.add("MultiEdit_czas", 200);
    MultiEdit_czas->changemode(meDate);
    MultiEdit_status = column.add("MultiEdit_status", 200);
    MultiEdit_status->changemode(meBool);
    MultiEdit_status->setMeOnTxt(slang(602));
    MultiEdit_status->setMeOffTxt(slang(600));
    MultiEdit_pracownik = column.add("MultiEdit_pracownik", 300);
    // Field() does not move the column on, so MultiEdit_FZName, added next, gets the same row. It
    // is then shifted right by 86: the 80 of this box and a gap of 6.
    MultiEdit_FZ = Field(this, "MultiEdit_FZ", FieldX, column.y, 80);
    MultiEdit_FZName = column.add("MultiEdit_FZName", 300);
    MultiEdit_FZName->move(FieldX + 86, MultiEdit_FZName->y());
    Label_bf = new QLabel(u"BF"_s, this);
    Label_bf->setObjectName(u"Label_bf"_s);
    Label_bf->move(MultiEdit_FZName->geometry().right() + 6, MultiEdit_FZName->y() + 2);
    MultiEdit_file = column.add("MultiEdit_file", 390);
    XiButton_file_clear =
        SmallButton(this, "XiButton_file_clear", u"X"_s, FieldX + 394, MultiEdit_file->y(), 26);
    MultiEdit_koszt = column.add("MultiEdit_koszt", 150);
    MultiEdit_koszt->changemode(meFloat);
    // The pages start below the last field, so a new field must be added to the column before this
    // call.
    finishWithPages(column.y);

    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_maszyna, u"Obiekt^L220"_s, QString());
    EDB->LabelForME(MultiEdit_czas, u"Data planowana^L606"_s, QString());
    EDB->LabelForME(MultiEdit_status, u"Status^L259"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"Odpowiedzialny^L578"_s, QString());
    EDB->LabelForME(MultiEdit_FZ, u"Firma zewnętrzna^L585"_s, QString());
    EDB->LabelForME(MultiEdit_file, u"Plik w zasobach^L892"_s, QString());
    EDB->LabelForME(MultiEdit_koszt, u"Szacowany koszt^L640"_s, QString());
    // The activities the law requires of the object's type.
    connect(MultiEdit_nazwa, &TMultiEdit::OnButtonClick, this,
            [this] { ctools->CzynnoscFP_To_Multiedit(GetTag(MultiEdit_maszyna), MultiEdit_nazwa); });
    BindObjectField(MultiEdit_maszyna, XiButton_info, [this] { afterObject(); });
    BindFirm({MultiEdit_FZ, MultiEdit_FZName, Label_bf});
    BindFile(MultiEdit_file, XiButton_file_clear);
}

TEV_EHAR_CFP::~TEV_EHAR_CFP() = default;

void TEV_EHAR_CFP::activate()
{
    const QString title = u"Czynność formalno prawna^L508"_s;
    ShowHeader(this, Panel_head, mode, title, title,
               u"inspekcje UDT, badania elektryczne, oc/ac dla pojazdów etc.^L496"_s, EventKind::FormalLegal);
    PageControl1->setCurrentIndex(0);
    // The record is cleared first, so nothing of an earlier activity can reach save() when adding.
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    BindResponsible(MultiEdit_pracownik);
    if (mode != 0) {
        // When the row cannot be loaded the fields are left unfilled and nothing more is done
        // here.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        const TORVO_EVFHRec& f = ev.f;
        FromRecord(common(), f);
        MultiEdit_czas->writedate(f.timeA);
        MultiEdit_status->writevbool(f.ok && mode == 1); // a clone is planned anew
        ShowLinked(MultiEdit_file, f.file_str, f.file_id);
        MultiEdit_koszt->writevfloat(f.koszt);
        // save() compares against this date in mode 2 only, so the other modes leave it alone.
        if (mode == 2) old_date = f.timeA;
    } else {
        ByCurrentUser(common(), ev.f);
        MultiEdit_czas->writedate(TDateTime::now());
        MultiEdit_status->writevbool(false);
    }
    // From here on both branches are served alike: ev.f holds either the loaded row or the
    // defaults for a new one.
    FirmFromRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, ev.f);
    ev.ToF2();
    afterObject();
    // The log belongs to an existing row; an added or cloned activity has none yet.
    if (mode == 1) EVL->GetData(idd);
}

CommonControls TEV_EHAR_CFP::common() const
{
    return {MultiEdit_nazwa, MultiEdit_maszyna, MultiEdit_pracownik, nullptr, AdvMemo1, AdvMemo2};
}

void TEV_EHAR_CFP::afterObject()
{
    EnableInfo(XiButton_info, GetTag(MultiEdit_maszyna));
}

void TEV_EHAR_CFP::save()
{
    const int idm = GetTag(MultiEdit_maszyna);
    const TDateTime date = MultiEdit_czas->vDate();
    // The field shows the day only: a clone on the source's day is the same activity again.
    const bool sameDay = mode == 2 && date.date() == old_date.date();
    // Only the days are compared: a source at 5 March 8:00 and a clone at 5 March 15:00 count as
    // the same day. The text for it goes into the check together with the name and the object,
    // before the record is touched.
    if (!Valid(*EDB, MultiEdit_nazwa->vString(), 210, idm, sameDay ? slang(719) + u"<br>"_s : QString()))
        return;

    // This is the record activate() filled, so fields not assigned below go into the write as they
    // were loaded.
    TORVO_EVFHRec& f = EVE->f;
    f.mode = EventKind::FormalLegal;
    ToRecord(common(), mode, f);
    f.timeA = date;
    FirmToRecord({MultiEdit_FZ, MultiEdit_FZName, Label_bf}, f);
    f.file_id = GetTag(MultiEdit_file);
    f.koszt = MultiEdit_koszt->vFloat();
    f.ok = MultiEdit_status->vBool();
    // A finished activity was done on its date; a planned one has not started.
    f.p_status = f.ok ? PlannedStatus::Finished : PlannedStatus::Planned;
    // Start and end follow the status in both directions: finished on 5 March sets both to that
    // date, and setting the activity back to planned empties them.
    f.timeB = f.ok ? date : TDateTime();
    f.timeE = f.timeB;
    f.gorder = f.ok ? EventOrder::PlannedClosed : EventOrder::PlannedOpen;
    const TransactionRule::Result r = EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::FormalLegal, -1);
    // A refused write must leave before idd_out, the tag and accept(), or the opener would take it
    // for a saved row.
    if (Refused(r)) return;
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
