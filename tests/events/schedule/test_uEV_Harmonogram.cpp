// The preventive-maintenance schedule list: the serial close, the writing
// rights, the year graph, the tool and instrument checks, a refused delete,
// the kept pages and the window's texts.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PaneRecord.h"
#include "RowHolder.h"
#include "ShownSchedule.h"
#include "UserChoice.h"
#include "core/uKVX_CORE_config.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "schedule/uEV_Harmonogram.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "util/IniFile.h"
#include "views/uEV_Info.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Most tests put rows in with entry(), build the window through ShownSchedule, whose member w is
// the list itself, and then drive it by actions or direct calls. Changes to filters and rows are
// seen after reload(), so the order is: write, reload, act, then read the database. The user
// rights granted in SetUp are global state; a test that needs others sets them before it builds
// the window.
class ScheduleList : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        orvo_set->U.zalogowany = true;
        orvo_set->U.harmonogram_edit = true;
        orvo_set->U.harmonogram_del = true;
    }

    // A schedule entry on the press: a planned order unless said otherwise.
    int entry(const QString& name, int mode = 7,
              const QDateTime& at = QDateTime(QDate(2024, 3, 4), QTime(8, 0)), int marked = 0,
              int object = kPress)
    {
        // The entry is open: OK 0, P_STATUS 0, GORDER 30 and no end dates. Tests that pass {} for
        // the date get an invalid QDateTime, not the default of March 2024.
        const int id = myFib->InsertReturningID(
            q,
            u"insert into EV (MODE, NAME, ID_M, TIMEA, P_STATUS, P_PODMIOT, OK, M, GORDER) "
            u"values (:m, :n, :o, :t, 0, 0, 0, :mk, 30)"_s,
            {mode, name, object, at, marked});
        // EXPECT is used since ASSERT returns without a value and so cannot stand in a function
        // that returns an int.
        EXPECT_GT(id, 0) << qPrintable(name);
        return id;
    }
    void task(int order, int status = 0)
    {
        // A status of 1 is what the serial close leaves behind; the tests start tasks at 0 or 2 so
        // that the change shows.
        script(u"insert into EV_DP (ID_EV, NAZWA, STATUS) values (%1, 'Smarowanie', %2);"_s.arg(order).arg(
            status));
    }
};

TEST_F(ScheduleList, TheOpeningViewShowsThisYearsOpenEntriesLatestFirst)
{
    // Dates are built from the current year because the opening view depends on it; fixed dates
    // would fail a year later.
    const QDate today = QDate::currentDate();
    const QDateTime jan(QDate(today.year(), 1, 2), QTime(8, 0));
    entry(u"Styczeń"_s, 7, jan);
    entry(u"Luty"_s, 8, jan.addMonths(1));
    entry(u"Zeszły rok"_s, 7, jan.addYears(-1));
    const int cancelled = entry(u"Anulowany"_s, 7, jan);
    // entry() writes P_STATUS 0 for every row, so the cancelled state is set afterwards.
    script(u"update EV set P_STATUS = 3 where ID = "_s + QString::number(cancelled) + u";"_s);
    // 07:00 on 2 January, one hour before the order of that day, so it must come last once it is
    // shown.
    entry(u"Klucz"_s, 9, jan.addSecs(-3600));

    // This test alone passes false and expects the list to be limited to this year. Tests that
    // leave the argument out get rows of 2024 as well.
    ShownSchedule s(false);
    EXPECT_EQ(s.names(), (QStringList{u"Luty"_s, u"Styczeń"_s}));
    // This box lets in entries of modes 9 and 10, the checks. It takes effect with the reload.
    s.w.fc->ob[3].cb->setChecked(true);
    s.reload();
    EXPECT_EQ(s.names(), (QStringList{u"Luty"_s, u"Styczeń"_s, u"Klucz"_s}));
}

