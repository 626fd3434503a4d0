// The counter entry grid and the counter history on a real database: which
// objects are listed, the calculator's lower-value question, the save of each
// changed reading with its history row, the counters right, the rows that
// fail, and the history's object filter.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "counters/uASSET_Counters.h"
#include "counters/uASSET_Counters_Hist.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "register/uASSET_Form_GET.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Has to match the 7 written out in the KP_USERS row and in the expected history rows.
constexpr int kUser = 7;
// Grid columns, counted from 0. The reading as loaded stands in column 5, just before the new one.
constexpr int kNewColumn = 6;
constexpr int kCalcColumn = 8;
// A TColor with red in the lowest byte: red and green full, blue none. It marks a new reading that
// differs from the loaded one.
constexpr TColor kYellow = 0x00FFFF;
// Compared with the whole body of the question, so the markup and the trailing blank count.
const QString kLowerValue =
    u"nowa wartość mniejsza od dotychczasowej!<br>Chcesz wprowadzić mniejszą wartość ?? "_s;

// Holds a window for the length of a scope. It is shown and its pending events are run before the
// test goes on, so the list is filled by then.
template <class W> class Shown {
public:
    Shown()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
    }
    // A successful save closes the window itself; only one still open is closed here.
    ~Shown()
    {
        if (w.isVisible()) w.close();
    }
    W w;
};

// The calculator's next answer: typed (or closed with "Anuluj" when empty);
// then, when the window asks the lower-value question, answered with yes or no.
struct CalcAnswer {
    QString typed;
    // Without a value no answer to the question is prepared, which suits readings that must not
    // raise it.
    std::optional<bool> lowerValueAnswer;
};

} // namespace

// Seeds five objects of which two qualify: Prasa with a reading of 100 and Auto without one. The
// tests rely on their rows, Auto in row 1 and Prasa in row 2.
class Counters : public SignedInAssets {
protected:
    void SetUp() override
    {
        // The base comes first: it sets up the database and the login that the lines below build
        // on.
        SignedInAssets::SetUp();
        orvo_set->U.count_set = true;
        // The history stores the user's id only; this row gives the name that the history window
        // shows for it.
        script(u"INSERT INTO KP_USERS (ID, NAZWISKO, IMIE) VALUES (7, 'Nowak', 'Anna');"_s);
        // The user object outlives the test, so the former id is kept for TearDown to put back.
        keptUser = std::exchange(KVX->USR->CU.id, kUser);
        // The second argument is the type's counter mode, found again later as cmode: 1 is shown
        // as "motogodzin", 3 as "kilometrów", and with 0 the objects are not listed.
        const int hours = addType(u"Wózek"_s, 1);
        const int km = addType(u"Samochód"_s, 3);
        const int none = addType(u"Stół"_s, 0);
        hall = addDict(5, u"Hala A"_s);
        const int yard = addDict(5, u"Plac"_s);
        press = addMachine({{u"nazwa"_s, u"Prasa"_s},
                            {u"symbol"_s, u"PR-1"_s},
                            {u"id_t"_s, hours},
                            {u"id_w"_s, hall},
                            {u"status"_s, 0},
                            {u"counter"_s, 100}});
        // No counter is given, so the reading is null in the database and is expected as 0 in the
        // grid.
        car = addMachine({{u"nazwa"_s, u"Auto"_s},
                          {u"symbol"_s, u"SA-7"_s},
                          {u"id_t"_s, km},
                          {u"id_w"_s, yard},
                          {u"status"_s, 0}});
        // Out of use, or no counter: never listed.
        addMachine({{u"nazwa"_s, u"Stara prasa"_s}, {u"id_t"_s, hours}, {u"status"_s, 1}, {u"counter"_s, 5}});
        // One object whose type has no counter and one without any type: the list has to leave out
        // both.
        addMachine({{u"nazwa"_s, u"Stół montażowy"_s}, {u"id_t"_s, none}, {u"status"_s, 0}});
        addMachine({{u"nazwa"_s, u"Bez typu"_s}, {u"status"_s, 0}});
    }
    void TearDown() override
    {
        // Put back before the base tears down, in the reverse order of SetUp.
        KVX->USR->CU.id = keptUser;
        SignedInAssets::TearDown();
    }

