// The information texts of an event over stored rows: the request block, the
// cost line, the confirmations, the time summary, the links and texts users
// typed that look like markup; and the days-to-date text around midnight.

#include "DateTimes.h"
#include "EventRows.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "record/DaysToDate.h"
#include "record/EventCodes.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets a check look for what a reader sees, with the tags gone and typed markup characters turned
// back into themselves.
QString plain(const QString& miniHtml)
{
    return MiniHtml::ToPlainText(miniHtml);
}

// The link targets of a mini-HTML text.
QStringList targets(const QString& miniHtml)
{
    // Matches an opening tag whose one attribute is href, and captures what stands between the
    // quotes. The class [^"]* stops at the first closing quote, so two links in a row give two
    // matches. Being static, the pattern is compiled once for all calls.
    static const QRegularExpression href(u"<a href=\"([^\"]*)\">"_s);
    QStringList found;
    // Targets come out in the order of the text and duplicates stay, which is why the tests can
    // compare whole lists and notice an extra link.
    for (auto it = href.globalMatch(miniHtml); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

} // namespace

// Adds nothing to EventRows; it gives these tests a suite name of their own.
class EventInfoTexts : public EventRows {};

TEST_F(EventInfoTexts, FailureFromARequestShowsTheRequestBlockAndADirectOneDoesNot)
{
    // The record carries the caller as the id 8 and no name, so the Lis Jan expected below has to
    // be looked up among the users. Priority and whom to call are codes too, shown as words.
    const int fromRequest = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.EX = EventOrigin::FailureRequest;
        f.EX_IDP = 8;
        f.EX_Time = at(2026, 3, 1, 22, 15);
        f.ex_pr = 2;
        f.ex_pw = 1;
        f.EX_NAME = u"Cieknie olej"_s;
        f.ex_pp = u"brygadzista"_s;
    });
    const int direct = addEvent(EventKind::Failure);

    const QString withRequest = plain(load(fromRequest).html_info_data2());
    EXPECT_TRUE(withRequest.contains(slang(596)));
    EXPECT_TRUE(withRequest.contains(u"Lis Jan"_s));
    EXPECT_TRUE(withRequest.contains(u"Zdarzenie krytyczne"_s)); // priority 2
    EXPECT_TRUE(withRequest.contains(u"Mechanik"_s));            // whom to call 1
    EXPECT_TRUE(withRequest.contains(u"Cieknie olej"_s));
    // Links have to be sought in the mini-HTML itself, since the plain text has lost them.
    EXPECT_TRUE(targets(load(fromRequest).html_info_data2()).contains(u"PEX"_s));

    const QString alone = load(direct).html_info_data2();
    EXPECT_FALSE(plain(alone).contains(slang(596)));
    EXPECT_FALSE(targets(alone).contains(u"PEX"_s));
    // The machine and its factory number must still be there. Without these two checks an empty
    // text would pass the negative ones above.
    EXPECT_TRUE(plain(alone).contains(u"Prasa [ PR-1 ]"_s));
    EXPECT_TRUE(plain(alone).contains(u"FAB-7"_s));
}

TEST_F(EventInfoTexts, CostLineNeedsThePriceRightAndAClosedEvent)
{
    // All four combinations of right and state; the cost is expected where both hold, and either
    // one missing hides it.
    const struct {
        bool viewPrice;
        bool closed;
        bool shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        const int idd = addEvent(EventKind::Failure, [&](TORVO_EVFHRec& f) {
            // The flag and the state change together so that the stored event is consistent; the
            // test does not tell which of the two the cost line goes by.
            f.ok = c.closed;
            f.state = c.closed ? FailureState::Finished : FailureState::Reported;
            // 1234.5 has an exact float value, so the two decimals print as 1234.50 with no
            // rounding noise.
            f.koszt = 1234.5f;
        });
        // A setting shared by the whole program, not part of the record. It keeps the value of the
        // previous pass, so each pass sets it before asking for the text.
        orvo_set->U.view_price = c.viewPrice;
        EXPECT_EQ(plain(load(idd).html_info_data()).contains(u"1234.50"_s), c.shown)
            << c.viewPrice << " " << c.closed;
    }
}

TEST_F(EventInfoTexts, LinksOfAFailureWithFirmAndFile)
{
    // The event stores just the number 3 in file_id. The name Instrukcja checked at the end can
    // come from this row alone.
    script(u"INSERT INTO ZASOBY (ID, NAZWA) VALUES (3, 'Instrukcja');"_s);
    const int idd = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.FZ = true;
        f.FZ_ID = 4;
        f.fz_name = u"Serwis Sp. z o.o."_s;
        f.file_id = 3;
    });
    const TORVO_EV_AR ar = load(idd);
    // Whole lists are compared, so both the set and the order of links matter: an added, lost or
    // moved link fails here. Without a file the same text ends at FZ, as the next test shows.
    EXPECT_EQ(targets(ar.html_info_data()), (QStringList{u"PO"_s, u"PD"_s, u"FZ"_s, u"FILE"_s}));
    EXPECT_EQ(targets(ar.html_info_data2()), QStringList{u"OB"_s});
    EXPECT_TRUE(plain(ar.html_info_data()).contains(u"Instrukcja"_s));
}

