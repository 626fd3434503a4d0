// The formal-legal activity editor through its controls on a real database:
// what planned and finished save, the required fields, the name picker of the
// object's type, the clone onto another date, an edit with its log line, a
// save refused because another workstation got there first, and the schedule
// list opening the editor.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "editors/uKVXC_filtry.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "schedule/uEV_EHAR_CFP.h"
#include "schedule/uEV_Harmonogram.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Midnight of the day, so a start set from it reads back as 2024-06-10T00:00:00.000Z with no hour
// part.
TDateTime june10()
{
    return TDateTime::fromQDate(QDate(2024, 6, 10));
}

// What the event record writes for a moment that is not set: the day zero of
// the program's dates, read back as none.
constexpr char kNone[] = "1899-12-30T00:00:00.000Z";

// Reads the text in the inner edit, that is, what the user sees. The status is checked this way,
// while other fields are checked through their typed values such as vString.
QString shown(const TMultiEdit* me)
{
    return me->Fedit->text();
}

} // namespace

// Each test arms ModalDriver::whenModal with the steps to take in the editor and then calls
// HR_CFP_Edit or a list action, which opens the window. The first argument of HR_CFP_Edit is the
// mode: 0 adds, 1 edits, 2 clones. The second is the ID of the row to start from, 0 when adding.
// Checks made after the call read the database once the window has gone.
class FormalLegalEditor : public EventEditors {
protected:
    void SetUp() override
    {
        // Must run before the script: the link to type 1 relies on a machine type that is not
        // inserted here.
        EventEditors::SetUp();
        // Dictionary 25: the formal-legal activities; the press's type has one,
        // another type another.
        script(u"INSERT INTO MASZYNA_TYP (ID, NAZWA) VALUES (3, 'Suwnice');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (70, 25, 'Przegląd UDT');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (71, 25, 'Legalizacja');\n"
               "INSERT INTO MASZYNA_TYP_CP (IDT, IDS) VALUES (1, 70);\n"
               "INSERT INTO MASZYNA_TYP_CP (IDT, IDS) VALUES (3, 71);"_s);
    }

    // A formal-legal activity on the press, finished or planned, on 2024-05-06 08:00.
    int activity(bool finished)
    {
        // The parameter :b stands twice in the statement but takes one value, so TIMEB and TIMEE
        // are equal: the start when finished, null when planned. Finished gives OK 1, P_STATUS 2,
        // GORDER 50; planned gives 0, 0, 30. Worker 8 differs from the 7 a new entry gets, so a
        // test can tell a loaded worker from the default one.
        return myFib->InsertReturningID(
            q,
            u"INSERT INTO EV (MODE, NAME, ID_M, TIMEA, TIMEB, TIMEE, OK, P_STATUS, GORDER, ID_PO, ID_PW, "
            u"FZ, FZ_NAME, KOSZT, TXT1) VALUES (8, 'Przegląd UDT', 1, :t, :b, :b, :ok, :s, :g, 8, 8, 1, "
            u"'UDT Kraków', 120.5, 'Dźwig 2 t')"_s,
            {QDateTime(QDate(2024, 5, 6), QTime(8, 0)),
             finished ? QVariant(QDateTime(QDate(2024, 5, 6), QTime(8, 0))) : QVariant(), finished ? 1 : 0,
             finished ? 2 : 0, finished ? 50 : 30});
    }

    // The rows of a query as one readable text, rows apart by "/".
    std::string table(const QString& sql) { return rows(sql).join(u'/').toStdString(); }

    // Sets the two required fields, name and object, plus a fixed date in place of today's.
    // Status, cost and notes are left to the test.
    static void fill(TEV_EHAR_CFP* w)
    {
        type(w->MultiEdit_nazwa, u"Pomiar instalacji"_s);
        chooseObject(w->MultiEdit_maszyna, kLathe, u"Tokarka [ T1 ]"_s);
        w->MultiEdit_czas->writedate(june10());
    }
};