    // The names from column 1; row 0 is the header and is skipped.
    static QStringList listed(const TASSET_Counters& w)
    {
        QStringList names;
        for (int row = 1; row < w.sg1->RowCount(); ++row)
            names << w.sg1->Cell(1, row);
        return names;
    }

    // Opens the calculator on the grid row as a user does (Enter on the row)
    // and answers it; the lower-value questions the window asked.
    static QStringList enter(TASSET_Counters& w, int row, const CalcAnswer& a)
    {
        QStringList asked;
        ModalDriver::whenModal<CalculatorWindow>([&](CalculatorWindow* calc) {
            // Prepared before either button is pressed, since "Anuluj" can lead to the question as
            // well as a typed value.
            if (a.lowerValueAnswer)
                ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
                    asked << box->dset.tbody;
                    click(*a.lowerValueAnswer ? box->firstButton() : box->secondButton());
                });
            if (a.typed.isEmpty()) return click(calc->cancelButton());
            QTest::keyClicks(calc, a.typed);
            click(calc->okButton());
        });
        // The row is made current first, because the Enter key acts on the current row.
        w.sg1->setCurrentIndex(w.sg1->model()->index(row, 1));
        QTest::keyClick(w.sg1, Qt::Key_Return);
        return asked;
    }

    // One text per change, with the fields joined by "|": object, new reading, previous reading,
    // user, dravo. "5|90|100|7|0" would be object 5 going from 100 to 90 by user 7. The ids give
    // the order of writing.
    QStringList history()
    {
        return TempDatabase::rows(
            t.db(), u"select id_m, stan, ostan, id_p, dravo from maszyny_liczniki order by id"_s);
    }

    int hall = 0, press = 0, car = 0;

private:
    int keptUser = 0;
};

TEST_F(Counters, ListsTheObjectsInUseWhoseTypeHasACounterByDepartmentAndDesignation)
{
    Shown<TASSET_Counters> s;
    TASSET_Counters& w = s.w;
    ExpectWholeTexts(w);
    EXPECT_EQ(w.windowTitle(), u"Lista liczników do modyfikacji"_s);
    // Auto is first although Prasa was added before it. The other tests address the rows by these
    // positions.
    EXPECT_EQ(listed(w), (QStringList{u"Auto"_s, u"Prasa"_s}));
    // Counts the header row too: two objects and the header.
    EXPECT_EQ(w.maxr, 3);
    // The counter kind, and the reading as loaded (none counts as 0).
    EXPECT_EQ(w.sg1->Cell(3, 1), u"kilometrów"_s);
    EXPECT_EQ(w.sg1->Cell(3, 2), u"motogodzin"_s);
    EXPECT_EQ(w.sg1->Cell(5, 1), u"0"_s);
    EXPECT_EQ(w.sg1->Cell(5, 2), u"100"_s);

    ChooseInDictionaryPicker(u"Hala A"_s);
    click(w.MultiFiltr_wydzial->Fbutton1);
    EXPECT_EQ(listed(w), QStringList{u"Prasa"_s});
    click(w.MultiFiltr_wydzial->Fbutton2);
    EXPECT_EQ(listed(w), (QStringList{u"Auto"_s, u"Prasa"_s}));

    // "SA-7" contains "a-" when case is ignored, "PR-1" does not. The list narrows while typing,
    // without a button.
    QTest::keyClicks(w.Edit_find, u"a-"_s);
    EXPECT_EQ(listed(w), QStringList{u"Auto"_s}) << "the designation, in any letter case";
    click(w.XiButton_find_clear);
    EXPECT_EQ(listed(w), (QStringList{u"Auto"_s, u"Prasa"_s}));
}

