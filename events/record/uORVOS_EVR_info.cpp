// The information texts of an event: the side panels of the event lists and
// the information window show them.

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QWidget>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by html_info_data and html_info_data2, so the labels of both texts have the same colour.
constexpr TColor kLabelColor = 0x000080;

QString dateTimeText(TDateTime t)
{
    // Only the last argument differs from dateText: false here, true there.
    return myTime->AsStr(t, 0, false);
}

QString dateText(TDateTime t)
{
    return myTime->AsStr(t, 0, true);
}

// Hours as days, hours and minutes.
QString spanText(double hours)
{
    // Hours are stored as fractions, so the product is rounded to whole seconds instead of cut
    // off: 1.5 h gives 5400 s, and a value a hair below 360 s still counts as 360.
    return myTime->SecTcDGM(qRound64(hours * 3600.0));
}

QString hoursText(double hours)
{
    return myStr->MyFormatFloat(u"# ##0.00h"_s, hours);
}

// The eight lines of the time model: three moments, then five durations in hours.
struct TimeLine {
    QString phrase;
    QString symbol;
    // Selects which of the next two fields counts: at when true, hours when false. The other one
    // holds only a filler value.
    bool moment;
    TDateTime at;
    double hours;
};

// The one source of the time model for both DataBlock::timing and graph_time_info, so the two
// texts can't differ in order, phrases or values. Both also look for the symbol TE to put a gap
// after the last moment, so renaming or moving that row changes both layouts.
QList<TimeLine> timeLines(const TORVO_EVFHRec& f)
{
    // Twork isn't stored in the record but worked out here as service time less suspension: hwork
    // 5 and hsusp 2 give 3 h. It turns negative when the suspension is longer than the service.
    // Ttotal shows hdown, not the field htotal.
    return {
        {slang(610), u"TA"_s, true, f.timeA, 0},      {slang(611), u"TB"_s, true, f.timeB, 0},
        {slang(612), u"TE"_s, true, f.timeE, 0},      {slang(613), u"Twait"_s, false, {}, f.hwait},
        {slang(614), u"Tserv"_s, false, {}, f.hwork}, {slang(615), u"Twork"_s, false, {}, f.hwork - f.hsusp},
        {slang(616), u"Tsusp"_s, false, {}, f.hsusp}, {slang(617), u"Ttotal"_s, false, {}, f.hdown},
    };
}

// Returns the builder held by KVX, not a fresh one. Its settings (pAnchor, ident, what PSet
// stores) outlive a call, so each function that builds a whole panel calls PSet before its first
// line.
THTMLProcessor& builder()
{
    return *KVX->PH;
}

// A line whose value links to `anchor`.
QString linked(const QString& anchor, const QString& name, const QString& value)
{
    // The anchor reaches Par through the shared builder, not as an argument. Setting it and
    // calling Par inside one function keeps the pair together when several results are joined with
    // +, where C++ leaves the order of the operands open.
    builder().pAnchor = anchor;
    return builder().Par(name, value, true);
}

QString line(const QString& name, const QString& value)
{
    return builder().Par(name, value, true);
}

// For values that are already markup, such as a_wgaHTML or the result of YN. Plain texts go
// through line instead.
QString htmlLine(const QString& name, const QString& valueHtml)
{
    return builder().ParHtml(name, valueHtml, true);
}

// Decides whether graph_time_info shows its two widgets or hides them.
bool hasServiceTimes(int kind)
{
    return kind == EventKind::Failure || kind == EventKind::Operation || kind == EventKind::Defect ||
           kind == EventKind::Modernisation;
}

// Asked by both confirmation and FP_btn_enable, so the text "not applicable" and the disabled
// button go together. A new kind without confirmations needs adding only here.
bool takesNoConfirmation(int kind)
{
    return kind == EventKind::Warning || kind == EventKind::FormalLegal || kind == EventKind::ToolCheck ||
           kind == EventKind::InstrumentCheck;
}

// The parts several kinds share.
class DataBlock {
public:
    // Keeps a reference, not a copy, so the record must outlive the block. The callers create it
    // as a local over the f of the event object.
    explicit DataBlock(const TORVO_EVFHRec& f) : f(f) {}