TEST_F(FormalLegalEditor, PlannedAndFinishedSaveTheirStatusOrderAndDates)
{
    // The column row holds MODE, OK, P_STATUS, GORDER and TIMEA. startAndEnd is one value because
    // TIMEB and TIMEE are expected to be equal.
    const struct {
        bool finished;
        const char* status;
        const char* row;
        const char* startAndEnd;
        const char* log;
    } cases[] = {
        {false, "Zaplanowane", "8|0|0|30|2024-06-10T00:00:00.000Z", kNone, "[+]|ST: Zaplanowane"},
        {true, "Zakończone", "8|1|2|50|2024-06-10T00:00:00.000Z", "2024-06-10T00:00:00.000Z",
         "[+]|ST: Zakończone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Has to be armed before HR_CFP_Edit, because that call returns only after the window is
        // closed and the steps run while it is open.
        ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(shown(w->MultiEdit_status), u"Zaplanowane"_s);
            EXPECT_EQ(w->MultiEdit_czas->vDate().date(), QDate::currentDate());
            EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
            EXPECT_FALSE(w->MultiEdit_FZName->Enabled2()) << "no firm until the flag is set";
            EXPECT_FALSE(w->XiButton_info->isEnabled());
            fill(w);
            // A new activity starts as planned, and one click on the status button turns it into a
            // finished one.
            if (c.finished) QTest::mouseClick(w->MultiEdit_status->button(), Qt::LeftButton);
            EXPECT_EQ(shown(w->MultiEdit_status), QString::fromUtf8(c.status));
            w->MultiEdit_koszt->writevfloat(350.25);
            QTest::keyClicks(w->AdvMemo1, u"Badanie ochronne"_s);
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        });
        const int id = orvo_wf->W.EV.HR_CFP_Edit(0, 0);
        ASSERT_GT(id, 0);
        // For the planned case the whole text is 8|0|0|30|2024-06-10T00:00:00.000Z, then kNone
        // twice, then 0. For the finished case both later dates equal the start, not the moment of
        // saving.
        EXPECT_EQ(table(u"SELECT MODE, OK, P_STATUS, GORDER, TIMEA, TIMEB, TIMEE, P_PODMIOT FROM EV "
                        u"WHERE ID = %1"_s.arg(id)),
                  std::string(c.row) + '|' + c.startAndEnd + '|' + c.startAndEnd + "|0");
        // The 7s in ID_PW and ID_PO come from the worker the editor proposed, as the test picks
        // none.
        EXPECT_EQ(table(u"SELECT NAME, ID_M, ID_PW, ID_PO, KOSZT, TXT1 FROM EV WHERE ID = %1"_s.arg(id)),
                  "Pomiar instalacji|2|7|7|350.25|Badanie ochronne");
        // One save must leave exactly one log line. Only its beginning is compared, so the rest of
        // the text may vary.
        const QStringList log = rows(u"SELECT PRX, NAME FROM EV_LOG WHERE ID_EV = %1"_s.arg(id));
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith(QString::fromUtf8(c.log))) << qPrintable(log[0]);
    }
}