TEST_F(Counters, ListsEveryObjectEvenPastAThousand)
{
    const int cycles = addType(u"Wtryskarka"_s, 2);
    script(u"set term ^;\n"
           "execute block as declare i integer = 0; begin\n"
           "  while (i < 1000) do begin\n"
           "    insert into maszyny (nazwa, symbol, id_t, status) values ('W' || :i, 'W', "_s +
           QString::number(cycles) +
           u", 0);\n"
           "    i = i + 1;\n"
           "  end\n"
           "end^\n"
           "set term ;^"_s);
    Shown<TASSET_Counters> s;
    // The thousand new objects and the two of the fixture make 1002, plus the header row.
    // Entries() has no header, so grid row n is entry n - 1.
    EXPECT_EQ(s.w.maxr, 1003);
    EXPECT_EQ(s.w.sg1->RowCount(), 1003);
    EXPECT_EQ(s.w.Entries().size(), 1002u);
}

TEST_F(Counters, TheCalculatorAsksBeforeAReadingThatIsNotGreater)
{
    // Prasa's loaded reading is 100. A greater value is taken at once; an equal or lower one, and
    // closing without a result, bring the question; 0 changes nothing and asks nothing.
    const struct {
        const char* name;
        CalcAnswer answer;
        bool asks;
        double value;  // the row's new reading after it
        // The grid groups the thousands with blanks, while the entry keeps the plain number.
        QString shown; // in the grid
    } cases[] = {
        {"greater", {u"1234567"_s, {}}, false, 1234567, u"1 234 567"_s},
        {"equal, declined", {u"100"_s, false}, true, 100, u"100"_s},
        {"equal, confirmed", {u"100"_s, true}, true, 100, u"100"_s},
        {"closed without a result", {QString(), false}, true, 100, u"100"_s},
        {"lower, declined", {u"90"_s, false}, true, 100, u"100"_s},
        {"lower, confirmed", {u"90"_s, true}, true, 90, u"90"_s},
        {"zero", {u"0"_s, {}}, false, 100, u"100"_s},
    };
    // Each case gets a new window, so it starts from the stored 100 and not from what the case
    // before typed; nothing is saved here.
    for (const auto& c : cases) {
        Shown<TASSET_Counters> s;
        const int row = 2; // Prasa
        const QStringList asked = enter(s.w, row, c.answer);
        EXPECT_EQ(asked, c.asks ? QStringList{kLowerValue} : QStringList{}) << c.name;
        EXPECT_EQ(s.w.Entries()[1].value, c.value) << c.name;
        EXPECT_EQ(s.w.sg1->Cell(kNewColumn, row), c.shown) << c.name;
        // The colour follows the difference from the loaded 100, not the fact that something was
        // typed: 100 confirmed over 100 stays uncoloured.
        EXPECT_EQ(s.w.sg1->CellColor(kNewColumn, row), c.value != 100 ? kYellow : clNone) << c.name;
    }
}

TEST_F(Counters, SavingWritesEachChangedReadingOnceWithTheLoadedOneAsPrevious)
{
    Shown<TASSET_Counters> s;
    // Prasa is typed twice before saving. The history must hold one row from 100 to 90, with no
    // trace of the 150 between them.
    enter(s.w, 2, {u"150"_s, {}});
    enter(s.w, 2, {u"90"_s, true}); // lower than typed before: asked, and kept
    enter(s.w, 1, {u"20"_s, {}});
    click(s.w.XiButton_save);
    EXPECT_FALSE(s.w.isVisible());
    EXPECT_EQ(text(u"select counter from maszyny where id = "_s + QString::number(press)), u"90"_s);
    EXPECT_EQ(text(u"select counter from maszyny where id = "_s + QString::number(car)), u"20"_s);
    // Auto's change comes first although it was typed last: the rows are saved in grid order.
    EXPECT_EQ(history(), (QStringList{u"%1|20|0|7|0"_s.arg(car), u"%1|90|100|7|0"_s.arg(press)}));
    EXPECT_EQ(number(u"select count(*) from maszyny_liczniki where tchange is null"_s), 0);
    EXPECT_TRUE(orvo_wf->data_change_flag);
}

