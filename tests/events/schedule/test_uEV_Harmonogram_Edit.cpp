// The planned-order editor and its task-item window through their controls on
// a real database: the temporary task list of new and cloned orders, the
// saved status, the checks, the subject, the counter and the task buttons.

#include "AssetWindows.h"
#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "WidgetInput.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "reactive/uEV_legend.h"
#include "schedule/uEV_Harmonogram_Edit.h"
#include "schedule/uEV_Harmonogram_Edit_CP.h"
#include "schedule/uEV_Harmonogram_PP.h"
#include "settings/uORVOS_Setup_Dict.h"
#include "types/uASSET_TYP_SL.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

using Editor = TEV_Harmonogram_Edit;

// Chooses radio item i as a user does: a click on its caption.
void choose(HtmlRadioGroup* rg, int i)
{
    QTest::mouseClick(rg->caption(i), Qt::LeftButton);
}

// Counts the rows the task list on screen holds, so it tells what the window shows. The database
// side is asked separately through tasksOf and temporaryTasks, and a list that was not reloaded
// can differ from it.
int shownTasks(Editor* w)
{
    return w->CPDV->DSA->FDS->rowCount();
}

} // namespace

// HR_Z_Edit runs the editor modally and returns when it is closed, so each test arms
// ModalDriver::whenModal first and makes the call afterwards. Its first argument is 0 for a new
// order, 1 for editing and 2 for cloning, the second is the entry's id. A cancelled window gives
// 0, a saved one the order's id.
class PlannedOrderEditor : public EventEditors {
protected:
    // An order of the press planned for 2024-06-03 08:00 with its task items
    // (name and status each).
    void addOrder(int id, const QList<std::pair<QString, int>>& tasks, int status = 0)
    {
        // The start, the end, the hours and the cost are all filled with non-zero values, so that
        // a clone which failed to clear them would show it. HSUSP 4 is the expected time and must
        // survive the cloning.
        script(u"INSERT INTO EV (ID, MODE, P_STATUS, OK, P_PODMIOT, ID_M, NAME, TIMEA, TIMEB, TIMEE, ID_PO, "
               u"ID_PW, "
               u"HDOWN, HWORK, KOSZT, HSUSP) VALUES (%1, 7, %2, 0, 0, 1, 'Przegląd prasy', "
               u"timestamp '2024-06-03 08:00:00', timestamp '2024-06-03 09:00:00', "
               u"timestamp '2024-06-03 11:00:00', 8, 8, 2, 3, 150, 4);"_s.arg(id)
                   .arg(status));
        // The items are stored under the order's own positive id at once. A list that belongs to
        // an unsaved order has a negative ID_EV instead.
        for (const auto& [name, taskStatus] : tasks)
            script(u"INSERT INTO EV_DP (ID_EV, NAZWA, STATUS) VALUES (%1, '%2', %3);"_s.arg(id).arg(name).arg(
                taskStatus));
    }

    // Adds a task item through "Dodaj" and its window.
    static void addTask(Editor* w, const QString& name)
    {
        // The item window has to be awaited before the click on the add button, because that click
        // returns after the window has closed.
        ModalDriver::whenModal<TEV_Harmonogram_Edit_CP>([name](TEV_Harmonogram_Edit_CP* cp) {
            type(cp->MultiEdit1, name);
            click(cp->XiButton_ok);
        });
        click(w->XiButton_cp_add);
    }

    // A new order of the press named `name`, left open to the caller's checks.
    static void fillNew(Editor* w, const QString& name)
    {
        // The name and the object are the two fields a new order on an object cannot be saved
        // without; the other fields keep what the window proposes.
        w->MultiEdit_nazwa->writevstring(name);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa [ P1 ]"_s);
    }

    // Each item comes back as "name|status" in the order of the names, not in the order of adding,
    // so expected lists must be written alphabetically.
    QStringList tasksOf(int order)
    {
        return rows(u"SELECT NAZWA, STATUS FROM EV_DP WHERE ID_EV = %1 ORDER BY NAZWA"_s.arg(order));
    }
    // A saved order or a given up one must bring this to zero; anything left would be an item
    // without an owner.
    int temporaryTasks() { return number(u"SELECT COUNT(*) FROM EV_DP WHERE ID_EV < 0"_s); }
};