TEST_F(FormalLegalEditor, MissingNameAndObjectAreListedTogetherAndNothingIsSaved)
{
    QString warning;
    ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
        // The reply has to be ready before the click, since the warning appears during it. Both
        // missing fields come in one text, in the order name, object.
        answer(true, &warning);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        EXPECT_EQ(warning, u"pole<b> Nazwa </b>jest wymagane<br>pole<b> Obiekt </b>jest wymagane<br>"_s);
        EXPECT_TRUE(w->isVisible());
        // Typing after the refusal shows that the window still takes input; Cancel must then drop
        // that text too.
        QTest::keyClicks(w->AdvMemo2, u"Zostaje"_s);
        QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
    });
    // A cancelled editor returns 0, which callers can tell from a real ID.
    EXPECT_EQ(orvo_wf->W.EV.HR_CFP_Edit(0, 0), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

TEST_F(FormalLegalEditor, TheNamePickerWantsAnObjectAndOffersItsTypesActivities)
{
    ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
        {
            // The recorder lives in its own block, so it covers just the click made without an
            // object.
            MessageRecorder messages;
            QTest::mouseClick(w->MultiEdit_nazwa->button(), Qt::LeftButton);
            const std::vector<std::pair<MessageKind, QString>> expected{
                {MessageKind::Info, u"Nie wybrano maszyny ! "_s}};
            EXPECT_EQ(messages.shown, expected);
        }
        // The press is of type 1, which is linked to activity 70 alone; 71 belongs to type 3 and
        // must not be offered.
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa [ P1 ]"_s);
        QStringList offered;
        // Armed from inside the editor's own steps, because the picker opens as a second modal
        // window above it.
        ModalDriver::whenModal<TKVX_DIC_FORM1>([&](TKVX_DIC_FORM1* picker) {
            fb::DataSet& ds = *picker->dbe->DS;
            for (int r = 0; r < ds.rowCount(); ++r)
                offered << ds.value(r, ds.fieldIndex(u"FRAZA"_s)).toString();
            // Return takes the current row, so the first row is made current beforehand.
            ds.setRecNo(0);
            QTest::keyClick(picker->XDBGrid1, Qt::Key_Return);
        });
        QTest::mouseClick(w->MultiEdit_nazwa->button(), Qt::LeftButton);
        EXPECT_EQ(offered, QStringList{u"Przegląd UDT"_s}) << "not another type's activity";
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Przegląd UDT"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.HR_CFP_Edit(0, 0);
    EXPECT_EQ(text(u"SELECT NAME FROM EV WHERE ID = %1"_s.arg(id)), u"Przegląd UDT"_s);
}

TEST_F(FormalLegalEditor, AClonePlannedAnewIsRefusedOnTheSourcesDateAndSavedOnAnother)
{
    // The source is finished so that the clone's return to planned can be seen in its status,
    // order and dates.
    const int source = activity(true);
    // A copy of every column, compared again at the end to prove that cloning leaves the source as
    // it was.
    const QStringList sourceRow = rows(u"SELECT * FROM EV WHERE ID = %1"_s.arg(source));
    QString warning;
    ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(shown(w->MultiEdit_status), u"Zaplanowane"_s) << "a clone is planned";
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Przegląd UDT"_s);
        // The same day at another hour is still the source's date.
        w->MultiEdit_czas->writedate(TDateTime::fromDateAndTime(QDate(2024, 5, 6), QTime(0, 0)));
        // The source starts at 08:00 and the clone is set to 00:00 of the same day, so the refusal
        // shows that days are compared and not moments.
        answer(true, &warning);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        EXPECT_EQ(warning, u"Nowy rekord ale data jest taka sama jak data klonowanego rekordu<br>"_s);
        EXPECT_TRUE(w->isVisible());
        w->MultiEdit_czas->writedate(june10());
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    const int clone = orvo_wf->W.EV.HR_CFP_Edit(2, source);
    ASSERT_GT(clone, source);
    // Status, order and end dates start afresh, while name, object, firm, cost and notes come over
    // from the source.
    EXPECT_EQ(
        table(u"SELECT MODE, NAME, ID_M, OK, P_STATUS, GORDER, TIMEA, TIMEB, TIMEE, FZ_NAME, KOSZT, TXT1 "
              u"FROM EV WHERE ID = %1"_s.arg(clone)),
        "8|Przegląd UDT|1|0|0|30|2024-06-10T00:00:00.000Z|" + std::string(kNone) + '|' + kNone +
            "|UDT Kraków|120.5|Dźwig 2 t");
    EXPECT_EQ(rows(u"SELECT * FROM EV WHERE ID = %1"_s.arg(source)), sourceRow);
    EXPECT_TRUE(text(u"SELECT PRX FROM EV_LOG WHERE ID_EV = %1"_s.arg(clone)).startsWith(u"[+CL]"_s));
}

TEST_F(FormalLegalEditor, AnEditLoadsTheActivityAndLogsItsStatusChange)
{
    const int id = activity(false);
    ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->MultiEdit_maszyna->vString(), u"Prasa [ P1 ]"_s);
        EXPECT_EQ(w->MultiEdit_czas->vDate().date(), QDate(2024, 5, 6));
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Lis Jan"_s);
        EXPECT_TRUE(w->MultiEdit_FZ->vBool());
        EXPECT_TRUE(w->MultiEdit_FZName->Enabled2());
        EXPECT_EQ(w->MultiEdit_FZName->vString(), u"UDT Kraków"_s);
        EXPECT_TRUE(w->Label_bf->isHidden()) << "typed by hand, linked to no firm";
        EXPECT_DOUBLE_EQ(w->MultiEdit_koszt->vFloat(), 120.5);
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Dźwig 2 t"_s);
        // Turns planned into finished. The end dates checked below are the activity's own start,
        // 2024-05-06 08:00, not the time of the click.
        QTest::mouseClick(w->MultiEdit_status->button(), Qt::LeftButton);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    EXPECT_EQ(orvo_wf->W.EV.HR_CFP_Edit(1, id), id);
    EXPECT_EQ(table(u"SELECT OK, P_STATUS, GORDER, TIMEB, TIMEE FROM EV WHERE ID = %1"_s.arg(id)),
              "1|2|50|2024-05-06T08:00:00.000Z|2024-05-06T08:00:00.000Z");
    // table() joins rows with "/", so this equality also proves that there is a single log line.
    EXPECT_EQ(table(u"SELECT PRX, NAME FROM EV_LOG WHERE ID_EV = %1"_s.arg(id)),
              "[E]|ST: Zaplanowane  ->  Zakończone");
}