TEST_F(Counters, WithoutTheRightNoCalcButtonsAndNothingIsSaved)
{
    orvo_set->U.count_set = false;
    Shown<TASSET_Counters> s;
    EXPECT_FALSE(s.w.XiButton_save->isEnabled());
    EXPECT_FALSE(s.w.sg1->HasButton(kCalcColumn, 1));
    enter(s.w, 2, {u"150"_s, {}}); // the calculator still opens
    EXPECT_EQ(s.w.Entries()[1].value, 150);
    // Called directly, as the button is disabled: Save has to check the right by itself.
    s.w.Save();
    EXPECT_EQ(history(), QStringList{});
    EXPECT_EQ(text(u"select counter from maszyny where id = "_s + QString::number(press)), u"100"_s);

    orvo_set->U.count_set = true;
    // A new window is opened after the right was given, and its button and grid are checked
    // instead of those of the first one.
    Shown<TASSET_Counters> allowed;
    EXPECT_TRUE(allowed.w.XiButton_save->isEnabled());
    EXPECT_TRUE(allowed.w.sg1->HasButton(kCalcColumn, 1));
}

TEST_F(Counters, AFailingRowIsNamedAndKeptWhileTheOthersAreSaved)
{
    // The type is looked up by its counter mode, because its id is local to SetUp.
    const int forklift = addMachine({{u"nazwa"_s, u"Wózek"_s},
                                     {u"symbol"_s, u"WZ-2"_s},
                                     {u"id_t"_s, number(u"select id from maszyna_typ where cmode = 1"_s)},
                                     {u"status"_s, 0},
                                     {u"counter"_s, 10}});
    // The database refuses a reading this high: the object's reading goes with
    // its history row.
    script(u"alter table maszyny_liczniki add constraint counters_limit check (stan < 1000000);"_s);
    // Names are data: the message shows them as typed.
    script(u"update maszyny set nazwa = 'Auto <b>x</b> &amp;', symbol = 'SA&7' where id = "_s +
           QString::number(car) + u";"_s);
    Shown<TASSET_Counters> s;
    ASSERT_EQ(listed(s.w), (QStringList{u"Auto <b>x</b> &amp;"_s, u"Prasa"_s, u"Wózek"_s}));
    enter(s.w, 1, {u"5000000"_s, {}});
    enter(s.w, 2, {u"200"_s, {}});
    enter(s.w, 3, {u"30"_s, {}});
    // Another workstation saved the press's reading after this one loaded it.
    script(u"update maszyny set counter = 120 where id = "_s + QString::number(press) + u";"_s);

    MessageRecorder messages;
    click(s.w.XiButton_save);
    EXPECT_TRUE(s.w.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString told = messages.shown.front().second;
    // The name holds tags and an entity of its own. Only if the message escapes them do they come
    // back unchanged as plain text; otherwise <b> would vanish and &amp; would turn into &.
    EXPECT_TRUE(MiniHtml::ToPlainText(told).contains(u"Auto <b>x</b> &amp; [SA&7]: "_s)) << qPrintable(told);
    EXPECT_TRUE(told.contains(u"<b>Prasa</b> [PR-1]: licznik został zmieniony na innym stanowisku"_s))
        << qPrintable(told);
    EXPECT_FALSE(told.contains(u"Wózek"_s)) << qPrintable(told);

    // The forklift's row is saved although it comes after both failing rows, so a failure must not
    // end the run.
    EXPECT_EQ(history(), QStringList{u"%1|30|10|7|0"_s.arg(forklift)});
    // The reading is still null, as it was before the save; coalesce turns that into a value that
    // can be compared.
    EXPECT_EQ(text(u"select coalesce(counter, -1) from maszyny where id = "_s + QString::number(car)),
              u"-1"_s);
    EXPECT_EQ(text(u"select counter from maszyny where id = "_s + QString::number(press)), u"120"_s);
    // The failed rows keep what was typed; the saved one stands as loaded.
    EXPECT_EQ(s.w.sg1->CellColor(kNewColumn, 1), kYellow);
    EXPECT_EQ(s.w.sg1->CellColor(kNewColumn, 2), kYellow);
    EXPECT_EQ(s.w.sg1->CellColor(kNewColumn, 3), clNone);

    // Saving again tries the failed rows only.
    messages.shown.clear();
    // The forklift now counts as unchanged, so it gets no second history row, while the two others
    // fail again and are reported in one message.
    click(s.w.XiButton_save);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(history().size(), 1);
}

TEST_F(Counters, TheLaunchersOpenBothWindows)
{
    QStringList opened;
    // The handler is set before the launcher is called and has to close the window, so that the
    // launcher returns and the next one can run.
    ModalDriver::whenModal<TASSET_Counters>([&](TASSET_Counters* w) {
        opened << w->windowTitle();
        click(w->XiButton_cancel);
    });
    orvo_wf->W.Asset.set_counters();
    ModalDriver::whenModal<TASSET_Counters_Hist>([&](TASSET_Counters_Hist* w) {
        opened << w->windowTitle();
        w->close();
    });
    orvo_wf->W.Asset.set_counters_history();
    EXPECT_EQ(opened, (QStringList{u"Lista liczników do modyfikacji"_s, u"Historia zmian liczników"_s}));
}

class CounterHistory : public Counters {
protected:
    void SetUp() override
    {
        Counters::SetUp();
        // The first arg() fills both places of %1 with the press, the second fills %2 with the
        // car. That gives two changes of Prasa with one of Auto between them.
        script(u"insert into maszyny_liczniki (id_m, stan, ostan, id_p, dravo) values (%1, 110, 100, 7, 0);\n"
               "insert into maszyny_liczniki (id_m, stan, ostan, id_p, dravo) values (%2, 40, 0, 7, 0);\n"
               "insert into maszyny_liczniki (id_m, stan, ostan, id_p, dravo) values (%1, 120, 110, 7, 0);"_s
                   .arg(press)
                   .arg(car));
    }

    // The names are sorted, so the tests do not depend on the order in which the window lists the
    // changes.
    static QStringList shown(const TASSET_Counters_Hist& w) { return SortedColumn(*w.DVS.DSA, u"MASZYNA"_s); }
};

TEST_F(CounterHistory, ListsTheChangesOfEveryObjectOrOfTheChosenOne)
{
    Shown<TASSET_Counters_Hist> s;
    TASSET_Counters_Hist& w = s.w;
    ExpectWholeTexts(w);
    EXPECT_EQ(w.windowTitle(), u"Historia zmian liczników"_s);
    EXPECT_EQ(
        w.Label_note->text(),
        u"Po każdej zmianie licznika automatycznie kasowana jest informacja o zmianach starszych niż 90 dni"_s);
    EXPECT_EQ(shown(w), (QStringList{u"Auto [ SA-7 ]"_s, u"Prasa [ PR-1 ]"_s, u"Prasa [ PR-1 ]"_s}));
    // All three changes carry user 7, so whichever row is read must give this name.
    EXPECT_EQ(w.DVS.DSA->FBN(1, u"pracownik"_s), u"Nowak Anna"_s);

    // Prepared before the click that opens the picker. The object is found by its id, and the
    // filter must then leave the two changes of Prasa.
    ModalDriver::whenModal<TASSET_Form_GET>([this](TASSET_Form_GET* picker) {
        ASSERT_TRUE(picker->DV.DSA->LocateId(1, press));
        click(picker->XiButton_ok);
    });
    click(w.MultiFiltr3->Fbutton1);
    EXPECT_EQ(shown(w), (QStringList{u"Prasa [ PR-1 ]"_s, u"Prasa [ PR-1 ]"_s}));
    click(w.MultiFiltr3->Fbutton2);
    EXPECT_EQ(shown(w).size(), 3);
}
