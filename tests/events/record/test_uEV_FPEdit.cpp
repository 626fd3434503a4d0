// The confirmation window over a stored event: both roles, an existing
// confirmation, the required formula, a refused write and a later save of
// the event.

#include "DateTimes.h"
#include "EventRows.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"

#include <QApplication>
#include <QTest>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Drives the confirmation window without a modal loop: a test stores an event, loads it into a
// record, opens the window on both, fills the fields, clicks and reads the row back. The window
// gets only a pointer to the record, so each test declares the record before the window and it
// outlives it.
class ConfirmationWindow : public EventRows {
protected:
    // The window open on event idd as a list opens it, with `ar` its record.
    std::unique_ptr<TEV_FPEdit> open(TORVO_EV_AR& ar, int idd, bool asPP)
    {
        auto w = std::make_unique<TEV_FPEdit>();
        // The event, its record and the role are set before show, so the window has them when it
        // first appears.
        w->idd = idd;
        w->EVR = &ar;
        w->asPP = asPP;
        w->show();
        // Lets events queued by showing the window run before a test looks at its fields.
        QApplication::processEvents();
        return w;
    }

    static void ok(TEV_FPEdit& w) { QTest::mouseClick(w.XiButton_ok, Qt::LeftButton); }

    // Gives the row as one text joined by "|": flag, time, person and formula, as in
    // "1|2026-03-05T00:00:00.000Z|7|Odebrano". The role picks the column prefix, and the first arg
    // call fills all four places marked %1.
    QStringList stored(int idd, bool asPP)
    {
        const QString p = asPP ? u"PP"_s : u"FP"_s;
        return rows(u"SELECT %1, %1_TIME, %1_IDP, %1_NAME FROM EV WHERE ID = %2"_s.arg(p).arg(idd));
    }
};

TEST_F(ConfirmationWindow, BothRolesWriteTheirOwnColumns)
{
    // The starting formula is a shared setting, so the old value is kept and put back on the last
    // line. The checks here are EXPECT, which lets a failed one still reach that line.
    const QString keptFormula = std::exchange(orvo_set->d_potwierdzenieP, u"Produkcja przyjęła"_s);
    const struct {
        bool asPP;
        int dictionary;
        const char* startFormula;
        const char* caption;
    } cases[] = {{false, 40, "", "Formalne potwierdzenie zakończonej pracy"},
                 {true, 20, "Produkcja przyjęła", "Potwierdzenie przez produkcję"}};
    for (const auto& c : cases) {
        const int idd = addEvent(EventKind::Failure);
        TORVO_EV_AR ar = load(idd);
        auto w = open(ar, idd, c.asPP);
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->MultiEdit_potw->dbi_sl(), c.dictionary);
        EXPECT_EQ(w->MultiEdit_potw->vString(), QString::fromUtf8(c.startFormula));
        EXPECT_EQ(w->MultiEdit_data->vDate().date(), QDate::currentDate());

        // A fixed date in place of today's shows that the stored time comes from the field.
        w->MultiEdit_data->writedate(at(2026, 3, 5, 0, 0));
        w->MultiEdit_potw->writevstring(u"Odebrano"_s);
        ok(*w);
        EXPECT_EQ(w->Tag, 10);
        EXPECT_EQ(w->idd_out, idd);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(stored(idd, c.asPP), (QStringList{u"1|2026-03-05T00:00:00.000Z|7|Odebrano"_s}));
        // Only the flag is compared. A missing row gives an empty text and fails as well.
        EXPECT_EQ(stored(idd, !c.asPP).value(0).left(2), u"0|"_s) << "the other confirmation is untouched";
    }
    orvo_set->d_potwierdzenieP = keptFormula;
}

TEST_F(ConfirmationWindow, ExistingConfirmationIsShownAndOverwrittenOnlyWhenChanged)
{
    // The stored confirmation belongs to person 8, so that a save by person 7 can be told from no
    // save at all.
    const int idd = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.FP = true;
        f.FP_IDP = 8;
        f.FP_Time = at(2026, 3, 3, 0, 0);
        f.FP_Name = u"Pierwsze"_s;
    });
    TORVO_EV_AR ar = load(idd);
    auto w = open(ar, idd, false);
    EXPECT_TRUE(w->asEdit);
    EXPECT_EQ(w->MultiEdit_potw->vString(), u"Pierwsze"_s);
    EXPECT_EQ(w->MultiEdit_data->vDate().date(), QDate(2026, 3, 3));

    ok(*w); // nothing changed: nothing written, still open
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Tag, 0);
    EXPECT_EQ(stored(idd, false), (QStringList{u"1|2026-03-03T00:00:00.000Z|8|Pierwsze"_s}));

    // Only the date is changed, yet the person goes from 8 to 7 as well: an overwritten
    // confirmation belongs to whoever saved it last, while the formula stays.
    w->MultiEdit_data->writedate(at(2026, 3, 9, 0, 0));
    ok(*w);
    EXPECT_EQ(w->Tag, 10);
    EXPECT_EQ(stored(idd, false), (QStringList{u"1|2026-03-09T00:00:00.000Z|7|Pierwsze"_s}));
}