TEST_F(EventInfoTexts, TextsUsersTypedShowAsTyped)
{
    const QString bold = u"<b>gruba</b>"_s;
    // The typed link borrows OB, a target the program uses itself. If it were taken as markup, OB
    // would turn up among the targets of html_info_data, or a second time in html_info_data2, and
    // the list comparisons below would fail.
    const QString link = u"<a href=\"OB\">klik</a>"_s;
    // The machine's name gets the same treatment with the target PO. Double quotes need no
    // escaping inside an SQL text in single quotes.
    script(u"UPDATE MASZYNY SET NAZWA = '<a href=\"PO\">m</a>' WHERE ID = 5;"_s);
    const int idd = addEvent(EventKind::Failure, [&](TORVO_EVFHRec& f) {
        f.nazwa = bold;
        f.FZ = true;
        f.FZ_ID = 4;
        f.fz_name = link;
        f.EX = EventOrigin::FailureRequest;
        f.EX_NAME = link;
        f.ex_pp = bold;
        f.FP = true;
        f.FP_IDP = kUser;
        f.FP_Time = at(2026, 3, 3, 9, 0);
        f.FP_Name = link;
    });
    const TORVO_EV_AR ar = load(idd);

    // Here the tags themselves must be readable: plain() has to give back the typed string
    // character for character, angle brackets and quotes included.
    EXPECT_TRUE(plain(ar.html_info_header()).contains(bold));
    EXPECT_TRUE(plain(ar.html_info_data()).contains(link));
    EXPECT_TRUE(plain(ar.html_info_data2()).contains(link));
    EXPECT_TRUE(plain(ar.html_info_data2()).contains(bold));
    EXPECT_TRUE(plain(ar.html_info_fp()).contains(link));
    // Only the texts' own links: none comes from what was typed.
    EXPECT_EQ(targets(ar.html_info_data()), (QStringList{u"PO"_s, u"PD"_s, u"FZ"_s}));
    EXPECT_EQ(targets(ar.html_info_data2()), (QStringList{u"OB"_s, u"PEX"_s}));
    EXPECT_TRUE(targets(ar.html_info_fp()).isEmpty());
    EXPECT_TRUE(targets(ar.html_info_header()).isEmpty());
}

TEST_F(EventInfoTexts, Confirmations)
{
    const int warning = addEvent(EventKind::Warning);
    const int open = addEvent(EventKind::Failure);
    // FP_IDP is the person who confirmed, shown by name after a lookup of user 7. FP_Name is not
    // that name but the remark typed with the confirmation.
    const int confirmed = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.FP = true;
        f.FP_IDP = 7;
        f.FP_Time = at(2026, 3, 3, 9, 30);
        f.FP_Name = u"Odebrano bez uwag"_s;
    });
    // A warning has nothing to confirm: both texts are exactly slang(659), compared without
    // plain() because no markup is expected, and the button stays disabled. An open failure
    // differs in having its button enabled.
    EXPECT_EQ(load(warning).html_info_fp(), slang(659));
    EXPECT_EQ(load(warning).html_info_pp(), slang(659));
    EXPECT_FALSE(load(warning).FP_btn_enable());
    EXPECT_EQ(load(open).html_info_fp(), u"Nie potwierdzono"_s);
    EXPECT_TRUE(load(open).FP_btn_enable());

    const TORVO_EV_AR ar = load(confirmed);
    const QString fp = plain(ar.html_info_fp());
    EXPECT_TRUE(fp.contains(slang(662)));
    EXPECT_TRUE(fp.contains(u"Nowak Anna"_s));
    // Date and time are set apart by two spaces.
    EXPECT_TRUE(fp.contains(u"2026-03-03  09:30"_s));
    EXPECT_TRUE(fp.contains(u"Odebrano bez uwag"_s));
    // The two confirmations are independent: FP is set and the other one still reads as not given.
    EXPECT_EQ(ar.html_info_pp(), u"Nie potwierdzono"_s);
    EXPECT_TRUE(plain(ar.html_info_data2()).contains(u"2026-03-03"_s));
}

TEST_F(EventInfoTexts, InspectionNotStartedShowsAdderIndexAndPlan)
{
    // The inspection refers to this dictionary row through p_idi = 30, and the text must show its
    // phrase, Linia A.
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (30, 8, 'Linia A');"_s);
    const int idd = addEvent(EventKind::Inspection, [](TORVO_EVFHRec& f) {
        f.p_idi = 30;
        f.timeE = at(2026, 3, 4, 10, 0);
    });
    const QString data = plain(load(idd).html_info_data());
    EXPECT_TRUE(data.contains(u"Nowak Anna"_s));
    EXPECT_TRUE(data.contains(u"Linia A"_s));
    EXPECT_TRUE(data.contains(u"2026-03-02"_s));
    EXPECT_FALSE(data.contains(u"2026-03-04"_s)); // the start shows once it has begun
}

