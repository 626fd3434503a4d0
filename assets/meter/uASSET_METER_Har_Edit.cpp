/*
 * Builds a modal window, fills it on its first show and writes the task through the record object
 * EVE. The constructor just creates, places and connects the controls; activate, run from
 * showEvent, reads mode, idd, meter and meter_id, so the caller sets these before the window is
 * shown. The status field drives the rest: statusChanged opens or locks the completion date and
 * the card buttons, and CompletionDate gives save and WriteCardDate the same answer. The card's
 * two dates are kept as last read, because WriteCardDate hands them over for comparison when it
 * updates the card.
 */
#include "meter/uASSET_METER_Har_Edit.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB_rule.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;
using namespace TransactionRule;

namespace {

constexpr int kWidth = 640;
constexpr int kFieldX = 170;
constexpr int kRow = 26;
constexpr int kTaskDictionary = 30;
// The task's planned date and the card's dates as the dates line shows them.
QString DateText(const QVariant& v)
{
    // A null value converts to an invalid QDate, so an empty column is shown with the text for an
    // unset date.
    const QDate d = v.toDate();
    return d.isValid() ? ShownDateText(TDateTime::fromQDate(d)) : UnsetDateText();
}

} // namespace

TASSET_METER_Har_Edit::TASSET_METER_Har_Edit(QWidget* parent) : RowWindow(parent)
{
    setObjectName(u"TASSET_METER_Har_Edit"_s);
    setModal(true);
    EVE = std::make_unique<TORVO_EV_AR>();
    Panel_head = HeadPanel(this, kWidth);
    FieldColumn column{this, kFieldX, 52, kRow};
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", 420);
    MultiEdit_meter = column.add("MultiEdit_meter", 420);
    MultiEdit_meter->changeronly(true);
    MultiEdit_meter->changebvisible(false);
    MultiEdit_timeA = column.add("MultiEdit_timeA", 140);
    MultiEdit_timeA->changemode(meDate);
    MultiEdit_status = column.add("MultiEdit_status", 140);
    MultiEdit_status->changemode(meBool);
    MultiEdit_timeE = column.add("MultiEdit_timeE", 140);
    MultiEdit_timeE->changemode(meDate);
    MultiEdit_odp = column.add("MultiEdit_odp", 300);
    MultiEdit_wynik = column.add("MultiEdit_wynik", 420);
    MultiEdit_wynik->changebvisible(false);

    Label_dates = new QLabel(this);
    Label_dates->setObjectName(u"Label_dates"_s);
    // From here down positions are taken from column.y, where the field column ended, so another
    // field above moves the dates line, the buttons, the memo and the OK row together.
    Label_dates->setGeometry(20, column.y + 4, kWidth - 40, 18);
    const int buttonsY = column.y + 28;
    Label_d = new QLabel(slangf(u"d^L799"_s), this);
    Label_d->setObjectName(u"Label_d"_s);
    Label_d->adjustSize();
    Label_d->move(20, buttonsY + 3);
    // Measured after adjustSize, because the label's width depends on the translated phrase. The
    // label starts at 20, which leaves a gap of 10 before the first button. A label 80 wide gives
    // bx 110, and the second button then ends at 110 + 270 + 260 = 640, the full width of the
    // window.
    const int bx = 30 + Label_d->width();
    XiButton_data_ok = SmallButton(this, "XiButton_data_ok", slangf(u"D^L806  "_s), bx, buttonsY, 260);
    XiButton_data_nk = SmallButton(this, "XiButton_data_nk", slangf(u"D^L807  "_s), bx + 270, buttonsY, 260);

    AdvMemo1 = Memo(true, "AdvMemo1");
    AdvMemo1->setParent(this);
    AdvMemo1->setGeometry(10, buttonsY + 34, kWidth - 20, 140);
    std::tie(XiButton_ok, XiButton_cancel) =
        OkCancelButtons(this, kWidth, AdvMemo1->geometry().bottom() + 10);

    // The query of this form object, EDB->Q, also runs the card statements and the save, so EDB
    // must exist before activate is reached.
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    EDB->LabelForME(MultiEdit_nazwa, u"Zadanie^L529"_s, QString());
    EDB->LabelForME(MultiEdit_meter, u"Miernik^L812"_s, QString());
    EDB->LabelForME(MultiEdit_timeA, u"Data realizacji^L606"_s, QString());
    EDB->LabelForME(MultiEdit_timeE, u"Data realizacji^L608"_s, QString());
    EDB->LabelForME(MultiEdit_status, u"Status^L259"_s, QString());
    EDB->LabelForME(MultiEdit_odp, u"Odpowiedzialny^L578"_s, QString());
    EDB->LabelForME(MultiEdit_wynik, u"Wynik^L815"_s, QString());
    EDB->LimitTexts(u"ev"_s, {{MultiEdit_nazwa, u"name"_s}});
    // These texts stay for an existing task; activate replaces them when a task is added.
    MultiEdit_status->setMeOnTxt(slang(523));
    MultiEdit_status->setMeOffTxt(slang(524));

    KVX->DIC->ToMultiEditBind(kTaskDictionary, MultiEdit_nazwa);
    connect(MultiEdit_status, &TMultiEdit::OnChangeV, this, &TASSET_METER_Har_Edit::statusChanged);
    connect(XiButton_data_ok, &QPushButton::clicked, this, [this] { WriteCardDate(LastCalibration); });
    connect(XiButton_data_nk, &QPushButton::clicked, this, [this] { WriteCardDate(NextCalibration); });
    connect(XiButton_ok, &QPushButton::clicked, this, &TASSET_METER_Har_Edit::save);
    // Both results are cleared before closing, so a caller that reads idd_out or Tag after a
    // cancel finds 0 and not a task.
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        idd_out = 0;
        Tag = 0;
        reject();
    });
}