TEST_F(PlannedOrderEditor, NewOrderTakesItsTasksFromItsTemporaryList)
{
    // Copied out of the window while it is open and judged after HR_Z_Edit returns.
    qint64 temporary = 0;
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        ExpectWholeTexts(*w);
        temporary = w->HEPP->cp_temp_id;
        EXPECT_EQ(w->rg1->itemIndex(), 0);
        EXPECT_EQ(w->rg2->itemIndex(), 0);
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        EXPECT_TRUE(w->MultiEdit_wz->vBool());
        EXPECT_EQ(w->MultiEdit_pcp->vFloat(), 8.0);
        EXPECT_FALSE(w->MultiEdit_timeB->isEnabled()) << "not started while planned";
        EXPECT_FALSE(w->XiButton_ok_rc->isEnabled()) << "the part issue is still to come";
        fillNew(w, u"Przegląd roczny"_s);
        // The names are added out of alphabetical order on purpose: the expected list below is
        // sorted by name, so it does not depend on the order of entry.
        for (const QString& name : {u"Smarowanie"_s, u"Czyszczenie"_s, u"Kontrola"_s})
            addTask(w, name);
        EXPECT_EQ(shownTasks(w), 3);
        click(w->XiButton_ok);
    });
    const int id = orvo_wf->W.EV.HR_Z_Edit(0, 0);
    ASSERT_GT(id, 0);
    EXPECT_LT(temporary, 0) << "a temporary list is never an event's id";
    // The three items now carry the saved order's id with status 0, and the next check finds none
    // left under a negative one: they were moved, not copied.
    EXPECT_EQ(tasksOf(id), (QStringList{u"Czyszczenie|0"_s, u"Kontrola|0"_s, u"Smarowanie|0"_s}));
    EXPECT_EQ(temporaryTasks(), 0);
    // The row reads kind 7, planned, not closed, group 30, subject 0 with object 1. HSUSP 8 and
    // P_WZ 1 are the values the window proposed at its opening and nobody changed. There is no
    // WHERE, so a second row in EV would fail the test too.
    EXPECT_EQ(
        rows(u"SELECT MODE, P_STATUS, OK, GORDER, P_PODMIOT, ID_M, ID_PO, ID_PW, HSUSP, P_WZ FROM EV"_s),
        QStringList{u"7|0|0|30|0|1|7|7|8|1"_s});
}

TEST_F(PlannedOrderEditor, CancelLeavesNoTaskBehind)
{
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        fillNew(w, u"Przegląd"_s);
        addTask(w, u"Smarowanie"_s);
        // The item is already in the database before the order is saved, which is why giving up
        // has to delete it and not merely close the window.
        ASSERT_EQ(temporaryTasks(), 1);
        click(w->XiButton_cancel);
    });
    EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(0, 0), 0);
    // Counts the whole table and not just negative lists, so an item that ended up under some
    // other number would be caught as well.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_DP"_s), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

// Without a temporary list of its own a new order's tasks would mix with
// another editor's: the window does not open.
TEST_F(PlannedOrderEditor, WithoutItsTemporaryListANewOrderIsNotBegun)
{
    // The number of a temporary list is drawn from this sequence. With the sequence gone no number
    // can be had, and the order must be refused before a window appears; that is why no driver is
    // armed here.
    script(u"DROP SEQUENCE GEN_EV_DP_TEMP;"_s);
    MessageRecorder messages;
    EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(0, 0), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(u"Zlecenia nie można teraz utworzyć"_s));
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_DP"_s), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

