/*
 * Turns the coded values of an event into phrases, coloured mini-HTML and cell colours, and looks
 * events up in the database. A code becomes text in one of two ways: added to a base number where
 * the phrases are consecutive, or used as an index into a table that also holds the markup. Both
 * ways check the range first, so an unknown code gives an empty text. The text methods keep no
 * state and share the one evtools object; the two lookups use the caller's query or a transaction
 * of their own.
 */
#include "record/uORVOS_EVT.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/uKVX_D.h"
#include "record/EventCodes.h"
#include "util/uKVXL_ean.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

// Created while the program's globals are initialised, in no fixed order against other source
// files, so the initialiser of a global elsewhere must not use it.
std::unique_ptr<TORVOOS_EV_Tools> evtools = std::make_unique<TORVOOS_EV_Tools>();

namespace {

// A phrase wrapped in its mini-HTML opening and closing.
struct Wrapped {
    const char16_t* opening;
    int phrase;
    const char16_t* closing;
};

// slang() is called at each use, so the tables hold phrase numbers and not finished texts.
QString wrap(const Wrapped& w)
{
    return QString::fromUtf16(w.opening) + slang(w.phrase) + QString::fromUtf16(w.closing);
}

template <std::size_t N> QString wrapAt(const std::array<Wrapped, N>& list, int nr)
{
    // The sign is tested before the cast, because -1 turned into size_t would become a huge index.
    return nr >= 0 && nr < int(N) ? wrap(list[std::size_t(nr)]) : QString();
}

// The bare phrase of entry nr.
template <std::size_t N> QString phraseAt(const std::array<Wrapped, N>& list, int nr)
{
    return nr >= 0 && nr < int(N) ? slang(list[std::size_t(nr)].phrase) : QString();
}

// The phrase `first` + nr for nr in 0..last.
QString phraseFrom(int first, int nr, int last)
{
    // Works only while the phrases are numbered without gaps from first on; last is included.
    return nr >= 0 && nr <= last ? slang(first + nr) : QString();
}

// Bases to which a code is added. The failure state and weight bases repeat the first phrase of
// kFailureStates and kWeights, so a renumbering has to change both places, or the plain and the
// HTML text of one code would differ.
constexpr int kPhraseMode = 500;
constexpr int kPhraseOperationRequest = 511;
constexpr int kPhraseFailureState = 515;
constexpr int kPhraseConsidered = 527;
constexpr int kPhraseWeight = 540;
constexpr int kPhraseNotGiven = 549;
constexpr int kPhraseWhomToCall = 550;
constexpr int kPhraseWeightWord = 562;
constexpr int kPhrasePriority = 567;
constexpr int kPhraseHighPriority = 570;
constexpr int kPhrasePlannedStatus = 600;

// The index is the stored state, so the order is fixed. The number of entries is also the upper
// limit of StanAsString.
const std::array<Wrapped, 9> kFailureStates{{
    {u"<FONT color=\"clred\"><b>", 515, u"</b></font>"},
    {u"<FONT color=\"clred\">", 516, u"</font>"},
    {u"<FONT color=\"clblue\"><b>", 517, u"</b></font>"},
    {u"<FONT color=\"clmaroon\">", 518, u"</font>"},
    {u"<FONT color=\"clmaroon\">", 519, u"</font>"},
    {u"<FONT color=\"clmaroon\">", 520, u"</font>"},
    {u"<FONT color=\"clmaroon\">", 521, u"</font>"},
    {u"<FONT color=\"clnavy\">", 522, u"</font>"},
    {u"<FONT color=\"clgreen\"><b>", 523, u"</b></font>"},
}};

// The phrases are not consecutive, so the plain text is read from this table too, and not counted
// from a base.
const std::array<Wrapped, 4> kOperationStates{{
    {u"<FONT color=\"clblack\">", 515, u"</font>"},
    {u"<FONT color=\"clblack\">", 526, u"</font>"},
    {u"<FONT color=\"clmaroon\">", 525, u"</font>"},
    {u"<FONT color=\"clgreen\">", 523, u"</font>"},
}};

// Stops at status 2 on purpose: the next status falls outside the table and gives the empty text
// that lists show for a cancelled order.
const std::array<Wrapped, 3> kPlannedListStates{{
    {u"<FONT color=\"clblack\">", 524, u"</font>"},
    {u"<FONT color=\"clmaroon\">", 525, u"</font>"},
    {u"<FONT color=\"clgreen\">", 523, u"</font>"},
}};

const std::array<Wrapped, 4> kWeights{{
    {u"", 540, u""},
    {u"", 541, u""},
    {u"<b>", 542, u"</b>"},
    {u"<FONT color=\"clred\"><b>", 543, u"</b></font>"},
}};

} // namespace