TEST_F(FormalLegalEditor, AnActivityChangedOrDeletedElsewhereIsNotWrittenOverAndTheWindowStays)
{
    // In left, a null pointer means that the row is gone, and the query further down must then
    // return no rows.
    const struct {
        const char* elsewhere;
        const char* left;
        const char* reason;
    } cases[] = {
        {"UPDATE EV SET NAME = 'Legalizacja' WHERE ID = %1;", "Legalizacja", "zmieniony na innym stanowisku"},
        {"DELETE FROM EV WHERE ID = %1;", nullptr, "nie ma już w bazie"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        const int id = activity(false);
        MessageRecorder messages;
        ModalDriver::whenModal<TEV_EHAR_CFP>([&](TEV_EHAR_CFP* w) {
            type(w->MultiEdit_nazwa, u"Przeglad roczny"_s);
            // Runs while the editor is open, after it has loaded the row, so what it holds is out
            // of date when OK is clicked.
            script(QString::fromUtf8(c.elsewhere).arg(id));
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
            EXPECT_TRUE(messages.shown[0].second.contains(QString::fromUtf8(c.reason)))
                << qPrintable(messages.shown[0].second);
            // The refusal must not cost the user the typed text, so both the window and the new
            // name have to be there still.
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Przeglad roczny"_s);
            QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
        });
        // The save was refused and the window then cancelled, hence 0 and not the ID of the edited
        // row.
        EXPECT_EQ(orvo_wf->W.EV.HR_CFP_Edit(1, id), 0);
        EXPECT_EQ(rows(u"SELECT NAME FROM EV WHERE ID = %1"_s.arg(id)),
                  c.left ? QStringList{QString::fromUtf8(c.left)} : QStringList{});
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_LOG"_s), 0);
    }
}

TEST_F(FormalLegalEditor, TheScheduleListAddsEditsAndClonesThroughIt)
{
    orvo_set->U.zalogowany = true;
    orvo_set->U.harmonogram_edit = true;
    const int id = activity(false);
    TEV_Harmonogram list;
    list.FormBuild();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The activity is dated 2024, so a narrower period could leave it out of the list.
    list.fc->ob[1].rmd->SetState(5); // every period
    list.DV.OnActionEvent(dvaReload);

    QStringList entries;
    // Adding first asks through a menu what to add; index 1 is the formal-legal activity.
    chooseFromMenu(1, &entries);
    ModalDriver::whenModal<TEV_EHAR_CFP>([](TEV_EHAR_CFP* w) {
        EXPECT_EQ(w->mode, 0);
        QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
    });
    list.DV.OnActionEvent(dvaAdd);
    EXPECT_EQ(entries.value(1), u"Dodaj czynność formalno prawną"_s);
    for (const auto& [action, mode] : {std::pair{int(dvaEdit), 1}, std::pair{int(dvaClone), 2}}) {
        // Edit and clone work on the current row, so it is located anew before each action. Both
        // hand its ID to the editor as idd and differ in mode.
        ASSERT_TRUE(list.DV.DSA->LocateId(1, id));
        ModalDriver::whenModal<TEV_EHAR_CFP>([mode, id](TEV_EHAR_CFP* w) {
            EXPECT_EQ(w->mode, mode);
            EXPECT_EQ(w->idd, id);
            QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
        });
        list.DV.OnActionEvent(action);
    }
    list.close();
}