// Two workstations create orders at once: each keeps its own tasks, and the
// one that gives up removes only its own.
TEST_F(PlannedOrderEditor, TwoEditorsKeepTheirTemporaryListsApart)
{
    // A second connection to the same database plays the other workstation.
    std::unique_ptr<fb::Database> other = t.connectAgain();
    qint64 first = 0, second = 0;
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        first = w->HEPP->cp_temp_id;
        fillNew(w, u"Przegląd A"_s);
        addTask(w, u"Zadanie A"_s);
        // The editor works through the program's main connection, so the connections are swapped
        // before the second window opens and swapped back after it closes. Without the second swap
        // the first editor would go on through the other workstation's connection.
        std::swap(KVX->DB->BaseDataBase, other);
        // This driver is armed inside the first one because the second editor opens while the
        // first is still on screen. The inner HR_Z_Edit call raises the second window, the one
        // after the lambda raises the first.
        ModalDriver::whenModal<Editor>([&](Editor* w2) {
            second = w2->HEPP->cp_temp_id;
            addTask(w2, u"Zadanie B"_s);
            EXPECT_EQ(shownTasks(w2), 1) << "the other editor's task is not here";
            click(w2->XiButton_cancel);
        });
        EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(0, 0), 0);
        std::swap(KVX->DB->BaseDataBase, other);
        // Reloads the first editor's list from the database after the second has cancelled. The
        // count alone would still show the old rows if the cancel had deleted the wrong items.
        w->HEPP->view_cp_getData(*w->CPDV, w->CPDO, w->HEPP->id_coev, 0, false);
        EXPECT_EQ(shownTasks(w), 1);
        click(w->XiButton_ok);
    });
    const int id = orvo_wf->W.EV.HR_Z_Edit(0, 0);
    ASSERT_GT(id, 0);
    EXPECT_LT(first, 0);
    EXPECT_LT(second, 0);
    // Two different numbers are what keeps the lists apart; both being negative keeps them clear
    // of saved orders.
    EXPECT_NE(first, second);
    EXPECT_EQ(tasksOf(id), QStringList{u"Zadanie A|0"_s});
    // One row in the whole table: task A moved to the saved order, and task B went with its
    // cancelled editor.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_DP"_s), 1);
}

TEST_F(PlannedOrderEditor, CloneGetsPlannedCopiesAndLeavesItsSource)
{
    // The statuses 0, 1 and 2 all occur among the items, so a copy that kept any of them other
    // than planned would differ from the expected list.
    const QList<std::pair<QString, int>> source{
        {u"A"_s, 0}, {u"B"_s, 1}, {u"C"_s, 2}, {u"D"_s, 1}, {u"E"_s, 0}};
    addOrder(50, source, 2);
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->rg1->itemIndex(), 0);
        // The source has a start at 09:00 and an end at 11:00, so the empty fields prove that the
        // clone drops them.
        EXPECT_TRUE(w->MultiEdit_timeB->vDateTime().isNull());
        EXPECT_TRUE(w->MultiEdit_timeE->vDateTime().isNull());
        EXPECT_EQ(w->MultiEdit_scp->vFloat(), 0.0);
        EXPECT_EQ(w->MultiEdit_koszt->vFloat(), 0.0);
        EXPECT_EQ(w->MultiEdit_pcp->vFloat(), 4.0) << "the expected hours stay";
        EXPECT_EQ(shownTasks(w), 5);
        // The copies exist under the temporary number as soon as the window opens; the source's
        // five items are not touched.
        EXPECT_EQ(temporaryTasks(), 5);
        // Work on a copy does not reach the clone: its tasks start planned.
        script(u"UPDATE EV_DP SET STATUS = 1 WHERE ID_EV < 0"_s);
        // The planned moment has to be moved before saving, because a clone left on its source's
        // date is refused.
        w->MultiEdit_timeA->writedatetime(TDateTime::fromDateAndTime(QDate(2024, 7, 1), QTime(8, 0)));
        click(w->XiButton_ok);
    });
    const int id = orvo_wf->W.EV.HR_Z_Edit(2, 50);
    ASSERT_GT(id, 0);
    ASSERT_NE(id, 50);
    // All five copies are planned although they were set to 1 in the temporary list, so the reset
    // takes place again at the save. The source still has its own mix of statuses.
    EXPECT_EQ(tasksOf(id), (QStringList{u"A|0"_s, u"B|0"_s, u"C|0"_s, u"D|0"_s, u"E|0"_s}));
    EXPECT_EQ(tasksOf(50), (QStringList{u"A|0"_s, u"B|1"_s, u"C|2"_s, u"D|1"_s, u"E|0"_s}));
    EXPECT_EQ(temporaryTasks(), 0);
    // An empty moment is stored as the zero date, as every event editor stores it.
    EXPECT_EQ(
        rows(u"SELECT P_STATUS, OK, GORDER, EXTRACT(YEAR FROM TIMEB), EXTRACT(YEAR FROM TIMEE), HDOWN, KOSZT "
             u"FROM EV WHERE ID = %1"_s.arg(id)),
        QStringList{u"0|0|30|1899|1899|0|0"_s});
}

