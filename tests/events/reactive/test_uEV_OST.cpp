// The warning editor through its controls: considered or not with its order
// group, the log lines of warnings, and a request converted into a warning.

#include "EventEditorsFixture.h"
#include "reactive/uEV_OST.h"
#include "record/uORVOS_EVR.h"
#include "util/uKVXL_time.h"

using namespace Qt::Literals::StringLiterals;

// Drives the warning editor through its modal window and compares the EV and EV_LOG rows it leaves
// with expected text. Each case registers a handler for the window first, then makes the call that
// opens it; the handler reads and sets controls and clicks OK, after which the call returns and
// the database is queried. The window is reached by three routes: a new warning, an edit of a
// stored one, and the conversion of a request.
TEST_F(EventEditors, WarningConsideredOrNotGetsItsOrderGroupAndIsLoggedAsAdded)
{
    const struct {
        bool considered;
        const char* row;
        const char* state;
    } cases[] = {{true, "2|1|47|7|7", "Rozpatrzone"}, {false, "2|0|20|7|7", "Nie rozpatrzone"}};
    for (const auto& c : cases) {
        TDateTime shown;
        ModalDriver::whenModal<TEV_OST>([&](TEV_OST* w) {
            ExpectWholeTexts(*w);
            EXPECT_FALSE(w->MultiEdit_status->vBool());
            EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
            type(w->MultiEdit_nazwa, u"Luzny przewod"_s);
            chooseObject(w->MultiEdit_maszyna, kLathe, u"Tokarka"_s);
            w->MultiEdit_status->writevbool(c.considered);
            // The test has no fixed value for the time the window starts with, so it is read
            // before OK closes the window and is then expected in the log line.
            shown = w->MultiEdit_czas->vDateTime();
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        });
        const int id = orvo_wf->W.EV.OST_Edit(0, 0);
        ASSERT_GT(id, 0);
        // Considered moves OK and GORDER together: true gives 1 and 47, false gives 0 and 20. Both
        // person columns hold 7, the user shown as Nowak Anna.
        EXPECT_EQ(rows(u"SELECT MODE, OK, GORDER, ID_PW, ID_PO FROM EV WHERE ID = %1"_s.arg(id)),
                  QStringList{QString::fromUtf8(c.row)});
        EXPECT_EQ(rows(u"SELECT PRX, NAME FROM EV_LOG WHERE ID_EV = %1"_s.arg(id)),
                  QStringList{u"[+]|ST:%1    Tn: %2"_s.arg(QString::fromUtf8(c.state), DateTimeText(shown))});
    }
}

TEST_F(EventEditors, WarningWithOnlyItsTimeChangedLogsTheNewTime)
{
    script(u"INSERT INTO EV (ID, MODE, OK, ID_M, NAME, TIMEA, ID_PO, ID_PW, GORDER) VALUES (70, 2, 0, 2, "
           "'Luzny przewod', timestamp '2024-05-06 08:00:00', 7, 7, 20);"_s);
    // Only the time differs from the seeded row, 08:00 to 09:15 on the same day, so the log text
    // may hold nothing but the TA part.
    const TDateTime moved = TDateTime::fromDateAndTime(QDate(2024, 5, 6), QTime(9, 15));
    ModalDriver::whenModal<TEV_OST>([&](TEV_OST* w) {
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Luzny przewod"_s);
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        w->MultiEdit_czas->writedatetime(moved);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    EXPECT_EQ(orvo_wf->W.EV.OST_Edit(1, 70), 70);
    EXPECT_EQ(text(u"SELECT PRX || NAME FROM EV_LOG WHERE ID_EV = 70"_s),
              u"[E]    TA: "_s + DateTimeText(moved));
}

TEST_F(EventEditors, RequestConvertedIntoAWarningKeepsItsColumnsTimeAndReporter)
{
    const int id = addRequest(1, u"Iskrzenie"_s, u"Iskry przy silniku"_s);
    // The answer has to be in place before ZAChange runs, as the conversion asks for consent
    // before the editor opens.
    answer(true);
    ModalDriver::whenModal<TEV_OST>([](TEV_OST* w) {
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Lis Jan"_s);
        EXPECT_EQ(w->MultiEdit_czas->vDateTime(),
                  TDateTime::fromDateAndTime(QDate(2024, 5, 6), QTime(7, 45)));
        w->MultiEdit_status->writevbool(true);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    TORVO_EV_AR ev;
    EXPECT_TRUE(ev.ZAChange(nullptr, nullptr, false, 2, id));
    // The request's own row becomes the warning: the id stays, MODE is 2, and the EX columns still
    // hold what was reported. ID_PO and ID_PW are the reporter 8, not the user 7 that a new
    // warning gets.
    EXPECT_EQ(
        rows(
            u"SELECT MODE, OK, GORDER, EX, EX_NAME, EX_IDP, EX_PP, TXT3, ID_PO, ID_PW FROM EV WHERE ID = %1"_s
                .arg(id)),
        QStringList{u"2|1|47|1|Iskrzenie|8|mistrz zmiany|Iskry przy silniku|8|8"_s});
    EXPECT_EQ(text(u"SELECT PRX FROM EV_LOG WHERE ID_EV = %1"_s.arg(id)), u"[E]"_s);
}
