// Defining and carrying out an inspection: the definition editor's modes and
// the execution window's results, summary, automatic repeat and refusals,
// read back from the database.

#include "InspectionFixture.h"
#include "MessageRecorder.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "inspections/uEV_IC_Add.h"
#include "inspections/uEV_IC_Go.h"
#include "inspections/uEV_IC_pp.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

// Drives the execution window as a user would, picking statuses through the button in a row and
// its menu and writing comments into cells, then checks the outcome with SQL on EV instead of
// asking the window what it saved.
class InspectionExecution : public Inspections {
protected:
    // The id goes in before FormBuild, so the form is built for that inspection. The events are
    // run once after show, so a test sees the window after its first round of event handling.
    std::unique_ptr<TEV_IC_Go> go(int id)
    {
        auto w = std::make_unique<TEV_IC_Go>();
        w->idd = id;
        w->FormBuild();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The status is also the position of the menu entry, from 0 for "Pominięto" to 3 for "Wymaga
    // interwencji". When entries is given it receives the texts the menu offered.
    static void setStatus(TEV_IC_Go& w, int row, int status, QStringList* entries = nullptr)
    {
        // The choice has to be arranged before the click, because the click is what opens the
        // menu.
        chooseFromMenu(status, entries);
        auto* b = qobject_cast<QPushButton*>(w.sg1->cellWidget(row, TEV_IC_Go::kStatusColumn));
        // A fatal assertion leaves only this helper. The calling test runs on, so a row without a
        // button shows up both here and in the checks that follow.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Writes straight into the item, without opening a cell editor. The row must already have an
    // item in the comment column, as QTableWidget::item returns null for a cell that has none.
    static void comment(TEV_IC_Go& w, int row, const QString& text)
    {
        w.sg1->item(row, TEV_IC_Go::kCommentColumn)->setText(text);
    }
    static void ok(TXiButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Counts every inspection in the table, so a test that expects 1 also proves that no further
    // row was added.
    int inspections() { return number(u"SELECT COUNT(*) FROM EV WHERE MODE = 6"_s); }
    QString stored(int id) { return text(u"SELECT TXT3 FROM EV WHERE ID = %1"_s.arg(id)); }
};

TEST_F(InspectionExecution, StoresEveryObjectWithItsStatusAndCommentAndClosesTheInspection)
{
    const int id = addInspection(u"Obchód tygodniowy"_s);
    auto w = go(id);
    ExpectWholeTexts(*w);
    EXPECT_EQ(w->windowTitle(), u"Wykonaj inspekcję   Obchód tygodniowy"_s);
    EXPECT_EQ(w->Label_ar->text(), u"AutoRepeat Off"_s);
    EXPECT_EQ(w->AdvMemo_txt1->toPlainText(), u"obejść halę"_s);
    EXPECT_EQ(w->PageControl1->tabText(1), u"Czynności w ramach inspekcji"_s);
    ASSERT_EQ(w->sg1->rowCount(), 2);
    EXPECT_EQ(w->sg1->item(0, 1)->text() + u' ' + w->sg1->item(0, 2)->text(), u"P1 Prasa"_s);
    EXPECT_EQ(w->sg1->item(1, 1)->text() + u' ' + w->sg1->item(1, 2)->text(), u"T1 Tokarka"_s);
    EXPECT_FALSE(w->sg1->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(w->sg1->item(0, TEV_IC_Go::kCommentColumn)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(w->sg1->horizontalHeaderItem(2)->text(), u"Obiekt"_s);

    QStringList entries;
    // Status 3 is set first so that the row has a colour to lose. The later return to 0 must take
    // away both the tint and the status, and the stored text below accordingly has "s":0 for P1.
    setStatus(*w, 0, 3, &entries);
    EXPECT_EQ(entries,
              (QStringList{u"Pominięto"_s, u"Inspekcja OK"_s, u"Wymaga uwagi"_s, u"Wymaga interwencji"_s}));
    EXPECT_EQ(w->sg1->item(0, 1)->background().color(), ToQColor(0xF2F1FE));
    // "Pominięto" after another status skips the object again.
    setStatus(*w, 0, 0);
    EXPECT_EQ(w->sg1->item(0, 2)->background().color(), ToQColor(0xFFFFFF));
    setStatus(*w, 1, 2);
    comment(*w, 1, u"luz \"wrzeciona\"\nprzy starcie"_s);
    w->AdvMemo_sum->setPlainText(u"hala czysta"_s);
    // The day is read on both sides of the save, so a run that crosses midnight accepts either
    // date.
    const QDate before = QDate::currentDate();
    ok(w->XiButton_ok);
    const QDate after = QDate::currentDate();

    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Tag, 10);
    // For an execution idd_out is the inspection that was opened, not the id of a planned repeat.
    // The repeat test expects the same.
    EXPECT_EQ(w->idd_out, id);
    // The text is compact JSON with the members in alphabetical order: c symbol, n name, o
    // comment, s status. In the raw literal \" and \n are two characters each, so this checks the
    // escaped form that is stored, not a real line break.
    EXPECT_EQ(
        stored(id),
        uR"([{"c":"P1","n":"Prasa","o":"","s":0},{"c":"T1","n":"Tokarka","o":"luz \"wrzeciona\"\nprzy starcie","s":2}])"_s);
    // A planned row has 0|0|30 in P_STATUS, OK and GORDER; execution turns these into 2|1|50. The
    // summary goes to TXT2, apart from the object results in TXT3.
    EXPECT_EQ(rows(u"SELECT P_STATUS, OK, GORDER, ID_PO, ID_PW, TXT2 FROM EV WHERE ID = %1"_s.arg(id)),
              QStringList{u"2|1|50|7|7|hala czysta"_s});
    const QDate done = value(u"SELECT TIMEE FROM EV WHERE ID = %1"_s.arg(id)).toDateTime().date();
    EXPECT_TRUE(done == before || done == after) << done.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(inspections(), 1) << "no repeat without the automatic repeat";
}

TEST_F(InspectionExecution, AnEmptyIndexStoresNoObjectsAndUntouchedObjectsAreSkipped)
{
    // An index without objects must store an empty array, not an empty text. Objects nobody
    // touched are still written, each with status 0 and an empty comment.
    const struct {
        int index;
        int rows;
        QString results;
    } cases[] = {
        {kEmpty, 0, u"[]"_s},
        {kHall, 2, uR"([{"c":"P1","n":"Prasa","o":"","s":0},{"c":"T1","n":"Tokarka","o":"","s":0}])"_s},
    };
    for (const auto& c : cases) {
        // Each pass adds its own inspection and reads it back by id, so the rows left by an
        // earlier pass do not matter.
        const int id = addInspection(u"Obchód"_s, c.index);
        auto w = go(id);
        EXPECT_EQ(w->sg1->rowCount(), c.rows);
        ok(w->XiButton_ok);
        EXPECT_EQ(stored(id), c.results) << c.index;
    }
}

TEST_F(InspectionExecution, AnIndexOfAnySizeIsCarriedOutWhole)
{
    bigIndex(250);
    const int id = addInspection(u"Duża hala"_s, 32);
    auto w = go(id);
    ASSERT_EQ(w->sg1->rowCount(), 250);
    // The comment goes on the last row, index 249, so a save that stopped early would lose it as
    // well as shorten the list.
    comment(*w, 249, u"ostatni"_s);
    ok(w->XiButton_ok);
    // Each entry reads symbol|name|status|comment. The list counts from 0 while the symbols count
    // from 1, so r[100] is S-101.
    const QStringList r = results(id);
    ASSERT_EQ(r.size(), 250);
    EXPECT_EQ(r.first(), u"S-001|Obiekt 1|0|"_s);
    EXPECT_EQ(r[100], u"S-101|Obiekt 101|0|"_s);
    EXPECT_EQ(r.last(), u"S-250|Obiekt 250|0|ostatni"_s);
}

// The next inspection is planned from the day of execution, clean.
TEST_F(InspectionExecution, TheAutomaticRepeatPlansTheNextInspectionFromToday)
{
    // A repeat needs both the switch and a number of days above zero. Switched on with 0 days and
    // switched off with 14 days both show "Off" and add nothing.
    const struct {
        bool on;
        int days;
        QString label;
        bool added;
    } cases[] = {
        {true, 0, u"AutoRepeat Off"_s, false},
        {false, 14, u"AutoRepeat Off"_s, false},
        {true, 14, u"AutoRepeat 14day"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // The repeat is looked up below as any row whose id differs from the executed one, so the
        // table must hold nothing from the previous case.
        script(u"DELETE FROM EV;"_s);
        // The plan lies seven days back to tell two calculations apart. Counted from today the
        // next plan is today + 14; counted from the old plan it would be today + 7, and the date
        // check would fail.
        const int id = addInspection(
            u"Obchód"_s, kHall,
            [&](TORVO_EVFHRec& f) {
                f.p_cm = c.on;
                f.p_count = c.days;
            },
            QDateTime(QDate::currentDate().addDays(-7), QTime(8, 0)));
        auto w = go(id);
        EXPECT_EQ(w->Label_ar->text(), c.label);
        setStatus(*w, 0, 1);
        w->AdvMemo_sum->setPlainText(u"ok"_s);
        const QDate before = QDate::currentDate();
        ok(w->XiButton_ok);
        const QDate after = QDate::currentDate();
        EXPECT_EQ(w->idd_out, id);
        EXPECT_EQ(value(u"SELECT P_STATUS FROM EV WHERE ID = %1"_s.arg(id)).toInt(), 2);
        // COALESCE makes a NULL and a zero or empty value read the same, so the comparison asks
        // only that nothing was carried over, not how the empty value is stored.
        const QStringList next =
            rows(u"SELECT P_STATUS, OK, GORDER, COALESCE(ID_PO, 0), COALESCE(ID_PW, 0), COALESCE(TXT2, ''), "
                 u"COALESCE(TXT3, ''), P_IDI, TXT1, P_CM, P_COUNT, NAME FROM EV WHERE ID <> %1"_s.arg(id));
        if (!c.added) {
            EXPECT_TRUE(next.isEmpty()) << qPrintable(next.join(u'\n'));
            continue;
        }
        // The new row is planned again (0|0|30), with no people, summary or results. It keeps the
        // index, the description, the repeat setting of 14 days and the name, so it can repeat in
        // its turn.
        EXPECT_EQ(next, QStringList{u"0|0|30|0|0|||30|obejść halę|1|14|Obchód"_s});
        const QDate plan = value(u"SELECT TIMEA FROM EV WHERE ID <> %1"_s.arg(id)).toDateTime().date();
        EXPECT_TRUE(plan == before.addDays(14) || plan == after.addDays(14))
            << plan.toString(Qt::ISODate).toStdString();
        // 1899-12-30 is day zero of TDateTime. The next inspection has no execution date, whether
        // the column holds NULL or that zero day; both come out as the year 1899.
        EXPECT_EQ(value(u"SELECT COALESCE(TIMEE, timestamp '1899-12-30') FROM EV WHERE ID <> %1"_s.arg(id))
                      .toDateTime()
                      .date()
                      .year(),
                  1899);
    }
}

// Another workstation carried the inspection out, or deleted it, after the
// list showed it: its stored results stay, the window keeps what was typed.
TEST_F(InspectionExecution, AnInspectionCarriedOutOrDeletedElsewhereIsNotWrittenOver)
{
    // Differs from what the window would write in the comment, the status and the number of
    // objects, so an overwrite cannot go unnoticed.
    const QString elsewhere = uR"([{"c":"P1","n":"Prasa","o":"tam","s":1}])"_s;
    const struct {
        const char* what;
        std::function<QString(int id)> change;
        QString told;
    } cases[] = {
        {"carried out",
         [&](int id) {
             return u"UPDATE EV SET P_STATUS = 2, OK = 1, TXT3 = '%1' WHERE ID = %2;"_s.arg(elsewhere).arg(
                 id);
         },
         u"Inspekcja została już wykonana na innym stanowisku.<br>Wyniki nie zostały zapisane."_s},
        {"deleted", [](int id) { return u"DELETE FROM EV WHERE ID = %1;"_s.arg(id); },
         u"Inspekcja została usunięta na innym stanowisku.<br>Wyniki nie zostały zapisane."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The automatic repeat is on, so a refused save that still went on to plan the next
        // inspection would leave an extra row for the count below to find.
        const int id = addInspection(u"Obchód"_s, kHall, [](TORVO_EVFHRec& f) {
            f.p_cm = true;
            f.p_count = 7;
        });
        auto w = go(id);
        comment(*w, 0, u"moja uwaga"_s);
        // The change comes after the window has loaded the inspection, so the window can learn of
        // it only when it saves.
        script(c.change(id));
        MessageRecorder messages;
        ok(w->XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second, c.told);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->sg1->item(0, TEV_IC_Go::kCommentColumn)->text(), u"moja uwaga"_s);
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV WHERE ID <> %1"_s.arg(id)), 0) << "no repeat";
        // In the deleted case there is no row left to read; the count above already shows that the
        // save did not create one.
        if (QString::fromLatin1(c.what) == u"carried out"_s) {
            EXPECT_EQ(stored(id), elsewhere);
        }
        script(u"DELETE FROM EV;"_s);
    }

    // Opened on one already carried out: nothing to do, the window closes.
    const int done = addExecuted(u"Wykonana"_s, elsewhere);
    // The recorder must exist before the window opens, because here the message comes from the
    // opening itself and not from a click.
    MessageRecorder messages;
    auto w = go(done);
    // Gives a close that is still queued after the pass inside go() its turn before visibility is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Ta inspekcja została już wykonana."_s);
}

TEST_F(InspectionExecution, RefusedWritesAreToldWithTheirReason)
{
    // SET TERM moves the statement end to ^ so that the semicolons inside the trigger body do not
    // cut it short. The trigger refuses only an update that sets P_STATUS to 2, so adding the
    // planned inspection still works.
    script(u"CREATE EXCEPTION E_INSPEKCJA 'zapis inspekcji odrzucony';\nSET TERM ^;\n"
           u"CREATE TRIGGER EV_NO_RUN FOR EV BEFORE UPDATE AS\n"
           u"BEGIN IF (NEW.P_STATUS = 2) THEN EXCEPTION E_INSPEKCJA; END^\nSET TERM ;^"_s);
    const int id = addInspection(u"Obchód"_s, kHall, [](TORVO_EVFHRec& f) { f.p_cm = true; });
    {
        // The execution refused: nothing is written, the window stays.
        auto w = go(id);
        comment(*w, 1, u"luz"_s);
        MessageRecorder messages;
        ok(w->XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"zapis inspekcji odrzucony"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->sg1->item(1, TEV_IC_Go::kCommentColumn)->text(), u"luz"_s);
        // The query has no WHERE, so the single row proves two things: the inspection is still
        // planned without results, and no repeat was added although it is switched on.
        EXPECT_EQ(rows(u"SELECT P_STATUS, COALESCE(TXT3, '') FROM EV"_s), QStringList{u"0|"_s});
    }
    // Only the next inspection refused: the execution stays saved, and the
    // user hears that the repeat is missing.
    script(u"DROP TRIGGER EV_NO_RUN;\nSET TERM ^;\n"
           u"CREATE TRIGGER EV_NO_NEXT FOR EV BEFORE INSERT AS\n"
           u"BEGIN IF (NEW.MODE = 6) THEN EXCEPTION E_INSPEKCJA; END^\nSET TERM ;^"_s);
    // The same inspection is opened again, which works only because the refused save left it
    // planned. The new trigger stops inserts alone, so the update of this row passes and the
    // insert of its repeat fails.
    auto w = go(id);
    MessageRecorder messages;
    ok(w->XiButton_ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(
        u"Inspekcja została zapisana, ale nie dodano następnej inspekcji"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zapis inspekcji odrzucony"_s));
    // Tag and idd_out are those of a full success: the execution counts as done, and only the
    // message tells of the lost repeat.
    EXPECT_EQ(w->Tag, 10);
    EXPECT_EQ(w->idd_out, id);
    EXPECT_EQ(rows(u"SELECT ID, P_STATUS FROM EV"_s), QStringList{u"%1|2"_s.arg(id)});
}

// Opens the definition editor in one of its modes and compares the row it leaves in EV. The mode
// is 0 for a new inspection, 1 for editing and 2 for a clone, as the window titles checked below
// show.
class InspectionDefinition : public Inspections {
protected:
    // Mode and id are set before buildForm, as the form is built from them. A new inspection has
    // no row yet and passes 0 as its id.
    std::unique_ptr<TEV_IC_Add> editor(int mode, int id)
    {
        auto w = std::make_unique<TEV_IC_Add>();
        w->mode = mode;
        w->idd = id;
        w->buildForm();
        w->show();
        QApplication::processEvents();
        return w;
    }
    static QStringList objects(const StringGrid& g)
    {
        QStringList r;
        for (int row = 0; row < g.RowCount(); ++row)
            r << g.Cell(1, row) + u' ' + g.Cell(2, row);
        return r;
    }
    // The definition as stored, its planned date aside.
    QStringList definition(int id)
    {
        // The order of these columns is the order of the expected texts: after the mode, name and
        // index come P_STATUS, OK and GORDER, then the repeat switch, its days and the
        // description.
        return rows(
            u"SELECT MODE, NAME, P_IDI, P_STATUS, OK, GORDER, P_CM, P_COUNT, TXT1 FROM EV WHERE ID = %1"_s
                .arg(id));
    }
};

TEST_F(InspectionDefinition, ANewDefinitionTakesItsIndexFromTheDictionary)
{
    auto w = editor(0, 0);
    ExpectWholeTexts(*w);
    EXPECT_EQ(w->windowTitle(), u"Dodaj nową inspekcję"_s);
    // The starting values of a new definition: no repeat, though 7 days are already filled in,
    // planned for today, and no objects until an index is chosen.
    EXPECT_FALSE(w->MultiEdit_cm->vBool());
    EXPECT_EQ(w->MultiEdit_count->vInt(), 7);
    EXPECT_EQ(w->MultiEdit_data->vDate().date(), QDate::currentDate());
    EXPECT_EQ(w->sg1->RowCount(), 0);

    // The handler is set up before the click, since the picker is modal and the click does not
    // return until it has closed. It moves to the record of "Hala A" and accepts it with Return.
    ModalDriver::whenModal<TKVX_DIC_FORM1>([](TKVX_DIC_FORM1* picker) {
        fb::DataSet& ds = *picker->dbe->DS;
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.value(r, ds.fieldIndex(u"FRAZA"_s)).toString() == u"Hala A"_s) ds.setRecNo(r);
        QTest::keyClick(picker->XDBGrid1, Qt::Key_Return);
    });
    QTest::mouseClick(w->MultiEdit_index->button(), Qt::LeftButton);
    EXPECT_EQ(w->MultiEdit_index->vString(), u"Hala A"_s);
    // Choosing an index fills the grid at once, before anything is saved.
    EXPECT_EQ(objects(*w->sg1), (QStringList{u"P1 Prasa"_s, u"T1 Tokarka"_s}));

    w->MultiEdit_nazwa->writevstring(u"Obchód hali"_s);
    w->AdvMemo1->setPlainText(u"sprawdzić osłony"_s);
    w->MultiEdit_cm->writevbool(true);
    w->MultiEdit_count->writevint(14);
    QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    EXPECT_EQ(w->Tag, 10);
    // Fatal, because the new id is what the queries below look for.
    ASSERT_GT(w->idd_out, 0);
    EXPECT_EQ(definition(w->idd_out), QStringList{u"6|Obchód hali|30|0|0|30|1|14|sprawdzić osłony"_s});
    EXPECT_EQ(value(u"SELECT TIMEA FROM EV WHERE ID = %1"_s.arg(w->idd_out)).toDateTime().date(),
              w->MultiEdit_data->vDate().date());
}

TEST_F(InspectionDefinition, EditAndCloneOfAnExecutedInspection)
{
    const int planned = addInspection(u"Obchód"_s, kHall, [](TORVO_EVFHRec& f) { f.p_cm = true; });
    auto edit = editor(1, planned);
    EXPECT_EQ(edit->windowTitle(), u"Edytuj inspekcję"_s);
    EXPECT_EQ(edit->MultiEdit_index->vString(), u"Hala A"_s);
    edit->MultiEdit_nazwa->writevstring(u"Obchód nocny"_s);
    QTest::mouseClick(edit->XiButton_ok, Qt::LeftButton);
    // Editing writes to the same row, so the id handed back is the one that was opened. A clone
    // must hand back a different one.
    EXPECT_EQ(edit->idd_out, planned);
    EXPECT_EQ(definition(planned), QStringList{u"6|Obchód nocny|30|0|0|30|1|7|obejść halę"_s});

    // A clone of an executed and confirmed inspection is planned anew over
    // the index's current objects; its source's results, summary, executor
    // and confirmation stay with the source.
    const int done =
        addExecuted(u"Wykonana"_s, uR"([{"c":"X","n":"Dawny","o":"","s":1}])"_s, [](TORVO_EVFHRec& f) {
            f.FP = true;
            f.FP_IDP = kUser;
            f.FP_Name = u"Odbiór"_s;
            f.FP_Time = TDateTime::fromQDate(QDate(2026, 3, 4));
        });
    auto clone = editor(2, done);
    EXPECT_EQ(clone->windowTitle(), u"Klonuj inspekcję"_s);
    // The source's stored result names an object "X Dawny" that the index does not hold. Seeing P1
    // and T1 here shows that the clone's grid comes from the index and not from those results.
    EXPECT_EQ(objects(*clone->sg1), (QStringList{u"P1 Prasa"_s, u"T1 Tokarka"_s}));
    QTest::mouseClick(clone->XiButton_ok, Qt::LeftButton);
    ASSERT_NE(clone->idd_out, done);
    EXPECT_EQ(definition(clone->idd_out), QStringList{u"6|Wykonana|30|0|0|30|0|7|obejść halę"_s});
    // A clone keeps the planned date of its source, unlike the automatic repeat, which counts from
    // the day of execution.
    EXPECT_EQ(value(u"SELECT TIMEA FROM EV WHERE ID = %1"_s.arg(clone->idd_out)),
              value(u"SELECT TIMEA FROM EV WHERE ID = %1"_s.arg(done)));
    // In SQL a NULL in a || chain makes the whole text NULL, hence the COALESCE on each part.
    // FP_TIME needs none: comparing NULL is not true, so IIF gives 0 for it just as for a zero
    // date.
    EXPECT_EQ(
        rows(u"SELECT COALESCE(TXT2, '') || '|' || COALESCE(TXT3, '') || '|' || COALESCE(ID_PO, 0) || '|' || "
             u"COALESCE(ID_PW, 0) || '|' || COALESCE(FP, 0) || '|' || COALESCE(FP_IDP, 0) || '|' || "
             u"COALESCE(FP_NAME, '') || '|' || IIF(FP_TIME > TIMESTAMP '1900-01-01 00:00:00', 1, 0) "
             u"FROM EV WHERE ID = %1"_s.arg(clone->idd_out)),
        QStringList{u"||0|0|0|0||0"_s});
    EXPECT_EQ(rows(u"SELECT P_STATUS || '|' || FP FROM EV WHERE ID = %1"_s.arg(done)), QStringList{u"2|1"_s})
        << "the source stays";
}

TEST_F(InspectionDefinition, ARowGoneOrRefusedIsTold)
{
    // Deleted before the editor opened: it closes, saying so.
    {
        // The recorder stands before the editor opens, because the message about the absent row is
        // raised while opening.
        MessageRecorder messages;
        auto w = editor(1, 999);
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].second, u"Zdarzenie zostało usunięte na innym stanowisku."_s);
    }
    // Deleted while it was open: the save is refused with the reason, the
    // window keeps what was typed.
    const int id = addInspection(u"Obchód"_s);
    auto w = editor(1, id);
    w->MultiEdit_nazwa->writevstring(u"Zmieniona"_s);
    // The row goes while the editor holds a changed name, so the save meets an id that no longer
    // exists.
    script(u"DELETE FROM EV WHERE ID = %1;"_s.arg(id));
    MessageRecorder messages;
    QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(kRowGone)) << qPrintable(messages.shown[0].second);
    // The window must stay open with the typed name, or the user would lose the work along with
    // the row.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Zmieniona"_s);
}