TEST_F(ConfirmationWindow, FormulaIsRequired)
{
    const int idd = addEvent(EventKind::Failure);
    TORVO_EV_AR ar = load(idd);
    auto w = open(ar, idd, false);
    QString shown;
    // Registered before the click that brings up the box. The text is copied out while the box
    // still exists.
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        shown = box->dset.tbody;
        box->reject();
    });
    // Spaces alone do not count as a formula.
    w->MultiEdit_potw->writevstring(u"   "_s);
    ok(*w);
    EXPECT_TRUE(shown.contains(slang(656))) << shown.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(stored(idd, false).value(0).left(2), u"0|"_s);
}

TEST_F(ConfirmationWindow, RefusedWriteShowsTheReasonAndKeepsTheWindowOpen)
{
    // The trigger refuses just this one formula, so storing the event beforehand still works. SET
    // TERM is needed because the trigger body contains semicolons of its own.
    script(u"CREATE EXCEPTION NO_CONFIRM 'Potwierdzenie zablokowane';\n"
           "SET TERM ^ ;\n"
           "CREATE TRIGGER EV_NO_FP FOR EV BEFORE UPDATE AS BEGIN\n"
           "  IF (NEW.FP_NAME = 'Zablokuj') THEN EXCEPTION NO_CONFIRM;\n"
           "END^\n"
           "SET TERM ; ^"_s);
    const int idd = addEvent(EventKind::Failure);
    TORVO_EV_AR ar = load(idd);
    auto w = open(ar, idd, false);
    MessageRecorder messages;
    w->MultiEdit_potw->writevstring(u"Zablokuj"_s);
    ok(*w);
    // ASSERT, because the next check indexes the first message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Potwierdzenie zablokowane"_s))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->MultiEdit_potw->vString(), u"Zablokuj"_s);
    EXPECT_EQ(stored(idd, false).value(0).left(2), u"0|"_s);

    // A deleted event is a refusal too.
    script(u"DELETE FROM EV WHERE ID = %1;"_s.arg(idd));
    // The trigger lets this formula through, so the missing row is the only thing left to refuse
    // the save.
    w->MultiEdit_potw->writevstring(u"Odebrano"_s);
    ok(*w);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConfirmationWindow, AConfirmationSavedMeanwhileByAnotherWorkstationIsKept)
{
    const int idd = addEvent(EventKind::Failure);
    TORVO_EV_AR ar = load(idd);
    auto w = open(ar, idd, false);
    // Written straight to the table after the window opened, so the record behind the window still
    // holds the unconfirmed state.
    script(u"UPDATE EV SET FP = 1, FP_NAME = 'Drugie stanowisko' WHERE ID = %1;"_s.arg(idd));
    MessageRecorder messages;
    w->MultiEdit_potw->writevstring(u"Odebrano"_s);
    ok(*w);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(stored(idd, false).value(0).endsWith(u"|Drugie stanowisko"_s));
}

TEST_F(ConfirmationWindow, CancelWritesNothing)
{
    const int idd = addEvent(EventKind::Failure);
    TORVO_EV_AR ar = load(idd);
    auto w = open(ar, idd, true);
    // Gives the window something it could write, so that the unchanged flag proves the cancel.
    w->MultiEdit_potw->writevstring(u"Odebrano"_s);
    QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Tag, 0);
    EXPECT_EQ(stored(idd, true).value(0).left(2), u"0|"_s);
}

TEST_F(ConfirmationWindow, LaterSaveOfTheEventKeepsBothConfirmations)
{
    const int idd = addEvent(EventKind::Failure);
    for (bool asPP : {false, true}) {
        // Loaded anew for each role: the first confirmation changes the row, and a record read
        // before it would be out of date for the second.
        TORVO_EV_AR ar = load(idd);
        auto w = open(ar, idd, asPP);
        // The roles get different days and texts, 1 April with F and 2 April with P, so swapped
        // columns would show.
        w->MultiEdit_data->writedate(at(2026, 4, asPP ? 2 : 1, 0, 0));
        w->MultiEdit_potw->writevstring(asPP ? u"P"_s : u"F"_s);
        ok(*w);
        ASSERT_EQ(w->Tag, 10);
    }
    // Saving an event writes the confirmation columns too, so they survive only if the record
    // carries both from this load.
    TORVO_EV_AR editor = load(idd);
    editor.ToF2();
    editor.f.nazwa = u"Wyciek oleju naprawiony"_s;
    ASSERT_TRUE(editor.InsertUpdateFO(q, idd, 1, EventKind::Failure, -1).ok());
    EXPECT_EQ(stored(idd, false), (QStringList{u"1|2026-04-01T00:00:00.000Z|7|F"_s}));
    EXPECT_EQ(stored(idd, true), (QStringList{u"1|2026-04-02T00:00:00.000Z|7|P"_s}));
}