    QString resp() const
    {
        return linked(u"PO"_s, u"Odpowiedzialny^L578"_s, f.pr_odpow_str) +
               linked(u"PD"_s, u"Dodał^L531"_s, f.pr_dodal_str);
    }
    QString firm() const
    {
        if (!f.FZ) return {};
        // A firm known only by name has no id to open, so it is shown without a link; OpenInfoLink
        // likewise ignores FZ when the id is 0.
        if (f.FZ_ID != 0) return linked(u"FZ"_s, u"Firma zewnętrzna^L585"_s, f.fz_name);
        return line(u"Firma zewnętrzna^L585"_s, f.fz_name);
    }
    QString file() const
    {
        return f.file_id != 0 ? linked(u"FILE"_s, u"Plik^L411"_s, f.file_str) : QString();
    }
    // Only a user who may see prices, and only once the work is closed.
    QString cost() const
    {
        if (!orvo_set->U.view_price || !f.ok) return {};
        return builder().Par(u"^L640"_s, f.koszt, u"0.00"_s, true);
    }
    QString counter() const
    {
        return u"<br>"_s + builder().Par(u"licznik w trakcie^L414"_s, f.count, u"0.00"_s, true);
    }
    QString timing() const
    {
        QString s;
        for (const TimeLine& t : timeLines(f)) {
            s += u"<font color=\"clMaroon\">"_s + t.phrase + u"</font>"_s + builder().I() + u"<b>"_s +
                 t.symbol + u"</b> "_s;
            // A moment is printed as a date, a duration as hours plus its span in brackets. A zero
            // duration keeps its phrase and symbol but gets no value, so the list has the same
            // eight rows for every event.
            if (t.moment)
                s += dateTimeText(t.at);
            else if (t.hours != 0)
                s += hoursText(t.hours) + u"   [ "_s + spanText(t.hours) + u" ]"_s;
            s += u"<br>"_s;
            // An extra break separates the three moments from the five durations.
            if (t.symbol == u"TE") s += u"<br>"_s;
        }
        return s;
    }
    QString planned() const { return line(u"Zaplanowano na^L413"_s, f.timeAstrD + u"  "_s); }
    QString finished() const { return line(u"Zakonczono^L535"_s, f.timeEstrD); }

private:
    const TORVO_EVFHRec& f;
};

QString plannedOrder(const TORVO_EVFHRec& f, const DataBlock& b)
{
    QString s = b.resp();
    // The priority phrases are addressed by offset from 750, so priority 2 reads phrase 752. The
    // offset isn't checked against a range here.
    s += line(u"^L561"_s, slang(750 + f.p_prior));
    s += b.planned();
    s += htmlLine(u"^L749"_s, builder().YN(f.p_wz));
    s += builder().Par(u"^L678"_s, f.hsusp, u"0.00h"_s, true);
    // Compares by order, so every status numbered above Planned shows the start date, taken from
    // timeB.
    if (f.p_status > PlannedStatus::Planned) s += line(u"Rozpoczęto^L534"_s, f.timeBstrD);
    if (f.ok) s += b.finished();
    // Sets the planned counter value against the object's current one and puts the difference in
    // brackets: p_count 1000 with a counter of 1250 gives 250. A negative difference means the
    // planned value hasn't been reached yet.
    if (f.p_cm) {
        const double actual = f.maszyna_count;
        s += line(u"Analiza licznika^L410"_s, myStr->MyFormatFloat(u"set:# ##0"_s, f.p_count) + u" / "_s +
                                                  myStr->MyFormatFloat(u"act:# ##0"_s, actual) + u"   [ "_s +
                                                  myStr->MyFormatFloat(u"# ##0"_s, actual - f.p_count) +
                                                  u" ]"_s);
    }
    // Durations, cost and counter appear only for a closed order, and a duration of zero is left
    // out altogether. Firm and file follow in either case.
    if (f.ok) {
        s += u"<br>"_s;
        if (f.hdown != 0) s += line(u"Czas Przestoju^L618"_s, hoursText(f.hdown));
        if (f.hwork != 0) s += line(u"Czas pracy^L615"_s, hoursText(f.hwork));
        s += b.cost() + b.counter();
    }
    return s + b.firm() + b.file();
}

QString confirmation(const TORVO_EVFHRec& f, bool given, int givenPhrase, const QString& who, TDateTime when,
                     const QString& formula)
{
    // The kind is tested before the flag, so a kind that takes no confirmation reads "nie dotyczy"
    // even if its record has the flag set.
    if (takesNoConfirmation(f.mode)) return slangf(u"nie dotyczy^L659"_s);
    if (!given) return slang(661);
    const QString at = u"<ind=\"150\">"_s;
    // This text is put together by hand, not through the builder, so the name and the formula must
    // be escaped here; otherwise a typed "<" would be read as markup. The shared indent lines the
    // values up in one column.
    return u"<font color=\"clBlue\">"_s + slang(givenPhrase) + u"</font><br>"_s + slang(660) + at +
           MiniHtml::Escape(who) + u"<br>"_s + slang(22) + at + dateTimeText(when) + u"<br>"_s + slang(656) +
           at + MiniHtml::Escape(formula) + u"<br>"_s;
}

} // namespace

