// The change log of the events: the line each kind of save writes, the
// stored cuts, the grid that shows an event's lines and the legend.

#include "DateTimes.h"
#include "EventsFixture.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "util/uKVXL_time.h"

#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Three different moments, so that a line which picks the wrong one, or swaps old and new, cannot
// match by chance.
const TDateTime t1 = at(2024, 3, 5, 8, 0);
const TDateTime t2 = at(2024, 3, 5, 9, 30);
const TDateTime t3 = at(2024, 3, 6, 14, 15);

// Expected lines take their dates from the program's own formatter, so these tests check where a
// date stands in a line and not how it is written.
QString DT(TDateTime t)
{
    return DateTimeText(t);
}

// A record as an editor has it before the save: f2 as loaded, f as saved.
struct Edit {
    TORVO_EVFHRec before;
    TORVO_EVFHRec after;
    bool fromRequest = false;
};

// The common starting point of the edits: both sides are equal, and each case then changes just
// the fields it is about. Left as it is, it serves as the case where nothing changed.
Edit failureEdit()
{
    Edit e;
    e.before.state = 2;
    e.before.timeA = t1;
    e.before.timeB = t2;
    e.before.nazwa = u"Wyciek"_s;
    e.before.pr_odpow_id = 7;
    e.before.pr_odpow_str = u"Nowak Anna"_s;
    // Copied after all fields are filled; a field set below this line would count as a change in
    // every case built on it.
    e.after = e.before;
    return e;
}

class EventLog : public EventDatabase {
protected:
    // Rebuilds the state an editor is in at the moment of saving, then asks for the line and its
    // prefix without touching the database.
    std::pair<QString, QString> line(const Edit& e, int mode, int kind, int oldKind = -1)
    {
        TORVO_EV_AR ar;
        ar.f = e.before;
        // Takes the current f over as the loaded state. It must run before f receives the edited
        // record, otherwise both sides would be equal and no change would be found.
        ar.ToF2();
        ar.f = e.after;
        ar.from_za = e.fromRequest;
        const auto result = ar.LogLine(mode, kind, oldKind);
        // LogLine has to clear the flag it used. Left set, the next save of the same object would
        // again be logged as coming from a request.
        EXPECT_FALSE(ar.from_za);
        return result;
    }
};

} // namespace