// The refusal depends on the planned moment being equal to the source's. For an object the warning
// also names the machine; with radio item 4 it speaks of the date alone.
TEST_F(PlannedOrderEditor, CloneOnItsSourcesDateIsRefused)
{
    const struct {
        int subject;
        const char16_t* message;
    } cases[] = {
        {0, u"Nowa data jest taka sama jak data klonowanego rekordu i wybrana maszyna jest taka sama jak "
            u"maszyna "
            u"klonowanego rekordu<br>"},
        {4, u"Nowa data jest taka sama jak data klonowanego rekordu<br>"},
    };
    addOrder(50, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        QString warning;
        ModalDriver::whenModal<Editor>([&](Editor* w) {
            // Changing the subject of a clone asks for confirmation first, so the answer must be
            // waiting before the click. Case 0 keeps the source's subject and gets no question.
            if (c.subject != 0) {
                answer(true);
                choose(w->rg2, c.subject);
            }
            // The warning is a second dialog with its own answer, whose text is kept for the
            // comparison after the window has closed.
            answer(true, &warning);
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible());
            click(w->XiButton_cancel);
        });
        EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(2, 50), 0);
        EXPECT_EQ(warning, QString::fromUtf16(c.message));
    }
    // Just the source is left: neither refused save wrote a row.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 1);
}

TEST_F(PlannedOrderEditor, StatusGivesClosedFlagOrderGroupAndCounterReading)
{
    const struct {
        int status;
        // The columns are P_STATUS, OK, GORDER and CCOUNT. Finished (2) is the one status that
        // sets the closed flag and moves the order to group 50; cancelled (3) stays open in group
        // 30. The counter reading is stored for each status but planned, which keeps 0.
        const char* row;
    } cases[] = {{0, "0|0|30|0"}, {1, "1|0|30|1234.5"}, {2, "2|1|50|1234.5"}, {3, "3|0|30|1234.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ModalDriver::whenModal<Editor>([&](Editor* w) {
            fillNew(w, u"Przegląd"_s);
            choose(w->rg1, c.status);
            // The start can be entered from status 1 on and the end from status 2 on, which
            // includes cancelled.
            EXPECT_EQ(w->MultiEdit_timeB->isEnabled(), c.status > 0);
            EXPECT_EQ(w->MultiEdit_timeE->isEnabled(), c.status >= 2);
            // No start or end is typed here, and even the finished order is accepted. The next
            // test shows the refusal, where an end is given without a start.
            click(w->XiButton_ok);
        });
        const int id = orvo_wf->W.EV.HR_Z_Edit(0, 0);
        ASSERT_GT(id, 0);
        EXPECT_EQ(rows(u"SELECT P_STATUS, OK, GORDER, CCOUNT FROM EV WHERE ID = %1"_s.arg(id)),
                  QStringList{QString::fromUtf8(c.row)});
    }
}

// The check gathers its findings into one warning, each closed with a line break tag, instead of
// stopping at the first. Nothing is saved, and the window stays open for corrections.
TEST_F(PlannedOrderEditor, MissingFieldsAndAnEndWithoutStartAreListedTogether)
{
    QString warning;
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        choose(w->rg1, 2);
        w->MultiEdit_timeE->writedatetime(TDateTime::now());
        answer(true, &warning);
        click(w->XiButton_ok);
        EXPECT_EQ(warning,
                  u"pole obiekt jest wymagane<br>pole nazwa jest wymagane<br>brak daty rozpoczęcia<br>"_s);
        // The line needs its department too; a new order's subject changes unasked.
        choose(w->rg2, 3);
        // With a name given, the second warning must no longer mention it. It now asks for the
        // department and the line, since radio item 3 stands for a line. The radio positions are
        // not the stored P_PODMIOT numbers, where a line is 6.
        type(w->MultiEdit_nazwa, u"Przeglad linii"_s);
        click(w->XiButton_TA);
        answer(true, &warning);
        click(w->XiButton_ok);
        EXPECT_EQ(warning, u"pole wydział jest wymagane<br>pole linia jest wymagane<br>"_s);
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Przeglad linii"_s) << "what was typed stays";
        click(w->XiButton_cancel);
    });
    EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(0, 0), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