QString TORVO_EV_AR::html_info_header() const
{
    // The number shown is the member id set by the caller, not f.ID. mode_str and nazwa are plain
    // text and get escaped, while statusHTML is markup and goes in as it is.
    return u"<font size=\"20\">"_s + MiniHtml::Escape(f.mode_str) + u"</font>    <font size=\"16\">"_s +
           f.statusHTML + u"</font><ind=\"700\">id:"_s + QString::number(id) + u"<br><font size=\"12\">"_s +
           MiniHtml::Escape(f.nazwa) + u"</font>"_s;
}

QString TORVO_EV_AR::html_info_data() const
{
    // Sets the shared builder up anew, since html_info_data2 uses other values and also changes
    // ident.
    builder().PSet(130, kLabelColor);
    const DataBlock b(f);
    switch (f.mode) {
    case EventKind::Failure:
    case EventKind::Defect:
        return b.resp() + htmlLine(u"Waga^L562"_s, f.a_wgaHTML) + line(u"Kategoria^L338"_s, f.kategoria_str) +
               line(u"Typ^L209"_s, f.a_typStr) + line(u"Kod^L902"_s, f.a_kodStr) + b.firm() + b.file() +
               u"<br>"_s + b.timing() + b.cost() + b.counter();
    case EventKind::Operation:
        return b.resp() + line(u"Typ"_s, f.e_typStr) + b.firm() + u"<br>"_s + b.timing() + b.cost() +
               b.counter();
    case EventKind::Warning:
        return b.resp() + line(u"zgloszono^L533"_s, f.timeAstr);
    case EventKind::Request:
        // A request shows its reporter from the ex_ fields, yet under the anchor PD, which is why
        // OpenInfoLink has to look at the mode to open the right user.
        return linked(u"PD"_s, u"Zgłosił^L532"_s, f.ex_dodal_str) + line(u"zgloszono^L533"_s, f.timeAstr) +
               line(u"prio^L561"_s, evtools->zaPriorytetStr(f.ex_pr)) +
               line(u"wezwac^L548"_s, evtools->zaPracownikStr(f.ex_pw)) + line(u"pow^L559"_s, f.ex_pp);
    case EventKind::Modernisation:
        return b.resp() + b.firm() + b.file() + u"<br>"_s + b.timing() + b.cost() + b.counter();
    case EventKind::Inspection: {
        QString s =
            line(u"wyk^L539"_s, f.pr_dodal_str) + line(u"Index objektów"_s, f.p_index_str) + b.planned();
        if (f.p_status >= PlannedStatus::InProgress) s += line(u"Rozpoczęto^L534"_s, f.timeEstrD);
        return s;
    }
    case EventKind::PlannedOrder:
        return plannedOrder(f, b);
    case EventKind::FormalLegal: {
        QString s = b.resp() + line(u"Zaplanowano na^L413"_s, f.timeAstrD) + b.firm();
        if (f.ok) s += b.finished() + b.cost();
        return s + b.file();
    }
    case EventKind::ToolCheck:
        return b.resp() + b.planned();
    case EventKind::InstrumentCheck:
        return b.resp() + b.planned() + (f.ok ? b.finished() : QString());
    // An unknown kind yields an empty text, not an error.
    default:
        return {};
    }
}