TEST_F(ScheduleList, SerialCloseFinishesUpTo20MarkedOrdersAndNothingWith21)
{
    // 19 orders and one formal-legal activity make exactly 20 marked rows, the highest number
    // accepted. The minutes run from 08:00 to 08:18, so every order has its own start to compare
    // with.
    QList<int> orders;
    for (int i = 0; i < 19; ++i) {
        orders << entry(u"Przegląd %1"_s.arg(i), 7, QDateTime(QDate(2024, 3, 4), QTime(8, i)), 1);
        task(orders.last());
    }
    // Marked and shown, so it counts toward the 20, but the serial close must leave entries of
    // mode 8 open.
    const int legal = entry(u"UDT"_s, 8, QDateTime(QDate(2024, 5, 6), QTime(9, 0)), 1);
    entry(u"Bez markera"_s);

    ShownSchedule s;
    // The marker filter narrows the list to rows with M = 1; the unmarked order drops out and 20
    // remain.
    s.w.DV.fcheckbox_m->setChecked(true);
    s.reload();
    ASSERT_EQ(s.rowCount(), 20);
    answer(true);
    s.w.SelectClose();
    // The last 1 says that both end dates equal the planned start, so closing in series does not
    // stamp the current time.
    for (const int id : orders)
        EXPECT_EQ(
            rows(
                u"select OK, P_STATUS, GORDER, iif(TIMEB = TIMEA and TIMEE = TIMEA, 1, 0) from EV where ID = "_s +
                QString::number(id)),
            QStringList{u"1|2|50|1"_s});
    EXPECT_EQ(value(u"select count(*) from EV_DP where STATUS <> 1"_s).toInt(), 0);
    EXPECT_EQ(rows(u"select OK, P_STATUS, GORDER from EV where ID = "_s + QString::number(legal)),
              QStringList{u"0|0|30"_s});
    EXPECT_EQ(rows(u"select OK from EV where NAME = 'Bez markera'"_s), QStringList{u"0"_s});

    // One more marked row on display: the note, and nothing is written.
    script(u"update EV set OK = 0, P_STATUS = 0, GORDER = 30;"
           u"update EV set M = 1 where NAME = 'Bez markera';"_s);
    // Every row was just set back to open and the unmarked order was marked, which gives 20 + 1 =
    // 21 rows. With OK at 0 everywhere, a single write by the next close would show in the final
    // count.
    s.reload();
    ASSERT_EQ(s.rowCount(), 21);
    MessageRecorder messages;
    answer(true);
    s.w.SelectClose();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Możesz zaznaczyć maksymalnie 20 rekordów"_s);
    EXPECT_EQ(value(u"select count(*) from EV where OK <> 0"_s).toInt(), 0);
}

TEST_F(ScheduleList, SerialCloseNeedsTheMarkerFilterAndCountsRefusedRows)
{
    const int first = entry(u"Pierwszy"_s, 7, {}, 1);
    const int refused = entry(u"Zablokowany"_s, 7, {}, 1);
    ShownSchedule s;
    {
        // Without the marker filter: the hint and nothing written.
        MessageRecorder messages;
        // A yes is prepared so that, if a question did come, the rows would be written and the
        // check below would fail.
        answer(true);
        s.w.SelectClose();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second,
                  u"Musisz załączyć filtr markera (M) po uprzednim zaznaczeniu odpowiednich rekordów"_s);
        EXPECT_EQ(value(u"select count(*) from EV where OK <> 0"_s).toInt(), 0);
    }
    // The trigger raises only when OK becomes 1 on the row of that name, so other updates pass.
    // The set term lines are needed because the trigger body has semicolons of its own.
    script(uR"(create exception NO_CLOSE 'zlecenie zablokowane';
set term ^;
create trigger EV_NO_CLOSE for EV before update as
begin
  if (new.OK = 1 and new.NAME = 'Zablokowany') then exception NO_CLOSE;
end^
set term ;^
)"_s);
    s.w.DV.fcheckbox_m->setChecked(true);
    s.reload();
    MessageRecorder messages;
    answer(true);
    s.w.SelectClose();
    // The refusals are gathered into one warning with their count, here 1 of 2, and the reason
    // given by the database.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nie zatwierdzono zleceń: <b>1</b> z 2"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zlecenie zablokowane"_s))
        << qPrintable(messages.shown[0].second);
    // One refused order does not undo the other: the first stays closed.
    EXPECT_EQ(value(u"select OK from EV where ID = "_s + QString::number(first)).toInt(), 1);
    EXPECT_EQ(value(u"select OK from EV where ID = "_s + QString::number(refused)).toInt(), 0);
}