TEST_F(EventLog, EachKindOfSaveWritesItsLine)
{
    Edit fresh;
    fresh.after.timeA = t1;

    Edit closed = failureEdit();
    closed.after.state = 8;
    closed.after.timeE = t3; // set for the first time: not listed

    // Three changes at once fix the order of the parts: the name, then TB, then the responsible
    // person.
    Edit moved = failureEdit();
    moved.after.timeB = t3;
    moved.after.nazwa = u"Wyciek oleju"_s;
    moved.after.pr_odpow_id = 8;
    moved.after.pr_odpow_str = u"Lis Jan"_s;

    // The request flag, not the mode, leads to the prefix [+FN]: both cases with this edit are
    // saved in mode 1, which otherwise gives [E].
    Edit converted = failureEdit();
    converted.fromRequest = true;
    converted.after.timeA = t2;

    Edit warning = failureEdit();
    warning.after.pr_odpow_id = 8;
    warning.after.pr_odpow_str = u"Lis Jan"_s;

    // Planned orders take their status from p_status. The state of 2 left over from failureEdit
    // must not show in their lines.
    Edit planned = failureEdit();
    planned.before.p_status = 0;
    planned.after.p_status = 2;
    planned.after.timeA = t3;

    // Mode 0 is a new event, 1 an edit and 2 a clone; an oldKind of -1 means the kind did not
    // change. Texts are compared to the character, including a trailing \r, the leading spaces of
    // the warning line, and "TA:" with or without a space. Requests, inspections, tool checks and
    // kind -1 give an empty text and an empty prefix, unlike an edit without changes, which keeps
    // [E].
    const struct {
        const char* name;
        Edit edit;
        int mode, kind, oldKind;
        QString text, prefix;
    } cases[] = {
        {"new failure", fresh, 0, 0, -1, u"ST: Zgłoszono\rTA:"_s + DT(t1), u"[+]"_s},
        {"new operation", fresh, 0, 1, -1, u"ST: Zgłoszono\rTA: "_s + DT(t1), u"[+]"_s},
        {"failure closed", closed, 1, 0, -1, u"ST: Diagnostyka / Naprawa  ->  Zakończono\r"_s, u"[E]"_s},
        {"failure edited", moved, 1, 4, -1,
         u"NN: \"Wyciek\" -> \"Wyciek oleju\"\rTB: "_s + DT(t2) + u"  ->  "_s + DT(t3) +
             u"\rUsr: Nowak Anna  ->  Lis Jan"_s,
         u"[E]"_s},
        {"nothing changed", failureEdit(), 1, 0, -1, QString(), u"[E]"_s},
        {"kind changed", failureEdit(), 1, 4, 0, u"MC: \"Awaria\" na \"Usterka\"\r"_s, u"[E]"_s},
        {"failure from a request", converted, 1, 0, 3,
         u"ST: Diagnostyka / Naprawa\rTA:"_s + DT(t2) + u"\rTA: "_s + DT(t1) + u"  ->  "_s + DT(t2) + u"\r"_s,
         u"[+FN]"_s},
        {"operation from a request", converted, 1, 1, 3,
         u"MC: \"Zgłoszenie awarii\" na \"Eksploatacja\"\rTA: "_s + DT(t1) + u"  ->  "_s + DT(t2) + u"\r"_s,
         u"[+FN]"_s},
        {"new warning", fresh, 0, 2, -1, u"ST:Nie rozpatrzone    Tn: "_s + DT(t1), u"[+]"_s},
        {"warning, considered flag unchanged", warning, 1, 2, -1, u"    Usr: Lis Jan"_s, u"[E]"_s},
        {"new planned order", fresh, 0, 7, -1, u"ST: Zaplanowane\rTn: "_s + DT(t1), u"[+]"_s},
        {"planned order edited", planned, 1, 8, -1,
         u"ST: Zaplanowane  ->  Zakończone\rTA: "_s + DT(t1) + u"  ->  "_s + DT(t3) + u"\r"_s, u"[E]"_s},
        {"planned order cloned", planned, 2, 7, -1, u"Tn: "_s + DT(t3), u"[+CL]"_s},
        {"request", fresh, 0, 3, -1, QString(), QString()},
        {"inspection", planned, 1, 6, -1, QString(), QString()},
        {"tool check", planned, 1, 9, -1, QString(), QString()},
        {"no log", planned, 1, -1, -1, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [text, prefix] = line(c.edit, c.mode, c.kind, c.oldKind);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(prefix, c.prefix);
    }
}

TEST_F(EventLog, SavedLinesNameTheUserAndAreCutToTheirColumns)
{
    TORVO_EV_AR ar;
    ar.f.mode = 0;
    ar.f.timeA = t1;
    // An insert: id 0, mode 0, kind 0. The new id comes back in id_out, which the later calls use,
    // so a failure here must end the test.
    ASSERT_TRUE(ar.InsertUpdateFO(q, 0, 0, 0, -1).ok());
    // Makes the saved record the old side of the next save, so that the second line lists the
    // state alone.
    ar.ToF2();
    ar.f.state = 8;
    ASSERT_TRUE(ar.InsertUpdateFO(q, ar.id_out, 1, 0, -1).ok());
    ar.f.mode = 3;
    ASSERT_TRUE(ar.InsertUpdateFO(q, ar.id_out, 1, 3, -1).ok()); // requests log nothing
    // ToLog is called directly, in a write transaction of its own, to pass texts longer than the
    // columns: 2100 characters must be cut to 2000, and the 24 of the prefix to 20.
    ASSERT_TRUE(
        TransactionRule::Run(
            *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack,
            [&] { TORVO_EV_AR::ToLog(q, ar.id_out, 5, QString(2100, u'a'), u"[PREFIKS-DLUZSZY-NIZ-20]"_s); })
            .ok());
    // Exactly three rows: the save as a request left none. User 7 is not set in this test but
    // comes from the fixture. char_length counts characters and not bytes, so it agrees with
    // QString::size() for the Polish letters too.
    EXPECT_EQ(rows(u"select id_ev, id_user, typ, prx, char_length(name) from ev_log order by id"_s),
              (QStringList{u"%1|7|0|[+]|%2"_s.arg(ar.id_out).arg((u"ST: Zgłoszono\rTA:"_s + DT(t1)).size()),
                           u"%1|7|0|[E]|%2"_s.arg(ar.id_out).arg(u"ST: Zgłoszono  ->  Zakończono\r"_s.size()),
                           u"%1|7|5|[PREFIKS-DLUZSZY-NIZ|2000"_s.arg(ar.id_out)}));
}

TEST_F(EventLog, GridShowsTheLinesOfOneEventOldestFirst)
{
    // The later line of event 1 goes in first, so the expected order can come from CZAS but not
    // from the order of insertion. The line of event 2 is the earliest of all and must not appear.
    // ASCII_CHAR(13) is the \r that the logged lines use between their parts.
    script(u"INSERT INTO EV_LOG (ID_EV, CZAS, ID_USER, TYP, NAME, PRX) "
           "VALUES (1, '2024-03-05 09:00:00', 8, 0, 'ST: Zgłoszono  ->  Testy' || ASCII_CHAR(13) || 'TE: a "
           "<b>', '[E]');\n"
           "INSERT INTO EV_LOG (ID_EV, CZAS, ID_USER, TYP, NAME, PRX) "
           "VALUES (1, '2024-03-05 08:00:00', 7, 0, 'ST: Zgłoszono', '[+]');\n"
           "INSERT INTO EV_LOG (ID_EV, CZAS, ID_USER, TYP, NAME, PRX) "
           "VALUES (2, '2024-03-05 07:00:00', 7, 0, 'inne', '[+]');"_s);
    QWidget parent;
    parent.resize(900, 300);
    // The parent owns the grid and deletes it.
    StringGrid* sg = new StringGrid(&parent);
    TORVOS_EVVLog log(sg);
    EXPECT_EQ(sg->ColWidth(3), 440);
    EXPECT_EQ(sg->RowCount(), 2);

    // Id 0 means no event: the header cell stays empty as well. Cells are addressed column first,
    // then row.
    log.GetData(0);
    EXPECT_TRUE(sg->CellPlainText(1, 0).isEmpty());

    log.GetData(1);
    // The header and two lines. The checks below read these rows, so a wrong count ends the test.
    ASSERT_EQ(sg->RowCount(), 3);
    EXPECT_EQ(sg->CellPlainText(1, 0), u"Czas"_s);
    EXPECT_EQ(sg->CellPlainText(3, 0), u"dokonane zmiany"_s);
    EXPECT_EQ(sg->CellPlainText(2, 1), u"[+]"_s);
    EXPECT_EQ(sg->CellPlainText(4, 1), u"Nowak Anna"_s);
    // The stored \r becomes a line break in the cell, and a typed <b> stays visible as text. The
    // second line of text is also what makes this row taller than the one above it.
    EXPECT_EQ(sg->CellPlainText(3, 2), u"ST: Zgłoszono  ->  Testy\nTE: a <b>"_s);
    EXPECT_EQ(sg->CellPlainText(4, 2), u"Lis Jan"_s);
    EXPECT_GT(sg->RowHeight(2), sg->RowHeight(1));

    // Row 1 still held [+] from event 1, so its empty cell shows that old lines are cleared.
    log.GetData(3); // no lines: the header and an empty row
    EXPECT_EQ(sg->RowCount(), 2);
    EXPECT_TRUE(sg->CellPlainText(2, 1).isEmpty());
}

TEST_F(EventLog, LegendExplainsThePrefixesOfEventsAndOfTheSchedule)
{
    // The two legends share a beginning but not their prefixes: [+FN] belongs to events and [+SR]
    // to the schedule, and each must be missing from the other.
    const struct {
        bool schedule;
        QStringList shown;
        QStringList notShown;
    } cases[] = {
        {false,
         {u"[+FN]"_s, u"Dodano na podstawie zgłoszenia"_s, u"Rozchód części"_s,
          u"Zmiana czasu zakończenia z t1 na t2"_s},
         {u"[+SR]"_s}},
        {true,
         {u"[+SR]"_s, u"Seryjne klonowanie zleceń"_s, u"Zmiana planowanej daty z t1 na t2"_s},
         {u"[+FN]"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schedule);
        // New in each pass, so a box that did not open leaves it empty and the check of the first
        // words fails.
        QString text;
        // Has to be set up before log_legenda, which does not return while the box is open. The
        // handler copies the text out and then clicks the button that closes the box.
        ModalDriver::whenModal<TKVX_D_DBOX>([&text](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            text = box->HTMLabel1->plainText();
            QTest::mouseClick(box->firstButton(), Qt::LeftButton);
        });
        TORVO_EV_AR::log_legenda(c.schedule);
        EXPECT_TRUE(text.startsWith(u"Operacja:"_s)) << text.toStdString();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.notShown)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}
