// The change log of the events: the line an event save writes, and the legend
// of its prefixes. The texts are stored and shown as they are: parts are
// separated by a lone carriage return.

#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "util/uKVXL_time.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

// CellText in the log viewer turns exactly this character into a line break, so another separator
// here would run the parts together on screen.
const QString CR = u"\r"_s;

QString DT(TDateTime t)
{
    return DateTimeText(t);
}

// The quotes keep an empty name visible: naming a nameless event reads NN: "" -> "Pump".
QString quoted(const QString& s)
{
    return u'"' + s + u'"';
}

// "TA: old  ->  new" and its CR when a time that was set has moved.
QString timeChange(const QString& label, TDateTime before, TDateTime after)
{
    // A first setting writes nothing, as there is no old value to show. Clearing a time that was
    // set does write a part, because the empty moment differs from the old one.
    if (before.isNull() || before == after) return QString();
    return label + DT(before) + u"  ->  "_s + DT(after) + CR;
}

// One entry of the legend: the prefix, the indent, the text (a phrase when marked).
QString legendLine(const QString& prefix, int indent, const QString& text)
{
    return prefix + u"<ind=\""_s + QString::number(indent) + u"\">"_s + slangf(text) + u"<br>"_s;
}

} // namespace

// f2 holds the values before the edit and f the new ones, so a part reads old, arrow, new.
// Unchanged fields add nothing, and an edit that touched none of them gives an empty text. The
// person is compared by id but written by name; that part comes last and carries no CR.
QString TORVO_EV_AR::changeList() const
{
    QString t;
    if (f.nazwa != f2.nazwa) t += u"NN: "_s + quoted(f2.nazwa) + u" -> "_s + quoted(f.nazwa) + CR;
    t += timeChange(u"TA: "_s, f2.timeA, f.timeA);
    t += timeChange(u"TB: "_s, f2.timeB, f.timeB);
    t += timeChange(u"TE: "_s, f2.timeE, f.timeE);
    if (f.pr_odpow_id != f2.pr_odpow_id) t += u"Usr: "_s + f2.pr_odpow_str + u"  ->  "_s + f.pr_odpow_str;
    return t;
}

// Builds the text and prefix that ToLog stores. log_mode picks the layout, and mode 0 describes a
// new record from f alone, while an edit compares f with f2. Call it while f2 still holds the old
// values, and once per save, because it clears from_za.
std::pair<QString, QString> TORVO_EV_AR::LogLine(int mode, int log_mode, int old_mode)
{
    QString T;
    QString P;
    // Kind 0 has a name of its own (phrase 500), so only a negative old_mode means that the kind
    // did not change.
    if (old_mode >= 0)
        T = u"MC: "_s + quoted(evtools->ModeAsString(old_mode)) + u" na "_s +
            quoted(evtools->ModeAsString(log_mode)) + CR;
    switch (log_mode) {
    case EventKind::Failure:
    case EventKind::Defect:
    case EventKind::Operation:
    case EventKind::Modernisation: {
        // The two groups number their states differently: state 3 is phrase 518 for a failure but
        // 523 for an operation, so the name has to come from the list of the right group.
        const bool failure = log_mode == EventKind::Failure || log_mode == EventKind::Defect;
        const auto stateName = [&](int nr) {
            return failure ? evtools->StanAsString(nr) : evtools->ExMoStanAsString(nr);
        };
        if (mode == 0) {
            T += u"ST: "_s + stateName(f.state) + CR + (failure ? u"TA:"_s : u"TA: "_s) + DT(f.timeA);
            P = u"[+]"_s;
        } else {
            P = u"[E]"_s;
            if (f.state != f2.state)
                T += u"ST: "_s + stateName(f2.state) + u"  ->  "_s + stateName(f.state) + CR;
            T += changeList();
        }
        // The flag replaces either prefix chosen above and is then dropped, so that the next save
        // through this object gets its ordinary prefix again.
        if (from_za) {
            // A failure made from a request tells its state and report time
            // anew; an operation keeps the text of its save.
            if (failure) T = u"ST: "_s + stateName(f.state) + CR + u"TA:"_s + DT(f.timeA) + CR + changeList();
            P = u"[+FN]"_s;
            from_za = false;
        }
        break;
    }
    // Warnings are logged on one line, with four spaces between the parts instead of a CR. An edit
    // names only the new value of a changed field, not the old one.
    case EventKind::Warning:
        if (mode == 0) {
            T += u"ST:"_s + evtools->OsStanAsString(f.ok) + u"    Tn: "_s + DT(f.timeA);
            P = u"[+]"_s;
        } else {
            P = u"[E]"_s;
            if (f.ok != f2.ok) T += u"    ST: "_s + evtools->OsStanAsString(f.ok);
            if (f.timeA != f2.timeA) T += u"    TA: "_s + DT(f.timeA);
            if (f.pr_odpow_id != f2.pr_odpow_id) T += u"    Usr: "_s + f.pr_odpow_str;
        }
        if (from_za) {
            P = u"[+FN]"_s;
            from_za = false;
        }
        break;
    case EventKind::PlannedOrder:
    case EventKind::FormalLegal:
        if (mode == 0) {
            T = u"ST: "_s + evtools->PMStateStr(f.p_status) + CR + u"Tn: "_s + DT(f.timeA);
            P = u"[+]"_s;
        } else if (mode == 1) {
            P = u"[E]"_s;
            T = f.p_status != f2.p_status ? u"ST: "_s + evtools->PMStateStr(f2.p_status) + u"  ->  "_s +
                                                evtools->PMStateStr(f.p_status) + CR
                                          : QString();
            T += changeList();
        } else if (mode == 2) {
            P = u"[+CL]"_s;
            T = u"Tn: "_s + DT(f.timeA);
        }
        break;
    default:
        // Requests, inspections and the checks of tools and instruments log nothing.
        break;
    }
    // Text first, prefix second, the order of ToLog's last two parameters. Both are strings, so
    // the compiler would not notice a swap.
    return {T, P};
}