QString TORVOOS_EV_Tools::ModeAsString(int mode) const
{
    return phraseFrom(kPhraseMode, mode, EventKind::Last);
}

QString TORVOOS_EV_Tools::ModeAsStringEx(int mode, int ex) const
{
    // ex matters only for a request; for other kinds it is ignored.
    if (mode == EventKind::Request && ex == EventOrigin::OperationRequest)
        return slang(kPhraseOperationRequest);
    return ModeAsString(mode);
}

TColor TORVOOS_EV_Tools::modeColor(int mode) const
{
    switch (mode) {
    case EventKind::Failure:
    case EventKind::Defect:
        return 0xE3C1FF;
    case EventKind::Operation:
        return 0xF2E2B0;
    case EventKind::Warning:
        return 0xA6FBFF;
    case EventKind::Request:
        return 0x0000FF;
    case EventKind::Modernisation:
        return 0x98F3DD;
    case EventKind::Inspection:
        return 0xC4C4C4;
    default:
        // No kind above the instrument check is stored; one would look planned.
        return 0xD4D4D4;
    }
}

// An operation request takes the colour of an operation, while other requests keep the request
// colour.
TColor TORVOOS_EV_Tools::modeColorEx(int mode, int ex) const
{
    if (mode == EventKind::Request && ex == EventOrigin::OperationRequest)
        return modeColor(EventKind::Operation);
    return modeColor(mode);
}

// The bands follow the font colours of kFailureStates: 0 and 1, then 2, 3 to 6, 7, and 8. Unlike
// the texts, a value outside the list still gets a colour: a negative one that of the first band,
// one above 8 that of the last.
TColor TORVOOS_EV_Tools::StanColor(int state)
{
    if (state <= 1) return 0xE1E1FF;
    if (state == 2) return 0xFFE1E1;
    if (state <= 6) return 0xD7EBFF;
    if (state == 7) return 0xF4F4F4;
    return 0xD2FFD2;
}

QString TORVOOS_EV_Tools::StanAsString(int nr) const
{
    return phraseFrom(kPhraseFailureState, nr, int(kFailureStates.size()) - 1);
}

QString TORVOOS_EV_Tools::StanAsHTML(int nr) const
{
    return wrapAt(kFailureStates, nr);
}

QString TORVOOS_EV_Tools::ExMoStanAsString(int nr) const
{
    return phraseAt(kOperationStates, nr);
}

QString TORVOOS_EV_Tools::ExMoStanAsHTML(int nr) const
{
    return wrapAt(kOperationStates, nr);
}

QString TORVOOS_EV_Tools::OsStanAsString(bool ok) const
{
    // Two neighbouring phrases: 527 for false, 528 for true.
    return slang(kPhraseConsidered + (ok ? 1 : 0));
}

QString TORVOOS_EV_Tools::OsStanAsHTML(bool ok) const
{
    return ok ? wrap({u"<FONT color=\"clgreen\">", kPhraseConsidered + 1, u"</font>"})
              : slang(kPhraseConsidered);
}