TEST_F(PlannedOrderEditor, EditingADoneItemMakesItPlannedAgain)
{
    addOrder(50, {{u"Smarowanie"_s, 1}});
    // The category and the note are set so that the item window has something to load, and so that
    // the final row can prove that saving a changed name keeps both. One item exists, hence the
    // UPDATE without a condition.
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (30, 16, 'Mechaniczne');\n"
           u"UPDATE EV_DP SET ID_W = 30, UWAGI = 'olej ISO 46';"_s);
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        ExpectWholeTexts(*w);
        ASSERT_EQ(shownTasks(w), 1);
        ModalDriver::whenModal<TEV_Harmonogram_Edit_CP>([](TEV_Harmonogram_Edit_CP* cp) {
            ExpectWholeTexts(*cp);
            EXPECT_EQ(cp->Label_operacja->text(), u"Edytuj"_s);
            EXPECT_EQ(cp->MultiEdit1->vString(), u"Smarowanie"_s);
            EXPECT_EQ(cp->MultiEdit2->vString(), u"olej ISO 46"_s);
            EXPECT_EQ(cp->MultiEdit3->vString(), u"Mechaniczne"_s);
            type(cp->MultiEdit1, u"Smarowanie prowadnic"_s);
            click(cp->XiButton_ok);
        });
        click(w->XiButton_cp_edit);
        click(w->XiButton_cancel);
    });
    // The result is 0 because the order was cancelled, yet the item's change stays. For an
    // existing order the items are edited under its real id, without a temporary list.
    EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(1, 50), 0);
    EXPECT_EQ(rows(u"SELECT ID_EV, NAZWA, STATUS, ID_W, UWAGI FROM EV_DP"_s),
              QStringList{u"50|Smarowanie prowadnic|0|30|olej ISO 46"_s})
        << "an order's own tasks change at once, whatever becomes of the order";
}

TEST_F(PlannedOrderEditor, CounterIsUsableOnlyForAnObjectWhoseTypeCountsIt)
{
    // Counting is switched on for the type with id 1, and the press gets a reading with a
    // fraction, to see how it is shown.
    script(
        u"UPDATE MASZYNA_TYP SET CMODE = 2 WHERE ID = 1;\nUPDATE MASZYNY SET COUNTER = 1500.25 WHERE ID = 1;"_s);
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        EXPECT_EQ(w->Panel6->caption(), u" Licznik nie może być użyty"_s) << "no object yet";
        chooseObject(w->MultiEdit_maszyna, kLathe, u"Tokarka"_s);
        // The counter's state is worked out again by this call; the tests call it after each
        // choice of an object.
        w->CountTest();
        EXPECT_EQ(w->Panel6->caption(), u" Licznik nie może być użyty"_s);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
        w->CountTest();
        EXPECT_EQ(w->Panel6->caption(), u" licznik cykli (1500)"_s);
        // The threshold: what the calculator adds to the reading.
        ModalDriver::whenModal<CalculatorWindow>([](CalculatorWindow* calc) {
            for (const QString& key : {u"2"_s, u"5"_s, u"0"_s, u"="_s})
                click(ButtonCaptioned(calc, key));
            click(calc->okButton());
        });
        click(w->XiButton_plus);
        // The calculator is given 250, and 1500 + 250 makes 1750. The quarter in the reading of
        // 1500.25 appears neither in the caption nor in the whole number read here.
        EXPECT_EQ(w->MultiEdit_count->vInt(), 1750);
        click(w->XiButton_cancel);
    });
    orvo_wf->W.EV.HR_Z_Edit(0, 0);
}