QString TORVO_EV_AR::html_info_data2() const
{
    THTMLProcessor& ph = builder();
    ph.PSet(120, kLabelColor);
    QString s;
    // Relies on the numbering of EventKind: every kind below Inspection is taken to concern an
    // object. A kind added or renumbered around that value changes this choice and the one for
    // fromRequest. A planned order qualifies only when its subject is an object; its other
    // subjects are named further down.
    const bool ofObject = f.mode < EventKind::Inspection || f.mode == EventKind::FormalLegal ||
                          (f.mode == EventKind::PlannedOrder && f.p_podmiot == PlannedSubject::Object);
    if (ofObject) {
        s += linked(u"OB"_s, u"Obiekt^L220"_s, f.maszyna_str);
        s += htmlLine(u"  Klasyfikacja^L260"_s, ctools->ABCasHTML(f.maszyna_abc));
        s += line(u"  Wydział^L267"_s, f.maszyna_wydzial);
        s += line(u"  Symbol^L262"_s, f.maszyna_symbol);
        s += line(u"  nr ewidencyjny^L264"_s, f.maszyna_nr_ewid);
        s += line(u"  nr fabryczny^L266"_s, f.maszyna_nr_fab);
        s += ph.Par(u"  licznik^L204"_s, f.maszyna_count, u"0.00"_s, true);
    }
    if (f.mode == EventKind::PlannedOrder) {
        if (f.p_podmiot == PlannedSubject::Index) s += line(u"Index^L307"_s, f.p_index_str);
        if (f.p_podmiot == PlannedSubject::Department) s += line(u"Wydział^L267"_s, f.p_wydzial_str);
        if (f.p_podmiot == PlannedSubject::General) s += line(u"Zlecenie ogólne^L619"_s, QString());
    }
    if (f.mode == EventKind::ToolCheck) s += line(u"Narzędzie^L325"_s, f.tools_str);
    if (f.mode == EventKind::InstrumentCheck) s += line(u"Opomiarowanie^L437"_s, f.opomiarowanie_str);
    s += u"<br><br>"_s;

    // The request itself is left out because html_info_data already shows these details for it;
    // here they appear on the event that a request was turned into.
    const bool fromRequest =
        f.EX != EventOrigin::None && f.mode < EventKind::Inspection && f.mode != EventKind::Request;
    if (fromRequest) {
        s += slangf(u"na podstawie zgłoszenia^L596"_s) + u"<br>"_s;
        s += line(u"zgłoszono^L515"_s, dateTimeText(f.EX_Time));
        s += linked(u"PEX"_s, u"dodał^L531"_s, f.ex_dodal_str);
        s += line(u"priorytet^L561"_s, f.ex_pr_str);
        s += line(u"kogo wezwać^L597"_s, f.ex_pw_str);
        s += line(u"powiadomiono^L559"_s, f.ex_pp);
        s += line(u"nazwa zgłoszenia^L598"_s, f.EX_NAME);
    }
    if (f.FP || f.PP) {
        s += u"<br>"_s;
        // Widens the indent for the confirmation lines only, so it must come after all the lines
        // above have been built. It is set on the shared builder, not on a local copy.
        ph.ident = 200;
        if (f.FP) s += line(u"potwierdzono^L588"_s, dateText(f.FP_Time));
        if (f.PP) s += line(u"potwierdzono^L1485"_s, dateText(f.PP_Time));
    }
    return s;
}

QString TORVO_EV_AR::html_info_fp() const
{
    return confirmation(f, f.FP, 662, f.FP_potwierdzajacy, f.FP_Time, f.FP_Name);
}

QString TORVO_EV_AR::html_info_pp() const
{
    return confirmation(f, f.PP, 1486, f.PP_potwierdzajacy, f.PP_Time, f.PP_Name);
}

bool TORVO_EV_AR::FP_btn_enable() const
{
    return !takesNoConfirmation(f.mode);
}

void TORVO_EV_AR::graph_time_info(HtmlLabel& htl, QWidget& img, TDateTime now) const
{
    const bool shown = hasServiceTimes(f.mode);
    // Both widgets are switched before the early return, so an event without service times hides
    // what the previous one showed. The old text stays in the hidden label.
    htl.setVisible(shown);
    img.setVisible(shown);
    if (!shown) return;
    QString s;
    int n = 0;
    for (const TimeLine& t : timeLines(f)) {
        s += u"<b>%1.</b><ind=\"20\">"_s.arg(++n) + t.phrase + u"<ind=\"160\"><b>"_s + t.symbol +
             u"</b><ind=\"220\">"_s;
        if (t.moment) {
            s += dateTimeText(t.at);
            // An unset moment has no elapsed time to show. For a set one the seconds up to now are
            // formatted: 08:00 seen at 10:30 gives 9000 s. Passing now in gives all three moments
            // the same reference time.
            if (!t.at.isNull())
                s += u"<ind=\"390\">tS:[ "_s + myTime->SecTcDGM(myTime->SekundOdDo(t.at, now)) + u" ]"_s;
        } else if (t.hours != 0) {
            s += hoursText(t.hours) + u"<ind=\"290\">[ "_s + spanText(t.hours) + u" ]"_s;
        }
        s += u"<br>"_s;
        if (t.symbol == u"TE") s += u"<br>"_s;
    }
    htl.setMiniHtml(s);
}

void TORVO_EV_AR::OpenInfoLink(const QString& anchor) const
{
    // The comparisons below use upper-case literals, so the anchor is raised first. An anchor
    // matching none of them falls through the chain and does nothing.
    const QString a = anchor.toUpper();
    if (a == u"OB")
        orvo_wf->W.Asset.QInfo(f.maszyna_id);
    else if (a == u"PO")
        KVX->USR->UserInfo(f.pr_odpow_id);
    else if (a == u"PD") // a request's texts name who reported it there
        KVX->USR->UserInfo(f.mode == EventKind::Request ? f.EX_IDP : f.pr_dodal_id);
    else if (a == u"PEX")
        KVX->USR->UserInfo(f.EX_IDP);
    else if (a == u"FZ" && f.FZ_ID != 0)
        orvo_wf->W.Firmy(f.FZ_ID);
    else if (a == u"FILE" && f.file_id != 0)
        ctools->Zasoby_action_ID(f.file_id);
}
