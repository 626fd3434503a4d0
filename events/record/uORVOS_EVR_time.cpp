// The time editor of the reactive events: three moments (report, start and
// end of service), the durations between them, the suspension and the cost.
// Any window whose controls carry the names FindME looks for gets it.
//
// Moments are wall-clock readings: a duration is the whole number of seconds
// between two readings as the clock showed them, whatever daylight saving
// did in between, and a span added to a moment moves its reading by exactly
// that many seconds.

#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"

#include <QLabel>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The moments and durations as the summary and the legend number them.
struct TimeTerm {
    // Number of the phrase for slang(); the symbol beside it is shown untranslated.
    int phrase;
    const char* symbol;
};
// The order is relied on: the first three are moments, the other five durations. me_hasstring
// pairs entries 3 to 7 with its values by position, and ME_Legend puts a gap before entry 3.
constexpr TimeTerm kTerms[] = {
    {610, "TA"},    {611, "TB"},    {612, "TE"},    {613, "Twait"},
    {614, "Tserv"}, {615, "Twork"}, {616, "Tsusp"}, {617, "Ttotal"},
};

// Decimal hours, as the record keeps them: 08:00 to 09:30 is 5400 seconds, which gives 1.5.
double hoursBetween(TDateTime from, TDateTime to)
{
    return myTime->SekundOdDo(from, to) / 3600.0;
}

// Gives the first field whose name matches in any letter case, or null when the window has none.
// The callers accept null, which is what lets windows with fewer fields use the same editor.
TMultiEdit* findField(QWidget* f, const QString& name)
{
    for (TMultiEdit* me : f->findChildren<TMultiEdit*>())
        if (me->objectName().compare(name, Qt::CaseInsensitive) == 0) return me;
    return nullptr;
}