TEST_F(EventInfoTexts, TimeSummaryOnlyForKindsWithServiceTimes)
{
    // Both widgets serve the two calls in turn, so the second call has to bring back what the
    // first one hid.
    HtmlLabel label;
    QWidget picture;
    const int order = addEvent(EventKind::PlannedOrder);
    load(order).graph_time_info(label, picture);
    EXPECT_TRUE(label.isHidden());
    EXPECT_TRUE(picture.isHidden());

    const int failure = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.timeB = at(2026, 3, 2, 9, 0);
        f.hwait = 1;
        f.hdown = 26.5f;
    });
    // The current moment is passed in, which makes the elapsed times fixed. From TB, 2 March
    // 09:00, to 3 March 09:30 is one day and 30 minutes.
    load(failure).graph_time_info(label, picture, at(2026, 3, 3, 9, 30));
    EXPECT_FALSE(label.isHidden());
    EXPECT_FALSE(picture.isHidden());
    const QString text = label.plainText();
    EXPECT_TRUE(text.contains(u"tS:[ 1D 01:30:00 ]"_s)); // TA: a day and a half hour ago
    EXPECT_TRUE(text.contains(u"tS:[ 1D 00:30:00 ]"_s)); // TB
    // The stored hdown of 26.5 hours appears twice, as decimal hours and as 1D 02:30:00, since
    // 26.5 = 24 + 2.5.
    EXPECT_TRUE(text.contains(u"26.50h"_s));
    EXPECT_TRUE(text.contains(u"[ 1D 02:30:00 ]"_s));
}

// Calendar days from today, whatever the hour of either moment.
TEST(DaysToDate, CalendarDaysAroundMidnight)
{
    // The unit brings its own leading space, so the number and the unit join as "+ 1 dni".
    const auto days = DaysToDateFormat{u" dni"_s, u"dzisiaj"_s};
    // The rows read now, then event, while DaysToDateText takes the event first. The row with 20
    // February shows the rule best: 9 days and 18 hours lie between the moments, yet the dates are
    // 10 apart (8 to 28 February, 2 in March), so the text says 10.
    const struct {
        TDateTime now;
        TDateTime event;
        const char* text;
    } cases[] = {
        {at(2026, 3, 2, 23, 59), at(2026, 3, 3, 0, 1), "+ 1 dni"},
        {at(2026, 3, 2, 0, 1), at(2026, 3, 3, 6, 0), "+ 1 dni"},
        {at(2026, 3, 2, 0, 1), at(2026, 3, 2, 23, 59), "dzisiaj"},
        {at(2026, 3, 2, 23, 59), at(2026, 3, 2, 0, 0), "dzisiaj"},
        {at(2026, 3, 3, 0, 1), at(2026, 3, 2, 23, 59), "- 1 dni"},
        {at(2026, 3, 2, 12, 0), at(2026, 3, 1, 12, 0), "- 1 dni"},
        {at(2026, 3, 2, 12, 0), at(2026, 2, 20, 18, 0), "- 10 dni"},
        {at(2026, 12, 31, 22, 0), at(2027, 1, 2, 1, 0), "+ 2 dni"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysToDateText(c.event, c.now, days), QLatin1String(c.text))
            << c.now.toQDateTime().toString().toStdString() << " -> "
            << c.event.toQDateTime().toString().toStdString();
    // The short format has its own wording: the unit is " d", and the text for today ends in a
    // space that belongs to the result.
    EXPECT_EQ(DaysToDateText(at(2026, 3, 3, 0, 0), at(2026, 3, 2, 8, 0), DaysToDateFormat::Short()),
              u"+ 1 d"_s);
    EXPECT_EQ(DaysToDateText(at(2026, 3, 2, 0, 0), at(2026, 3, 2, 8, 0), DaysToDateFormat::Short()),
              u"Dzisiaj "_s);
}

TEST_F(EventInfoTexts, PlannedOrderWithCounterAnalysis)
{
    // The reading belongs to the machine, the threshold p_count to the order. The line shows both
    // and their difference, 1250 - 1000 = 250, with thousands set apart by a space.
    script(u"UPDATE MASZYNY SET COUNTER = 1250 WHERE ID = 5;"_s);
    const int idd = addEvent(EventKind::PlannedOrder, [](TORVO_EVFHRec& f) {
        f.p_cm = true;
        f.p_count = 1000;
        // Priority 2 of an order reads Wysoki, whereas priority 2 of a request reads Zdarzenie
        // krytyczne in the first test: the two scales have separate words.
        f.p_prior = 2;
        f.p_wz = true;
        f.hsusp = 1.5f;
    });
    const QString data = plain(load(idd).html_info_data());
    EXPECT_TRUE(data.contains(u"set:1 000 / act:1 250   [ 250 ]"_s)) << data.toStdString();
    EXPECT_TRUE(data.contains(u"Wysoki"_s));
    EXPECT_TRUE(data.contains(u"TAK"_s));
    EXPECT_TRUE(data.contains(u"1.50h"_s));
    EXPECT_FALSE(data.contains(slang(535))); // not closed
}