// Each order is closed with its task list or not at all: one held by another
// workstation, changed there since the list read it, or whose tasks the
// database refuses stays open with every task as it was.
TEST_F(ScheduleList, ARefusedOrderOfTheSerialCloseKeepsItsTasks)
{
    // The three cases stop the close at different points: on a row that is locked, on a row that
    // is out of date, and on the tasks, where the order itself could have been written.
    const struct {
        const char* what;
        std::function<std::unique_ptr<RowHolder>(int refused)> meanwhile;
        const char* said;
    } cases[] = {
        {"held elsewhere",
         [&](int refused) {
             // The change is kept pending for as long as the returned object lives, so the caller
             // has to hold on to it.
             return std::make_unique<RowHolder>(t, u"update EV set NAME = 'Tam' where ID = "_s +
                                                       QString::number(refused));
         },
         "właśnie zmieniany na innym stanowisku"},
        {"changed elsewhere",
         [&](int refused) {
             // Here the change is complete before the close starts, so there is nothing to hold
             // and the result is null.
             script(u"update EV set NAME = 'Tam' where ID = "_s + QString::number(refused) + u";"_s);
             return nullptr;
         },
         "zmieniony na innym stanowisku"},
        {"its tasks refused",
         [&](int refused) {
             refuse(u"NO_TASKS"_s, u"EV_DP before update"_s, u"new.ID_EV = "_s + QString::number(refused),
                    u"lista zadań zablokowana"_s);
             return nullptr;
         },
         "lista zadań zablokowana"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of the previous case would add to the count of 2; tasks are removed before the
        // orders they refer to.
        script(u"delete from EV_DP; delete from EV;"_s);
        const int free = entry(u"Wolny"_s, 7, {}, 1);
        const int refused = entry(u"Zajęty"_s, 7, {}, 1);
        // Statuses 0 and 2 are both different from the 1 that closing writes, so a partly updated
        // task list cannot pass for an untouched one.
        for (const int order : {free, refused}) {
            task(order);
            task(order, 2);
        }
        ShownSchedule s;
        s.w.DV.fcheckbox_m->setChecked(true);
        s.reload();
        // Has to come after the reload, so that the list holds the older state of the row. The
        // variable keeps a RowHolder alive through SelectClose and lets go of it at the end of the
        // pass, before the next one deletes the rows.
        const auto other = c.meanwhile(refused);
        MessageRecorder messages;
        answer(true);
        s.w.SelectClose();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.startsWith(u"Nie zatwierdzono zleceń: <b>1</b> z 2"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(messages.shown[0].second.contains(QString::fromUtf8(c.said), Qt::CaseInsensitive))
            << qPrintable(messages.shown[0].second);
        EXPECT_EQ(rows(u"select OK, P_STATUS from EV where ID = "_s + QString::number(refused)),
                  QStringList{u"0|0"_s});
        // Both tasks keep their own values, which shows that the order and its list are written
        // together or not at all.
        EXPECT_EQ(rows(u"select STATUS from EV_DP where ID_EV = "_s + QString::number(refused) +
                       u" order by STATUS"_s),
                  (QStringList{u"0"_s, u"2"_s}));
        EXPECT_EQ(rows(u"select OK, P_STATUS from EV where ID = "_s + QString::number(free)),
                  QStringList{u"1|2"_s});
        EXPECT_EQ(rows(u"select STATUS from EV_DP where ID_EV = "_s + QString::number(free)),
                  (QStringList{u"1"_s, u"1"_s}));
    }
}

TEST_F(ScheduleList, WithoutTheEditRightNoEntryWrites)
{
    entry(u"Przegląd"_s, 7, {}, 1);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // Set before the window is built, so that its buttons start from this right.
        orvo_set->U.harmonogram_edit = right;
        ShownSchedule s;
        for (TXiButton* b :
             {s.w.DV.fbutton_action_add, s.w.DV.fbutton_action_edit, s.w.DV.fbutton_action_clone})
            EXPECT_EQ(b->isEnabled(), right) << qPrintable(b->objectName());
        QStringList writing;
        // Collects the captions of the enabled entries only; the three serial operations must be
        // among them exactly when the right is given.
        for (const TEV_Harmonogram::MoreEntry& e : s.w.MoreMenu())
            if (e.enabled) writing << e.caption;
        for (const QString& serial : {u"Seryjne klonowanie zleceń"_s, u"Seryjne zatwierdzanie zleceń"_s,
                                      u"Seryjna zmiana terminów"_s})
            EXPECT_EQ(writing.contains(serial), right) << qPrintable(serial);

        // Called directly, the serial close writes nothing without the right.
        s.w.DV.fcheckbox_m->setChecked(true);
        s.reload();
        // With the right a question comes and is refused; without it no answer is prepared, as
        // none should be asked for. OK stays 0 both times, for different reasons.
        if (right) answer(false);
        s.w.SelectClose();
        EXPECT_EQ(value(u"select count(*) from EV where OK <> 0"_s).toInt(), 0);
    }
}

TEST_F(ScheduleList, TheYearGraphFollowsAMovedOrderAndOnlyAnObjectOrYearChange)
{
    // Two entries on the press in neighbouring years and one on the lathe, so that moving between
    // rows can either keep the object or change it.
    const int march = entry(u"Marzec"_s, 7, QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    const int next = entry(u"Luty 2025"_s, 8, QDateTime(QDate(2025, 2, 3), QTime(8, 0)));
    const int other = entry(u"Tokarka"_s, 7, QDateTime(QDate(2024, 6, 3), QTime(8, 0)), 0, kLathe);
    ShownSchedule s;
    s.w.fc->ob[1].rmd->year = 2024;
    const auto filled = [&] { return s.yearGraphFilled(); };
    s.select(march);
    // Called directly so that the test need not wait for the timer that follows a row change.
    s.w.DV.OnDSAAfterScrollTimer();
    EXPECT_TRUE(s.w.Label_yg->text().startsWith(u"2024 - 2025"_s)) << qPrintable(s.w.Label_yg->text());
    // March 2024 in column 2, February 2025 in column 14; the gap stays empty.
    EXPECT_EQ(filled(), (QStringList{u"2"_s, u"14"_s}));
    // The graph covers two years with an empty column 12 between them. The first year takes
    // columns 0 to 11, month less one, so March is 2. In the second year the column is 12 plus the
    // month, so February is 14 and January, labelled 1, is 13.
    EXPECT_EQ(s.w.SG_YG->Cell(0, 0), u"1"_s);
    EXPECT_EQ(s.w.SG_YG->Cell(13, 0), u"1"_s);
    EXPECT_TRUE(s.w.SG_YG->Cell(12, 0).isEmpty());
    // The icons the cells name are there to draw.
    ASSERT_NE(s.w.SG_YG->Images(), nullptr);
    EXPECT_EQ(s.w.SG_YG->Images()->count(), 4);

    // Moved by SQL to July: a row change on the same object does not refill.
    script(u"update EV set TIMEA = '2024-07-08 08:00' where ID = "_s + QString::number(march) + u";"_s);
    // Still the press, so the graph is not read again and shows March although the database now
    // says July.
    s.select(next);
    s.w.DV.OnDSAAfterScrollTimer();
    EXPECT_EQ(filled(), (QStringList{u"2"_s, u"14"_s}));

    // Another object, then back: refilled with the month ROK and MC now hold.
    s.select(other);
    s.w.DV.OnDSAAfterScrollTimer();
    EXPECT_EQ(filled(), QStringList{u"5"_s});
    s.select(next);
    s.w.DV.OnDSAAfterScrollTimer();
    EXPECT_EQ(filled(), (QStringList{u"6"_s, u"14"_s}));
}

TEST_F(ScheduleList, TheInformationPaneHoldsItsRowWithTheVersionTheListRead)
{
    const int id = entry(u"Przegląd"_s);
    ShownSchedule s;
    s.select(id);
    // The shared check needs the pane, the row on display, and the query and transaction with
    // which to change that row from outside the pane.
    ExpectPaneSavesOnlyOverTheRowItShows(s.w.EVR, id, q, t);
}

TEST_F(ScheduleList, ChecksAreNotEditedHereTheInformationWindowShowsThem)
{
    const int tool = entry(u"Sprawdzenie klucza"_s, 9);
    const int gauge = entry(u"Wzorcowanie suwmiarki"_s, 10);
    ShownSchedule s;
    // Entries of modes 9 and 10 are hidden at first, and select() needs them in the list.
    s.w.fc->ob[3].cb->setChecked(true);
    s.reload();
    // One check is tried with edit and the other with clone, since both actions must lead to the
    // information window.
    for (const auto& [id, action] : {std::pair{tool, int(dvaEdit)}, std::pair{gauge, int(dvaClone)}}) {
        SCOPED_TRACE(id);
        s.select(id);
        // Starts at 0, which is no row's ID, so the comparison fails if the window does not open.
        int shown = 0;
        ModalDriver::whenModal<TEV_Info>([&](TEV_Info* w) {
            shown = w->idd;
            w->close();
        });
        s.w.DV.OnActionEvent(action);
        EXPECT_EQ(shown, id);
        // The pointer is tested by ASSERT because the next lines read through it.
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_TRUE(KVX_D_MSG->isVisible());
        EXPECT_TRUE(KVX_D_MSG->HTMLabel1->plainText().startsWith(u"Informacja o przegl"_s))
            << qPrintable(KVX_D_MSG->HTMLabel1->plainText());
    }
    // Still two entries: the clone action added none.
    EXPECT_EQ(value(u"select count(*) from EV"_s).toInt(), 2);
}

TEST_F(ScheduleList, TheRowMenuFiltersTheListByTheCurrentRowsObject)
{
    entry(u"Przegląd prasy"_s);
    const int lathe = entry(u"Przegląd tokarki"_s, 7, QDateTime(QDate(2024, 3, 5), QTime(8, 0)), 0, kLathe);
    ShownSchedule s;
    s.select(lathe);
    // Read from the row before filtering, to compare with the text that the filter shows later.
    const QString object = s.w.DV.DSA->FBN(1, u"maszyna"_s);
    QStringList offered;
    // The inner handler has to be armed before "Filtry" is clicked, because that click opens the
    // second menu and returns only when it is closed.
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        const QAction* filters = menu->actions().value(0);
        ASSERT_TRUE(filters);
        EXPECT_EQ(filters->text(), u"Filtry"_s);
        EXPECT_TRUE(filters->isEnabled());
        ModalDriver::whenModal<QMenu>([&](QMenu* byRow) {
            offered = MenuCaptions(byRow);
            ClickMenuItem(byRow, slang(158) + u" "_s + slang(220));
        });
        ClickMenuItem(menu, u"Filtry"_s);
    });
    s.w.DV.OnActionEvent(dvaRowMenu);
    EXPECT_EQ(offered, QStringList{slang(158) + u" "_s + slang(220)});
    // The filter must hold both the object's ID and its name, and the reloaded list must keep the
    // lathe's entry and drop the press's.
    EXPECT_EQ(s.w.fc->FilterId(10), kLathe);
    EXPECT_EQ(s.w.fc->ob[10].mf->filtr_txt(), object);
    EXPECT_EQ(s.names(), QStringList{u"Przegląd tokarki"_s});
}