TXiButton* findButton(QWidget* f, const QString& name)
{
    for (TXiButton* b : f->findChildren<TXiButton*>())
        if (b->objectName().compare(name, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

// A caption left of a time field, level with its text.
void labelLeftOf(TMultiEdit* me, const QString& text)
{
    if (!me || !me->parentWidget()) return;
    auto* label = new QLabel(text, me->parentWidget());
    label->setObjectName(me->objectName() + u"_label"_s);
    // ME_Validate reads this name back to tell the user which amount is negative.
    me->setAccessibleName(text);
    label->adjustSize();
    // The width is read here, so adjustSize has to come first. The caption ends 4 pixels before
    // the field: with the field at x 200 and a caption 60 wide, it starts at 136.
    label->move(me->x() - 4 - label->width(), me->y() + 7 - label->height() / 2);
    label->show();
}

// A time field is switched through its own write_enabled2, other widgets through setEnabled. Null
// fails the cast and the second test, so a missing control is skipped.
void enable(QWidget* w, bool on)
{
    if (auto* me = qobject_cast<TMultiEdit*>(w))
        me->write_enabled2(on);
    else if (w)
        w->setEnabled(on);
}

// The pointer turns null when the widget is destroyed; a missing field then counts as 0, and in
// fieldMoment as an empty moment.
double fieldValue(const QPointer<TMultiEdit>& me)
{
    return me ? me->vFloat() : 0.0;
}

TDateTime fieldMoment(const QPointer<TMultiEdit>& me)
{
    return me ? me->vDateTime() : TDateTime();
}

} // namespace

// Run this before the other ME_ methods that use the controls, and once per window: a second call
// would add a second set of captions and connect the buttons again, so that one click ran
// ME_Action twice.
void TORVO_EV_AR::FindME(QWidget* f)
{
    me_timea = findField(f, u"multiedit_ta"_s);
    me_timeb = findField(f, u"multiedit_tb"_s);
    me_timee = findField(f, u"multiedit_te"_s);
    me_hsusp = findField(f, u"multiedit_hsusp"_s);
    me_koszt = findField(f, u"multiedit_koszt"_s);
    me_button_ta = findButton(f, u"xibutton_ta"_s);
    me_button_tb = findButton(f, u"xibutton_tb"_s);
    me_button_sp = findButton(f, u"xibutton_sp"_s);
    me_button_koszt = findButton(f, u"xibutton_koszt"_s);
    labelLeftOf(me_timea, slang(610) + u" [ TA ]"_s);
    labelLeftOf(me_timeb, slang(611) + u" [ TB ]"_s);
    labelLeftOf(me_timee, slang(612) + u" [ TE ]"_s);
    // labelLeftOf shows its caption, which would otherwise stand beside a field that is not there.
    // isHidden is true only for a field hidden on purpose, not for one whose window has yet to
    // open.
    if (me_hsusp && !me_hsusp->isHidden())
        labelLeftOf(me_hsusp, slangf(u"Czas zawieszenia^L616"_s) + u" [ Tsusp ]"_s);
    labelLeftOf(me_koszt, slangf(u"Koszt^L379"_s));
    // The tag is read at the click and selects the case in ME_Action. The connection ends with the
    // button and not with this object, so this object has to outlive the buttons.
    for (TXiButton* b :
         {me_button_ta.data(), me_button_tb.data(), me_button_sp.data(), me_button_koszt.data()})
        if (b) QObject::connect(b, &QPushButton::clicked, b, [this, b] { ME_Action(GetTag(b)); });
}

// Reduces the status to a stage: 0 reported, 1 in service, 2 finished. It gives -1 for a kind
// without stages, a negative status or one past the finished value, which differs between the two
// groups of kinds.
int TORVO_EV_AR::ME_StageOf(int kind, int status)
{
    int finished = 0;
    switch (kind) {
    case EventKind::Failure:
    case EventKind::Defect:
        finished = FailureState::Finished;
        break;
    case EventKind::Operation:
    case EventKind::Modernisation:
        finished = OperationState::Finished;
        break;
    default:
        return -1;
    }
    if (status == 0) return 0;
    if (status > 0 && status < finished) return 1;
    return status == finished ? 2 : -1;
}

void TORVO_EV_AR::ME_Estate()
{
    // The stages build on each other: a finished event also counts as serving, so TB stays open
    // for correction after the end is known.
    const bool serving = me_state >= 1;
    const bool finished = me_state >= 2;
    enable(me_timea, true);
    enable(me_timeb, serving);
    // In service only the start is known: the button next to TA sets it; the
    // one next to TB would set the end, which waits for the finish.
    enable(me_button_ta, serving);
    enable(me_button_tb, finished);
    enable(me_timee, finished);
    enable(me_hsusp, finished);
    enable(me_button_sp, finished);
    enable(me_koszt, finished);
    enable(me_button_koszt, finished);
}

// nr is the tag of the clicked button. Whatever the case did, even nothing, the durations and both
// labels are refreshed at the end.
void TORVO_EV_AR::ME_Action(int nr)
{
    switch (nr) {
    case 1:
        EventEditorParts::AskSpanAfter(me_timea, me_timeb, u"Czas od zgłoszenia do rozpoczęcia^L1161"_s);
        break;
    case 2:
        EventEditorParts::AskSpanAfter(me_timeb, me_timee, u"Czas od zgłoszenia do rozpoczęcia^L1162"_s);
        break;
    case 13:
        if (me_hsusp) {
            // The field holds hours and the dialog works in seconds: 1.25 becomes 4500, and an
            // answer of 5400 is written back as 1.5. Rounding keeps a fraction such as 4499.9999
            // from losing a second. An answer of 0 leaves the field alone.
            const int start = int(std::lround(me_hsusp->vFloat() * 3600));
            const int answer = KVX->D->DGMToSec(u"Podaj nowy czas^L1590"_s, start);
            if (answer != 0) me_hsusp->writevfloat(answer / 3600.0);
        }
        break;
    case 15:
        // Rate times net work time: 40 for 3 hours of service with 0.5 suspended gives 100. hwork
        // is the value of the last recalculation, while the suspension is read from its field. A
        // rate of 0 keeps the cost already entered.
        if (me_koszt && stawkag != 0) me_koszt->writevfloat(stawkag * (hwork - fieldValue(me_hsusp)));
        break;
    default:
        break;
    }
    ME_Recalc2();
}

// A duration is recomputed only when both its ends are set; otherwise the loaded or last computed
// value stays. TA 08:00, TB 09:00 and TE 12:00 give hwait 1, hwork 3 and hdown 4. hsusp must be
// read before the labels are built, as both texts use it.
void TORVO_EV_AR::ME_Recalc2()
{
    const TDateTime ta = fieldMoment(me_timea);
    const TDateTime tb = fieldMoment(me_timeb);
    const TDateTime te = fieldMoment(me_timee);
    if (!tb.isNull() && !te.isNull()) hwork = hoursBetween(tb, te);
    if (!ta.isNull() && !te.isNull()) hdown = hoursBetween(ta, te);
    if (!ta.isNull() && !tb.isNull()) hwait = hoursBetween(ta, tb);
    hsusp = fieldValue(me_hsusp);
    if (me_htmlabel_hh) me_htmlabel_hh->setMiniHtml(me_hasstring());
    if (me_htmlabel_err) me_htmlabel_err->setMiniHtml(me_errstring());
}

// Uses the members and not the fields, so ME_Recalc2 has to run after a change. Equal values pass:
// 2 hours of service with 2 suspended leaves 0, while 2.5 suspended gives -0.5.
bool TORVO_EV_AR::suspensionExceedsService() const
{
    return hwork - hsusp < 0;
}

// An empty result means that nothing was found. The time checks depend on the stage, so moments
// the user cannot enter yet are not judged; the amounts are checked at any stage. Equal moments
// are accepted.
QString TORVO_EV_AR::ME_Validate() const
{
    const TDateTime ta = fieldMoment(me_timea);
    const TDateTime tb = fieldMoment(me_timeb);
    const TDateTime te = fieldMoment(me_timee);
    QString lines;
    const auto line = [&](const QString& text) { lines += slangf(text) + u"<br>"_s; };
    if (me_state >= 1 && ta > tb) line(u"Czas rozpoczęcia mniejszy od od czasu zgłoszenia^L1163"_s);
    if (me_state >= 2) {
        if (ta > te) line(u"Czas zakończenia mniejszy od od czasu zgłoszenia^L1164"_s);
        if (tb > te) line(u"Czas zakończenia mniejszy od od czasu rozpoczęcia^L1165"_s);
        // The work time would be negative, and so would the cost made from it.
        if (suspensionExceedsService()) line(u"Czas zawieszenia (Tsusp) większy od czasu obsługi (Tserv)"_s);
    }
    // The boxes take no minus sign, but a pasted or calculated one is there
    // all the same: an amount below zero is never saved.
    for (const QPointer<TMultiEdit>& me : {me_hsusp, me_koszt})
        if (me && me->vFloat() < 0)
            lines += u"Pole „%1” nie może być ujemne.<br>"_s.arg(MiniHtml::Escape(me->accessibleName()));
    return lines;
}

// Repeats the time checks of ME_Validate as short markers for the label, without the check for
// negative amounts. A new time rule has to go into both methods.
QString TORVO_EV_AR::me_errstring() const
{
    const TDateTime ta = fieldMoment(me_timea);
    const TDateTime tb = fieldMoment(me_timeb);
    const TDateTime te = fieldMoment(me_timee);
    QString markers;
    if (me_state >= 1 && ta > tb) markers += u"<b>TA > TB</b> <br>"_s;
    if (me_state >= 2) {
        if (ta > te) markers += u"<b>TA > TE</b> <br>"_s;
        if (tb > te) markers += u"<b>TB > TE</b> <br>"_s;
        if (suspensionExceedsService()) markers += u"<b>TWork [Tsusp] 0</b>"_s;
    }
    return markers.isEmpty() ? QString() : u"err:<br>"_s + markers;
}

QString TORVO_EV_AR::me_hasstring() const
{
    // In the order of kTerms from entry 3: Twait, Tserv, Twork, Tsusp, Ttotal. Twork is not stored
    // but derived as service less suspension.
    const double values[] = {hwait, hwork, hwork - hsusp, hsusp, hdown};
    QString s;
    for (int i = 0; i < 5; ++i) {
        const TimeTerm& term = kTerms[i + 3];
        s += u"<b>%1.</b><ind=\"20\">"_s.arg(i + 4) + slang(term.phrase) + u"<ind=\"150\"><b>"_s +
             QLatin1String(term.symbol) + u"</b>"_s;
        // A zero duration keeps its numbered line but shows no figures.
        if (values[i] != 0)
            s += u"<ind=\"200\">"_s + FormatFloat(u"# ##0.00h"_s, values[i]) + u"<ind=\"260\">[ "_s +
                 myTime->SecTcDGM(std::llround(values[i] * 3600)) + u" ]"_s;
        s += u"<br>"_s;
    }
    return s;
}

// The durations are taken from the record and not worked out from the moments, so stored values
// remain even where a moment is empty.
void TORVO_EV_AR::ME_Load()
{
    if (me_timea) me_timea->writedatetime(f.timeA);
    if (me_timeb) me_timeb->writedatetime(f.timeB);
    if (me_timee) me_timee->writedatetime(f.timeE);
    if (me_hsusp) me_hsusp->writevfloat(f.hsusp);
    if (me_koszt) me_koszt->writevfloat(f.koszt);
    hwait = f.hwait;
    hwork = f.hwork;
    hdown = f.hdown;
    hsusp = f.hsusp;
}

void TORVO_EV_AR::ME_Reset()
{
    for (TMultiEdit* me : {me_timea.data(), me_timeb.data(), me_timee.data()})
        if (me) me->writedatetime(TDateTime());
    for (TMultiEdit* me : {me_hsusp.data(), me_koszt.data()})
        if (me) me->writevfloat(0);
    // Emptying the fields is not enough: ME_Recalc2 leaves a duration alone when one of its ends
    // is empty, so the old figures would stay.
    hwait = hwork = hdown = hsusp = 0;
}

// Fills f only and writes nothing to the database. The durations and the suspension come from the
// last ME_Recalc2, which therefore has to run first; the moments and the cost are read from the
// fields. A missing field stores an empty moment or a cost of 0.
void TORVO_EV_AR::ME_Save()
{
    f.timeA = fieldMoment(me_timea);
    f.timeB = fieldMoment(me_timeb);
    f.timeE = fieldMoment(me_timee);
    f.hwait = hwait;
    f.hwork = hwork;
    f.hdown = hdown;
    f.hsusp = hsusp;
    f.koszt = fieldValue(me_koszt);
}

QString TORVO_EV_AR::ME_Legend()
{
    QString s;
    for (int i = 0; i < 8; ++i) {
        if (i == 3) s += u"<br>"_s;
        s += u"<b>%1.</b><ind=\"20\">"_s.arg(i + 1) + slang(kTerms[i].phrase) + u"<ind=\"170\"><b>"_s +
             QLatin1String(kTerms[i].symbol) + u"</b><br>"_s;
    }
    return s;
}