TEST_F(PlannedOrderEditor, SubjectChangeClearsTheFieldsOfTheOldOne)
{
    addOrder(50, {});
    // A loaded order keeps only what belongs to its subject.
    script(u"UPDATE EV SET P_IDI = 41, P_IDW = 40 WHERE ID = 50;"_s);
    // The row is P_PODMIOT, ID_M, P_IDI and P_IDW. Answering no keeps the object, and the save
    // still clears 41 and 40, which do not belong to it. Answering yes drops the object and stores
    // department 40. The refusal must run first, as it leaves the order on its object for the
    // second pass.
    const struct {
        bool yes;
        int subject;
        const char* row;
    } cases[] = {{false, 0, "0|1|0|0"}, {true, 2, "2|0|0|40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yes);
        QString question;
        ModalDriver::whenModal<Editor>([&](Editor* w) {
            answer(c.yes, &question);
            choose(w->rg2, 2);
            EXPECT_EQ(w->rg2->itemIndex(), c.subject);
            EXPECT_EQ(w->MultiEdit_maszyna->vString().isEmpty(), c.yes);
            EXPECT_EQ(w->MultiEdit_wydzial->isEnabled(), c.yes);
            // Importing tasks needs the type of a chosen object, so the button goes off as soon as
            // the subject is a department.
            EXPECT_EQ(w->XiButton_cp_import->isEnabled(), !c.yes);
            if (c.yes) chooseObject(w->MultiEdit_wydzial, 40, u"Tłocznia"_s);
            click(w->XiButton_ok);
        });
        EXPECT_EQ(orvo_wf->W.EV.HR_Z_Edit(1, 50), 50);
        EXPECT_EQ(question, u"Czy na pewno chcesz zmienić podmiot zlecenia"_s);
        EXPECT_EQ(rows(u"SELECT P_PODMIOT, ID_M, P_IDI, P_IDW FROM EV WHERE ID = 50"_s),
                  QStringList{QString::fromUtf8(c.row)});
    }
}

TEST_F(PlannedOrderEditor, TasksComeFromTheObjectsTypeAndFromTemplates)
{
    // Registering the asset windows changes a setup shared by the whole program. The copy is put
    // back before the first ASSERT after the window, so that a failure there cannot leave it
    // changed for other tests.
    const TORVOS_Setup_Dict_Windows keptBoard = SetupDictAssetWindows();
    RegisterAssetWindows();
    // Type 1 gets a plan with two items. Of the three templates, 7 repeats the name of a plan
    // item, 8 is new, and 9 has markup characters in its name and is refused by the database.
    script(u"INSERT INTO MASZYNA_TYP_DP (ID, ID_T, NAZWA) VALUES (5, 1, 'Przegląd kwartalny');\n"
           u"INSERT INTO MASZYNA_TYP_DPSC (ID_DP, NAZWA) VALUES (5, 'Kontrola szczelności');\n"
           u"INSERT INTO MASZYNA_TYP_DPSC (ID_DP, NAZWA) VALUES (5, 'Wymiana filtra');\n"
           u"INSERT INTO MASZYNA_TYP_DCP (ID, NAZWA) VALUES (7, 'Wymiana filtra');\n"
           u"INSERT INTO MASZYNA_TYP_DCP (ID, NAZWA) VALUES (8, 'Czyszczenie');\n"
           u"INSERT INTO MASZYNA_TYP_DCP (ID, NAZWA) VALUES (9, 'Smarowanie <b>x</b> & &amp;');"_s);
    refuse(u"EV_DP_SMAR"_s, u"EV_DP before insert"_s, u"new.nazwa starting with 'Smarowanie'"_s,
           u"smarowanie zablokowane"_s);
    MessageRecorder messages;
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        click(w->XiButton_cp_import);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second, u"Nie wybrano maszyny ! "_s);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
        ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* picker) {
            TKXDBGrid* g = picker->XDBGrid1;
            ASSERT_EQ(g->model()->rowCount(), 1);
            const QRect cell = g->visualRect(g->model()->index(0, g->findColumn(u"FRAZA"_s)));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        });
        click(w->XiButton_cp_import);
        // Picking the plan fills the order's name with the plan's name and its two items into the
        // task list.
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Przegląd kwartalny"_s);
        EXPECT_EQ(shownTasks(w), 2);
        ModalDriver::whenModal<TASSET_TYP_SL>([](TASSET_TYP_SL* sl) {
            TKXDBGrid* g = sl->DV.dbgrid;
            const int m = g->findColumn(u"M"_s);
            for (const int id : {7, 8, 9}) {
                // The row is found by the template's id, so the test does not depend on how the
                // grid sorts. The cell is then worked out from the row that has become current.
                sl->DV.DSA->LocateId(1, id);
                const QRect cell = g->visualRect(g->model()->index(g->currentIndex().row(), m));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            }
            click(sl->XiButton_ok);
        });
        click(w->XiButton_cp_templates);
        // The two plan items plus "Czyszczenie" make 3: template 7 is already there by name and
        // template 9 is refused.
        EXPECT_EQ(shownTasks(w), 3) << "a task of the same name is not added twice";
        // A template the database refuses is named as typed, with the reason.
        ASSERT_EQ(messages.shown.size(), 2u);
        // The name holds a tag and an entity as plain text. It survives the conversion from markup
        // unchanged only if it was escaped when the message was built.
        EXPECT_EQ(MiniHtml::ToPlainText(messages.shown[1].second),
                  u"Nie dodano czynności:\nSmarowanie <b>x</b> & &amp;: Wpis nie został zapisany:\n"_s
                  u"smarowanie zablokowane"_s);
        click(w->XiButton_ok);
    });
    const int id = orvo_wf->W.EV.HR_Z_Edit(0, 0);
    SetupDictAssetWindows() = keptBoard;
    ASSERT_GT(id, 0);
    EXPECT_EQ(tasksOf(id),
              (QStringList{u"Czyszczenie|0"_s, u"Kontrola szczelności|0"_s, u"Wymiana filtra|0"_s}));
}