// Warnings are described by ok and ignore state; the failure and operation groups do the opposite.
QString TORVOOS_EV_Tools::ReactiveStateStr(int mode, int state, bool ok) const
{
    switch (mode) {
    case EventKind::Failure:
    case EventKind::Defect:
        return StanAsString(state);
    case EventKind::Operation:
    case EventKind::Modernisation:
        return ExMoStanAsString(state);
    case EventKind::Warning:
        return OsStanAsString(ok);
    default:
        return {};
    }
}

QString TORVOOS_EV_Tools::PMStateStr(int nr) const
{
    return phraseFrom(kPhrasePlannedStatus, nr, PlannedStatus::Cancelled);
}

QString TORVOOS_EV_Tools::PPStanAsString(int nr) const
{
    return phraseAt(kPlannedListStates, nr);
}

QString TORVOOS_EV_Tools::PPStanAsHTML(int nr) const
{
    return wrapAt(kPlannedListStates, nr);
}

QString TORVOOS_EV_Tools::wagaAsStr(int nr) const
{
    return phraseFrom(kPhraseWeight, nr, int(kWeights.size()) - 1);
}

QString TORVOOS_EV_Tools::wagaAsFullStr(int nr) const
{
    // Without this test an unknown weight would still show the word and a number with no name
    // after it. Codes start at 0 but the number shown at 1: code 2 reads as weight 3 with phrase
    // 542.
    if (nr < 0 || nr >= int(kWeights.size())) return QString();
    return slang(kPhraseWeightWord) + u' ' + QString::number(nr + 1) + u' ' + wagaAsStr(nr);
}

QString TORVOOS_EV_Tools::wagaAsHTML(int nr) const
{
    return wrapAt(kWeights, nr);
}

QString TORVOOS_EV_Tools::zaPracownikStr(int nr) const
{
    // 0 has its own phrase, 549, and 1 to 5 map to 551 to 555; the base 550 itself is not used as
    // an answer.
    if (nr == 0) return slang(kPhraseNotGiven);
    return nr > 0 && nr <= 5 ? slang(kPhraseWhomToCall + nr) : QString();
}

QString TORVOOS_EV_Tools::zaPriorytetStr(int nr) const
{
    return phraseFrom(kPhrasePriority, nr, 2);
}

QString TORVOOS_EV_Tools::zaePriorytetStr(int nr) const
{
    // The two priority lists share the phrases for 0 and 1. For 2, base plus code would give 569,
    // the text of a failure request, so an operation request takes 570 instead.
    if (nr == 2) return slang(kPhraseHighPriority);
    return phraseFrom(kPhrasePriority, nr, 1);
}

// The code passes the EAN-13 check before an id is taken from it. har then limits the search to
// kinds 7 and 8 or to those below 7, so a valid code of the other group counts as not found.
int TORVOOS_EV_Tools::find_ev_barcode(fb::Query& IBQ, bool har) const
{
    const QString code = KVX->D->GetBarCode(u"BARCODE"_s).trimmed();
    TCode_Ean ean;
    if (code.isEmpty() || !ean.EAN13Validator(code)) return 0;
    const int id = ean.Ean13IDEncode(code);
    if (id < 0) return 0;
    const QString sql = har ? u"select id from ev where (id = :id) and (mode =7 or mode=8)   "_s
                            : u"select id from ev where (id = :id) and (mode <7)  "_s;
    const std::optional<QVariant> found = TransactionRule::ReadFirst(IBQ, sql, {id}, 0);
    return found && found->isValid() ? found->toInt() : 0;
}

int TORVOOS_EV_Tools::StoredMode(int idd) const
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // q is built on tr and declared after it, so it is destroyed first.
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, &tr);
    const int mode = myFib->GetInteger(q, idd, u"EV"_s, u"MODE"_s);
    tr.commit();
    return mode;
}