TEST_F(ScheduleList, AddEditAndCloneOpenThePlannedOrderEditor)
{
    const int id = entry(u"Przegląd prasy"_s);
    ShownSchedule s;
    s.reload();
    s.select(id);
    const struct {
        int action, mode, idd;
    } cases[] = {{dvaEdit, 1, id}, {dvaClone, 2, id}, {dvaAdd, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QStringList entries;
        // Only adding goes through a menu first; index 0 is the planned order. Edit and clone open
        // the editor straight away.
        if (c.action == dvaAdd) chooseFromMenu(0, &entries);
        // -1 is neither a mode nor an ID used here, so an editor that did not open cannot pass,
        // not even for the add case, which expects 0 and 0.
        int mode = -1, idd = -1;
        ModalDriver::whenModal<TEV_Harmonogram_Edit>([&](TEV_Harmonogram_Edit* w) {
            mode = w->mode;
            idd = w->idd;
            QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
        });
        s.w.DV.OnActionEvent(c.action);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(idd, c.idd);
        if (c.action == dvaAdd) {
            // A leading "-" in the recorded entries marks a disabled one.
            EXPECT_FALSE(entries.value(0).startsWith(u'-')) << "the entry is enabled";
        }
    }
    EXPECT_EQ(value(u"select count(*) from EV"_s).toInt(), 1);
}

TEST_F(ScheduleList, ARefusedDeleteIsToldWithItsReasonAndTheRowStays)
{
    const int id = entry(u"Przegląd prasy"_s);
    // Refuses every delete from EV, so the user's yes is given but the database says no.
    script(uR"(create exception NO_DELETE 'zlecenie w rozliczeniu';
set term ^;
create trigger EV_NO_DELETE for EV before delete as
begin
  exception NO_DELETE;
end^
set term ;^
)"_s);
    ShownSchedule s;
    s.select(id);
    MessageRecorder messages;
    QString question;
    answer(true, &question);
    s.w.DV.OnActionEvent(dvaDelete);
    // The question names the entry, so the user can see what is about to go.
    EXPECT_TRUE(question.contains(u"Przegląd prasy"_s)) << qPrintable(question);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zlecenie w rozliczeniu"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(value(u"select count(*) from EV"_s).toInt(), 1);
    // The list has to agree with the database and still show the row after the refusal.
    EXPECT_EQ(s.rowCount(), 1);
}

TEST_F(ScheduleList, ThePagesAreKeptAndTheTextsAreWhole)
{
    entry(u"Przegląd"_s);
    {
        ShownSchedule s;
        ExpectWholeTexts(s.w);
        EXPECT_EQ(s.w.windowTitle(), u"HARMONOGRAM - Obsługa zapobiegawcza (PM)"_s);
        // Texts are measured on the page in view, so the check is repeated after each change of
        // page.
        s.w.pgc->setCurrentIndex(1);
        ExpectWholeTexts(s.w);
        s.w.pgc2->setCurrentIndex(4);
        ExpectWholeTexts(s.w);
        s.w.pgc->setCurrentIndex(3);
        EXPECT_FALSE(s.w.HTMLabel_stat->plainText().isEmpty());
        // The indices 3 and 4 are expected in the settings once the window has closed, and the
        // block ends its life before the second window is made.
        s.w.close();
    }
    const IniFile* ini = KVX->CFG->A.AppLIniFile.get();
    ASSERT_TRUE(ini);
    // The fallback is 0, so a key that was not written fails the comparison.
    EXPECT_EQ(ini->readInteger(u"ev_har"_s, u"pgc1"_s, 0), 3);
    EXPECT_EQ(ini->readInteger(u"ev_har"_s, u"pgc2"_s, 0), 4);
    ShownSchedule again;
    EXPECT_EQ(again.w.pgc->currentIndex(), 3);
    EXPECT_EQ(again.w.pgc2->currentIndex(), 4);
}

TEST_F(ScheduleList, PartsAreAddedOnlyToPlannedOrders)
{
    const int check = entry(u"Sprawdzenie klucza"_s, 9);
    // Granted before the window is built, so that a refusal comes from the kind of entry and not
    // from a missing right.
    orvo_set->U.parts_rc_add = true;
    ShownSchedule s;
    s.w.fc->ob[3].cb->setChecked(true); // checks too
    s.reload();
    s.select(check);
    QString note;
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        note = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    // The button is enabled for a check as well; the kind of entry is examined after the click.
    ASSERT_TRUE(s.w.XiButton_rcAdd->isEnabled());
    QTest::mouseClick(s.w.XiButton_rcAdd, Qt::LeftButton);
    // Handles events while it waits, as the box need not have appeared by the time the click
    // returns.
    QTRY_VERIFY(!note.isEmpty());
    EXPECT_EQ(note, u"Cześći można dodać tylko dla zlecenia"_s);
}

TEST_F(ScheduleList, TheLauncherOpensTheSchedule)
{
    // Without this flag the test would pass even if no window opened, because the checks inside
    // the handler would not run.
    bool opened = false;
    ModalDriver::whenModal<TEV_Harmonogram>([&](TEV_Harmonogram* w) {
        opened = true;
        EXPECT_FALSE(w->Panel_select->isVisible());
        w->close();
    });
    // Returns after the handler has closed the window, so the flag can be read straight away.
    orvo_wf->W.EV.Harmonogram();
    EXPECT_TRUE(opened);
}