// Runs on the caller's query and neither starts nor commits a transaction, so that is left to the
// caller. The time comes from this workstation's clock, and id_user is 0 when nobody is logged in.
void TORVO_EV_AR::ToLog(fb::Query& IBQ, int idd, int typ, const QString& aName, const QString& prx)
{
    const TKVX_USER& user = KVX->USR->CU;
    IBQ.setSql(
        u"Insert into EV_LOG ( id_ev,czas,id_user,typ, name,prx ) Values ( :id_ev,:czas,:id_user,:typ, "
        u":name,:prx)"_s);
    IBQ.setParam(u"id_ev"_s, idd);
    IBQ.setParam(u"czas"_s, QDateTime::currentDateTime());
    IBQ.setParam(u"id_user"_s, user.zalogowany ? user.id : 0);
    IBQ.setParam(u"typ"_s, typ);
    // Longer texts are cut without notice: of 2300 characters the last 300 are dropped.
    IBQ.setParam(u"name"_s, aName.left(2000));
    IBQ.setParam(u"prx"_s, prx.left(20));
    IBQ.execute();
}

void TORVO_EV_AR::log_legenda(bool ash)
{
    QString s = u"Operacja"_s + u":<br>"_s + legendLine(u"[+]"_s, 60, u"Dodano nowy rekord^L1150"_s);
    if (!ash) {
        s += legendLine(u"[+FN]"_s, 60, u"Dodano na podsawie zgłoszenia^L1151"_s) +
             legendLine(u"[E]"_s, 60, u"Edytowano rekord^L1152"_s) +
             legendLine(u"[RC]"_s, 60, u"Rozchód części^L378"_s) + u"<br>"_s + slangf(u"Zdarzenie^L529"_s) +
             u"<br>"_s + legendLine(u"NN:o,n"_s, 100, u"Zmiana nazwy z o na n^L1157"_s) +
             legendLine(u"ST:xxx"_s, 100, u"Zmiana statusu na xxx^L1153"_s) +
             legendLine(u"TA:t1->t2"_s, 100, u"Zmiana czasu zgłoszenia z t1 na t2^L1158"_s) +
             legendLine(u"TB:t1->t2"_s, 100, u"Zmiana czasu rozpoczęcia z t1 na t2^L1159"_s) +
             legendLine(u"TE:t1->t2"_s, 100, u"Zmiana czasu zakończenia z t1 na t2^L1160"_s);
    } else {
        s += legendLine(u"[+SR]"_s, 60, u"Klonowanie seryjne^L755"_s) +
             legendLine(u"[E]"_s, 60, u"Edytowano rekord^L1152"_s) +
             legendLine(u"[RC]"_s, 60, u"Rozchód części^L378"_s) + u"<br>"_s + slangf(u"Zdarzenie^L530"_s) +
             u"<br>"_s + legendLine(u"ST:xxx"_s, 100, u"Zmiana statusu na xxx^L1153"_s) +
             legendLine(u"Tn:t1->t2"_s, 100, u"Zmiana planowanej daty z aa na bb^L1154"_s) +
             legendLine(u"Tb:t1->t2"_s, 100, u"Zmiana daty rozpoczęści z aa na bb^L1155"_s) +
             legendLine(u"Te:t1->t2"_s, 100, u"Zmiana daty zakończenia z aa na bb^L1156"_s);
    }
    KVX->D->OK_Note(s);
}
