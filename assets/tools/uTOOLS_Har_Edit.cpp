/*
 * Edits one inspection task of a tool, kept as an event of kind ToolCheck. The opener supplies the
 * tool, the mode and, for an existing task, its id before activation, which fills the fields from
 * the stored event or from defaults. Saving writes the fields into the same event record that
 * activation prepared, so members without a field here keep their loaded values.
 */
#include "tools/uTOOLS_Har_Edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "forms/EditorFields.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "windows/uKVXC_SForm.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {
// Dictionary 29: the tasks planned for tools.
constexpr int kTaskDictionary = 29;
} // namespace

TTOOLS_Har_Edit::TTOOLS_Har_Edit(QWidget* parent) : TEV_EventEditorWindow(parent, u"TTOOLS_Har_Edit"_s)
{
    FieldColumn column = fieldColumn();
    MultiEdit_tools = column.add("MultiEdit_tools", 420);
    // The tool is fixed by the opener, so its field is read-only and has no button.
    MultiEdit_tools->changeronly(true);
    MultiEdit_tools->changebvisible(false);
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", 420);
    MultiEdit_data = column.add("MultiEdit_data", 200);
    MultiEdit_data->changemode(meDate);
    MultiEdit_status = column.add("MultiEdit_status", 200);
    MultiEdit_status->changemode(meBool);
    MultiEdit_status->setMeOnTxt(slang(602));
    MultiEdit_status->setMeOffTxt(slang(600));
    MultiEdit_pracownik = column.add("MultiEdit_pracownik", 300);
    finishWithPages(column.y, false);

    EDB->LabelForME(MultiEdit_tools, u"Narzędzie^L325"_s, QString());
    EDB->LabelForME(MultiEdit_nazwa, u"Zadanie^L529"_s, QString());
    EDB->LabelForME(MultiEdit_data, u"Data^L22"_s, QString());
    EDB->LabelForME(MultiEdit_status, u"Status^L259"_s, QString());
    EDB->LabelForME(MultiEdit_pracownik, u"Odpowiedzialny^L578"_s, QString());
    EDB->LimitTexts(u"ev"_s, {{MultiEdit_nazwa, u"name"_s}});
    KVX->DIC->ToMultiEditBind(quint8(kTaskDictionary), MultiEdit_nazwa);
}

TTOOLS_Har_Edit::~TTOOLS_Har_Edit() = default;

void TTOOLS_Har_Edit::activate()
{
    ShowHeader(this, Panel_head, mode, u"Ost^L509"_s, u"Przegląd narzędzia^L509"_s, QString(),
               EventKind::ToolCheck);
    PageControl1->setCurrentIndex(0);
    const TORVO_SUR& U = orvo_set->U;
    // Of an existing task the responsible may also be changed by those with
    // the right to change the responsible.
    BindResponsible(MultiEdit_pracownik, U.isAdminS || (mode != 0 && U.po_change));
    TORVO_EV_AR& ev = *EVE;
    // Clears what an earlier activation left in the record, so that a new task does not start with
    // another task's values.
    ev.reset();
    ShowLinked(MultiEdit_tools, tool, id_tool);
    if (mode != 0) {
        // On a failed load the fields stay unfilled and the rest of the activation is skipped.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        const TORVO_EVFHRec& f = ev.f;
        MultiEdit_nazwa->writevstring(f.nazwa);
        ShowLinked(MultiEdit_pracownik, f.pr_odpow_str, f.pr_odpow_id);
        MultiEdit_data->writedate(f.timeA);
        MultiEdit_status->writevbool(f.ok);
        AdvMemo1->setPlainText(f.txt1);
        AdvMemo2->setPlainText(f.txt2);
    } else {
        // A new task starts as open, dated now, with the current user as both its responsible and
        // its author.
        MultiEdit_data->writedate(TDateTime::now());
        ShowUser(MultiEdit_pracownik, KVX->USR->CU.id);
        ev.f.pr_dodal_id = KVX->USR->CU.id;
        MultiEdit_status->writevbool(false);
    }
    // Runs once the record holds its starting state, loaded or new, and before saving changes it.
    ev.ToF2();
}

void TTOOLS_Har_Edit::save()
{
    EDB->ValidationReset();
    // Trimming serves the test only: a name of blanks is refused, but " Oil " is stored with its
    // spaces. Both checks run before the result is tested, so one attempt can report both.
    if (MultiEdit_nazwa->vString().trimmed().isEmpty()) EDB->ValidationAdd(slang(709));
    // A task of no tool would show in no list.
    if (id_tool == 0) EDB->ValidationAdd(RequiredText(325));
    if (EDB->ValidationTest()) return;

    TORVO_EVFHRec& f = EVE->f;
    f.mode = EventKind::ToolCheck;
    f.id_tools = id_tool;
    f.nazwa = MultiEdit_nazwa->vString();
    f.timeA = MultiEdit_data->vDate();
    f.pr_odpow_id = GetTag(MultiEdit_pracownik);
    f.pr_odpow_str = MultiEdit_pracownik->vString();
    f.p_podmiot = PlannedSubject::Tool;
    f.txt1 = AdvMemo1->toPlainText();
    f.txt2 = AdvMemo2->toPlainText();
    f.ok = MultiEdit_status->vBool();
    // Status and sort order both follow the finished mark, so the three cannot disagree: ticked
    // gives Finished and PlannedClosed, unticked gives Planned and PlannedOpen, whatever was
    // loaded.
    f.p_status = f.ok ? PlannedStatus::Finished : PlannedStatus::Planned;
    f.gorder = f.ok ? EventOrder::PlannedClosed : EventOrder::PlannedOpen;
    // A refused write leaves the window open with the user's input, and idd_out is not set.
    if (Refused(EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::ToolCheck, -1))) return;
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