// The database refuses the order: the user hears why, and the window keeps
// what was typed and the tasks, which the next save takes along.
TEST_F(PlannedOrderEditor, ARefusedSaveKeepsTheWindowAndItsTasks)
{
    // The trigger refuses one name and lets others pass, so the same window can fail first and
    // then succeed after the name is changed.
    script(u"CREATE EXCEPTION E_ZLECENIE 'zlecenie odrzucone';\nSET TERM ^;\n"
           u"CREATE TRIGGER EV_ODMOWA FOR EV BEFORE INSERT AS\n"
           u"BEGIN IF (NEW.NAME = 'Zakazane') THEN EXCEPTION E_ZLECENIE; END^\nSET TERM ;^"_s);
    MessageRecorder messages;
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        fillNew(w, u"Zakazane"_s);
        addTask(w, u"Smarowanie"_s);
        click(w->XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"zlecenie odrzucone"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Zakazane"_s);
        EXPECT_EQ(shownTasks(w), 1);
        type(w->MultiEdit_nazwa, u"Dozwolone"_s);
        // The second save uses the same window and the same temporary list; the item added before
        // the refusal must arrive at the new order.
        click(w->XiButton_ok);
    });
    const int id = orvo_wf->W.EV.HR_Z_Edit(0, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(tasksOf(id), QStringList{u"Smarowanie|0"_s});
    EXPECT_EQ(temporaryTasks(), 0);
}

TEST_F(PlannedOrderEditor, DeleteAllAsksAndEmptiesTheTaskList)
{
    // Order 51 is there to show that emptying the list of order 50 does not reach other orders.
    addOrder(50, {{u"A"_s, 0}, {u"B"_s, 1}});
    addOrder(51, {{u"C"_s, 0}});
    ModalDriver::whenModal<Editor>([&](Editor* w) {
        QString question;
        answer(false, &question);
        click(w->XiButton_cp_delete_all);
        EXPECT_EQ(question, u"Usunąć wszystkie czynnosci?"_s);
        EXPECT_EQ(shownTasks(w), 2);
        answer(true);
        click(w->XiButton_cp_delete_all);
        EXPECT_EQ(shownTasks(w), 0);
        click(w->XiButton_cancel);
    });
    orvo_wf->W.EV.HR_Z_Edit(1, 50);
    // The window was cancelled, but the deletion stands: the items of a saved order are removed at
    // once, not at the save.
    EXPECT_EQ(tasksOf(50), QStringList{});
    EXPECT_EQ(tasksOf(51), QStringList{u"C|0"_s});
}

TEST_F(PlannedOrderEditor, SaveAndIssueHandsTheOrderToThePartIssue)
{
    // Any window stands for the part issue here: only its being there counts.
    orvo_wf->W.windows.Register<TEV_legend>(ModuleWindow::TPARTS_RC_Get, WindowContract::Window);
    ModalDriver::whenModal<Editor>([](Editor* w) {
        // The same button is disabled in the first test, where no part issue window is registered.
        ASSERT_TRUE(w->XiButton_ok_rc->isEnabled());
        fillNew(w, u"Przegląd roczny"_s);
        click(w->XiButton_ok_rc);
    });
    // The editor is built and run directly instead of through HR_Z_Edit, so that the id it leaves
    // in idd_out can be read from the object afterwards.
    Editor w;
    w.exec();
    ASSERT_GT(w.idd_out, 0);
    // The hand-over lies in W.EV, outside the editor, so it can still be read once the window is
    // closed. It carries the order's id and name together with the object's.
    const TORVOS_Window_EV_RCRET& rc = orvo_wf->W.EV.AfterRC;
    EXPECT_TRUE(rc.use);
    EXPECT_EQ(rc.id_ev, w.idd_out);
    EXPECT_EQ(rc.name_ev, u"Przegląd roczny"_s);
    EXPECT_EQ(rc.id_m, kPress);
    EXPECT_EQ(rc.name_m, u"Prasa [ P1 ]"_s);
}