TASSET_METER_Har_Edit::~TASSET_METER_Har_Edit() = default;

void TASSET_METER_Har_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again whenever a hidden window is shown. The flag is swapped to false
    // on the first one, so a later show does not reload the fields over what the user has typed.
    if (std::exchange(first, false)) activate();
}

void TASSET_METER_Har_Edit::activate()
{
    ShowHeader(this, Panel_head, mode, u"Ost^L510"_s, slang(510), QString(), EventKind::InstrumentCheck);
    ShowLinked(MultiEdit_meter, meter, meter_id);
    showCardDates();
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    const TORVO_SUR& U = orvo_set->U;
    BindResponsible(MultiEdit_odp);
    if (mode != 0) {
        // When loading fails the method ends here, before an unfilled record could reach the
        // fields.
        if (!LoadOrClose(this, ev, *EDB, idd)) return;
        const TORVO_EVFHRec& f = ev.f;
        MultiEdit_nazwa->writevstring(f.nazwa);
        ShowLinked(MultiEdit_odp, f.pr_odpow_str, f.pr_odpow_id);
        MultiEdit_timeA->writedate(f.timeA);
        MultiEdit_status->writevbool(f.ok);
        MultiEdit_timeE->writedate(f.timeE);
        MultiEdit_wynik->writevstring(f.uwagiw);
        AdvMemo1->setPlainText(f.txt1);
    } else {
        MultiEdit_status->setMeOnTxt(slang(602));
        MultiEdit_status->setMeOffTxt(slang(600));
        MultiEdit_timeA->writedate(TDateTime::now());
        // A new task starts with no completion date; if it is then marked done and the date stays
        // empty, CompletionDate falls back to the planned one.
        MultiEdit_timeE->writedate(TDateTime());
        ShowUser(MultiEdit_odp, KVX->USR->CU.id);
        // Only an administrator hands a new task to someone else.
        MultiEdit_odp->changebvisible(U.isAdminS);
        ev.f.pr_dodal_id = KVX->USR->CU.id;
        MultiEdit_status->writevbool(false);
    }
    ev.ToF2();
    // Called directly so that the date field and the buttons match the status just written,
    // whether or not writing it raised OnChangeV.
    statusChanged();
}

// Runs on each status change and once at the end of activate. The buttons follow the same
// condition that WriteCardDate tests again for itself.
void TASSET_METER_Har_Edit::statusChanged()
{
    const bool done = MultiEdit_status->vBool();
    MultiEdit_timeE->write_enabled2(done);
    XiButton_data_ok->setEnabled(done);
    XiButton_data_nk->setEnabled(done);
}

// For a done task planned on the 10th, an empty completion field gives the 10th and a field
// holding the 12th gives the 12th. If both fields are empty the result is null, which callers must
// be ready for.
TDateTime TASSET_METER_Har_Edit::CompletionDate() const
{
    if (!MultiEdit_status->vBool()) return MultiEdit_timeE->vDate();
    const TDateTime given = MultiEdit_timeE->vDate();
    return given.isNull() ? MultiEdit_timeA->vDate() : given;
}

void TASSET_METER_Har_Edit::WriteCardDate(CardDate which)
{
    // With meter_id 0 there is no card to update, so nothing is written even for a done task.
    if (!MultiEdit_status->vBool() || meter_id == 0) return;
    // A column name cannot be a bound parameter, so it is put into the statement text; it comes
    // from these two literals and not from input. The date itself is bound as :d.
    const QString column = which == LastCalibration ? u"data_ok"_s : u"data_nk"_s;
    const TDateTime day = CompletionDate();
    // A null completion date is passed on as an empty QVariant, so that no made-up day reaches the
    // card.
    const QVariant value = day.isNull() ? QVariant() : QVariant(day.date());
    LoadedRowCheck card(u"pp_karta"_s);
    // Both dates are handed over as they were last shown, while the list given to Update names
    // just the column being written.
    card.LoadedValues(meter_id, {{u"data_ok"_s, m_lastShown}, {u"data_nk"_s, m_nextShown}});
    fb::Query& q = *EDB->Q;
    const Result r = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        card.Update(q, u"update pp_karta set %1 = :d"_s.arg(column), [&] { q.setParam(u"d"_s, value); },
                    {column});
    });
    // The message is mini-HTML, so the card's name is escaped; a name with < or & would otherwise
    // be read as markup.
    if (r.error)
        forms::ShowRefusedWrite(u"Nie zmieniono daty karty <b>%1</b>:"_s.arg(MiniHtml::Escape(meter)),
                                *r.error);
    // Read again after success and after refusal. This renews m_lastShown and m_nextShown too;
    // without it a second click would compare the card with values from before the first.
    showCardDates();
}

void TASSET_METER_Har_Edit::showCardDates()
{
    // Both start empty, so if the query brings no row the line shows two unset dates and no
    // leftovers from an earlier read.
    QVariant last, next;
    RunStatement(*EDB->Q, Access::Read, OnError::RollBack,
                 u"select data_ok, data_nk from pp_karta where id = :id"_s, {meter_id}, [&] {
                     last = EDB->Q->value(0);
                     next = EDB->Q->value(1);
                 });
    m_lastShown = last;
    m_nextShown = next;
    Label_dates->setText(slang(806) + u": "_s + DateText(last) + u"  "_s + slang(807) + u": "_s +
                         DateText(next));
}

void TASSET_METER_Har_Edit::save()
{
    // Messages from an earlier attempt are dropped first, otherwise a name filled in since would
    // still be reported as lacking.
    EDB->ValidationReset();
    if (MultiEdit_nazwa->vString().trimmed().isEmpty()) EDB->ValidationAdd(u"pole nazwa jest wymagane"_s);
    if (EDB->ValidationTest()) return;

    TORVO_EVFHRec& f = EVE->f;
    const bool done = MultiEdit_status->vBool();
    f.mode = EventKind::InstrumentCheck;
    // The card comes from the caller's meter_id; the field that shows it is read-only and is not
    // consulted.
    f.id_opomiarowanie = meter_id;
    f.ok = done;
    if (mode == 0) f.pr_dodal_id = KVX->USR->CU.id;
    f.pr_odpow_id = GetTag(MultiEdit_odp);
    f.timeA = MultiEdit_timeA->vDate();
    f.timeE = CompletionDate();
    f.nazwa = MultiEdit_nazwa->vString();
    f.p_podmiot = PlannedSubject::Instrument;
    // The ok flag, p_status and gorder are all derived from the same done value, so they must be
    // changed together to keep the stored task consistent.
    f.p_status = done ? PlannedStatus::Finished : PlannedStatus::Planned;
    f.txt1 = AdvMemo1->toPlainText();
    f.uwagiw = MultiEdit_wynik->vString();
    f.gorder = done ? EventOrder::PlannedClosed : EventOrder::PlannedOpen;
    const Result r = EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::InstrumentCheck, -1);
    if (Refused(r)) return;
    // Taken after the refusal check, so a failed save leaves idd_out as it was.
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
