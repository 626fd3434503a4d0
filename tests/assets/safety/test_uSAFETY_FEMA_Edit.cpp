// The risk assessment's editors on a real database: the hazard line with its
// levels, number and class, texts too long, required texts, dictionary pick and
// refused saves; the hazard dictionary; the method texts; the assessment.

#include "FemaFixture.h"
#include "MessageRecorder.h"
#include "ShownRowEditor.h"
#include "UserChoice.h"
#include "WidgetInput.h"
#include "core/uKVX_USR.h"
#include "look/WidgetTag.h"
#include "look/controls/HtmlComboBox.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "safety/uSAFETY_FEMA_Edit.h"
#include "safety/uSAFETY_FEMA_Edit_LZ.h"
#include "safety/uSAFETY_FEMA_Slownik.h"
#include "safety/uSAFETY_FEMA_set.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

// A window shown as its caller shows it, on its own.
template <class W> struct ShownFemaEditor {
    // The window is shown without a modal loop, so the test itself can click in it and read it.
    // Waiting for exposure lets the checks see a window that is really on screen.
    ShownFemaEditor()
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownFemaEditor()
    {
        // An accepted save has already closed the window; this closes one that a refused save or a
        // failed check left open.
        if (w.isVisible()) w.close();
    }
    W w;
};

// The line editor as the register opens it.
struct LineEditor {
    // Mode 0 with idd 0 starts a new line and mode 1 edits line idd; master is the id of the
    // assessment the line belongs to. All three are set before show(), so that the window finds
    // them when it opens.
    LineEditor(int mode, int idd, int master)
    {
        w.mode = mode;
        w.idd = idd;
        w.master_id = master;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~LineEditor()
    {
        if (w.isVisible()) w.close();
    }
    // Writes the three required texts straight into the fields, replacing what they held. An empty
    // string leaves a field blank for the tests of required texts.
    void texts(const QString& typ, const QString& zrodlo, const QString& skutki)
    {
        w.MultiEdit1->writevstring(typ);
        w.MultiEdit2->writevstring(zrodlo);
        w.MultiEdit3->writevstring(skutki);
    }
    // The arguments are list positions from 0 to 9, not the factors of the risk number: position 4
    // counts as 5. Each is turned into the item's text, because the choice is made by text.
    void levels(int p, int z, int ww)
    {
        ChooseInList(w.HTMLComboBox1, w.HTMLComboBox1->itemText(p));
        ChooseInList(w.HTMLComboBox2, w.HTMLComboBox2->itemText(z));
        ChooseInList(w.HTMLComboBox3, w.HTMLComboBox3->itemText(ww));
    }

    TSAFETY_FEMA_Edit_LZ w;
};

} // namespace

TEST(RiskClass, EachNumberFallsInItsBand)
{
    // Takes both edges of each band: 1 to 150, 151 to 500, 501 to 800 and 801 to 1000. The numbers
    // just outside, 0 and 1001, have no class and give an empty text.
    const struct {
        int rpn;
        int phrase; // 0: no class
    } cases[] = {{0, 0},      {1, 1416},   {150, 1416}, {151, 1415},  {500, 1415},
                 {501, 1414}, {800, 1414}, {801, 1413}, {1000, 1413}, {1001, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TSAFETY_FEMA_Edit_LZ::RPN_name(c.rpn), c.phrase ? slang(c.phrase) : QString()) << c.rpn;
    // The expected number is the product of the three positions, each raised by one: 1 × 1 × 1 =
    // 1, 10 × 10 × 10 = 1000 and 5 × 5 × 6 = 150, the last being the top of the lowest band.
    EXPECT_EQ(TSAFETY_FEMA_Edit_LZ::Rpn(0, 0, 0), 1);
    EXPECT_EQ(TSAFETY_FEMA_Edit_LZ::Rpn(9, 9, 9), 1000);
    EXPECT_EQ(TSAFETY_FEMA_Edit_LZ::Rpn(4, 4, 5), 150);
    // An unchosen list has position -1, so its factor is 0 and the whole number becomes 0,
    // whatever the other two are.
    EXPECT_EQ(TSAFETY_FEMA_Edit_LZ::Rpn(-1, 9, 9), 0) << "a level not chosen";
}

// Gives each test an assessment on the press for its lines to hang on.
class FemaLines : public FemaFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as it creates the press that the assessment refers to.
        FemaFixture::SetUp();
        card = assessment(u"OR/1"_s, press);
    }
    int card = 0;
};

TEST_F(FemaLines, TheLevelsGiveTheNumberAndClassShownAndStored)
{
    LineEditor e(0, 0, card);
    ExpectWholeTexts(e.w);
    EXPECT_EQ(e.w.HTMLComboBox1->count(), 10);
    EXPECT_EQ(e.w.HTMLComboBox1->currentIndex(), -1) << "no level chosen at first";
    // The label is the number, a space and the class; with no class the space remains at the end.
    EXPECT_EQ(e.w.Label_rpn->text(), u"0 "_s);
    e.levels(9, 9, 9);
    EXPECT_EQ(e.w.Label_rpn->text(), u"1000 Ryzyko nietolerowane"_s);
    // Choosing a second time shows that the label follows the lists and does not keep its first
    // result.
    e.levels(4, 4, 5);
    EXPECT_EQ(e.w.Label_rpn->text(), u"150 Ryzyko tolerowane"_s);
    e.texts(u"mechaniczne"_s, u"wał"_s, u"uraz dłoni"_s);
    click(e.w.XiButton_ok);
    // Tag is 10 after an accepted save, and idd_out then holds the id of the inserted line.
    ASSERT_EQ(e.w.Tag, 10);
    const int id = e.w.idd_out;
    EXPECT_EQ(number(u"select max(id) from oryzyka_lz"_s), id) << "the id of its own insert";
    // The levels are stored as list positions, so 4, 4 and 5 read back as 445 although the number
    // was worked out from 5, 5 and 6.
    EXPECT_EQ(text(u"select rpn || '|' || rs || '|' || w_p || w_z || w_w || '|' || id_or from oryzyka_lz"_s),
              u"150|Ryzyko tolerowane|445|%1"_s.arg(card));
}

TEST_F(FemaLines, ALineWithoutLevelsStoresZeroNoClassAndNoLevels)
{
    LineEditor e(0, 0, card);
    e.texts(u"elektryczne"_s, u"przewód"_s, u"porażenie"_s);
    click(e.w.XiButton_ok);
    ASSERT_EQ(e.w.Tag, 10);
    EXPECT_EQ(
        text(u"select rpn || '|' || coalesce(rs, 'null') || '|' || w_p || w_z || w_w from oryzyka_lz"_s),
        u"0||-1-1-1"_s);
}

TEST_F(FemaLines, TextsAreRequired)
{
    LineEditor e(0, 0, card);
    QString seen;
    // Set before the click, because the message box blocks it until it is answered. The box's text
    // is written to `seen` during that click.
    acknowledge(&seen);
    // Two texts are blank and the source is given, so a single message has to name both blanks and
    // leave the source out.
    e.texts(QString(), u"wał"_s, QString());
    click(e.w.XiButton_ok);
    EXPECT_TRUE(seen.contains(u"Nie podano kategorii zagrożenia"_s)) << qPrintable(seen);
    EXPECT_TRUE(seen.contains(u"Nie podano skutków zagrożenia"_s)) << qPrintable(seen);
    EXPECT_FALSE(seen.contains(u"źródła"_s)) << qPrintable(seen);
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(number(u"select count(*) from oryzyka_lz"_s), 0);
}

TEST_F(FemaLines, ATextLongerThanItsColumnIsRefusedByNameAndOneThatFitsIsStoredWhole)
{
    LineEditor e(0, 0, card);
    // Makes the field with the given index one character longer than its column, 201 instead of
    // 200 or 1001 instead of 1000, and the others exactly full. With -1 all five fit. Each field
    // has its own letter, so a text stored in the wrong column would show.
    const auto fill = [&](int longer) {
        e.texts(QString(200 + (longer == 0), u'k'), QString(200 + (longer == 1), u'z'),
                QString(200 + (longer == 2), u's'));
        e.w.Memo1->setPlainText(QString(1000 + (longer == 3), u'm'));
        e.w.Memo2->setPlainText(QString(1000 + (longer == 4), u'n'));
    };
    // Each named by the caption beside it.
    const QString names[] = {e.w.MultiEdit1->accessibleName(), e.w.MultiEdit2->accessibleName(),
                             e.w.MultiEdit3->accessibleName(), e.w.Memo1->accessibleName(),
                             e.w.Memo2->accessibleName()};
    // Pins one caption to its real wording; the loop below compares the message just with the
    // names read from the window.
    EXPECT_EQ(names[0], u"Rodzaj zagrożenia"_s);
    // One field is too long in each round. With index 2 the effects have 201 characters, and the
    // message must quote that field's caption.
    for (int longer = 0; longer < 5; ++longer) {
        fill(longer);
        // A new recorder in each round, so that the count of one message covers this click alone.
        MessageRecorder messages;
        click(e.w.XiButton_ok);
        EXPECT_TRUE(e.w.isVisible()) << longer;
        ASSERT_EQ(messages.shown.size(), 1u) << longer;
        // With an empty name the search below would look for a bare pair of quotation marks and
        // say nothing about the field.
        EXPECT_FALSE(names[longer].isEmpty());
        EXPECT_TRUE(messages.shown[0].second.contains(u"„"_s + names[longer] + u"”"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_EQ(number(u"select count(*) from oryzyka_lz"_s), 0);
    }
    // The last round made this memo one character too long; the refusal must not have cut it.
    EXPECT_EQ(e.w.Memo2->toPlainText().size(), 1001) << "what was typed stays";
    fill(-1);
    click(e.w.XiButton_ok);
    ASSERT_EQ(e.w.Tag, 10);
    // Comparing the whole text shows that a value exactly as long as its column is stored uncut.
    // The table holds one row, so no condition is needed.
    EXPECT_EQ(text(u"select typ from oryzyka_lz"_s), QString(200, u'k'));
    EXPECT_EQ(text(u"select skutki from oryzyka_lz"_s), QString(200, u's'));
    EXPECT_EQ(text(u"select rozwiazaniak from oryzyka_lz"_s), QString(1000, u'm'));
    EXPECT_EQ(text(u"select rozwiazaniam from oryzyka_lz"_s), QString(1000, u'n'));
}

TEST_F(FemaLines, ADictionaryPickOverwritesTheTypedTexts)
{
    // The dictionary holds this single entry, so confirming the window without choosing a row is
    // enough to pick it.
    insert(u"insert into oryzyka_slownik (typ, zrodlo, skutki) values ('termiczne', 'piec', 'oparzenie')"_s,
           {});
    LineEditor e(0, 0, card);
    e.texts(u"wpisane"_s, u"wpisane"_s, u"wpisane"_s);
    ModalDriver::whenModal<TSAFETY_FEMA_Slownik>([](TSAFETY_FEMA_Slownik* d) {
        ExpectWholeTexts(*d);
        // Opened from the line editor, the dictionary offers its selection panel; opened on its
        // own it does not, as TheDictionaryAddsClonesAndDeletesEntries checks.
        EXPECT_TRUE(d->Panel_select->isVisible());
        click(d->XiButton_ok);
    });
    click(e.w.XiButton_slownik);
    EXPECT_EQ(e.w.MultiEdit1->vString(), u"termiczne"_s);
    EXPECT_EQ(e.w.MultiEdit2->vString(), u"piec"_s);
    EXPECT_EQ(e.w.MultiEdit3->vString(), u"oparzenie"_s);
}

TEST_F(FemaLines, AnEditLoadsTheLineAndARefusedOrOverwritingSaveKeepsTheWindow)
{
    // The helper stores the levels 1, 2 and 3, which give 2 × 3 × 4 = 24, so the stored number
    // agrees with the one the editor shows.
    const int id = line(card, u"mechaniczne"_s, 24, u"Ryzyko tolerowane"_s);
    LineEditor e(1, id, card);
    EXPECT_EQ(e.w.MultiEdit1->vString(), u"mechaniczne"_s);
    EXPECT_EQ(e.w.HTMLComboBox3->currentIndex(), 3);
    EXPECT_EQ(e.w.Memo2->toPlainText(), u"szkolenie"_s);
    EXPECT_EQ(e.w.Label_rpn->text(), u"24 Ryzyko tolerowane"_s);

    // Another workstation saved the line after this window read it.
    script(u"update oryzyka_lz set skutki = 'inne' where id = %1;"_s.arg(id));
    // This window changes the category while the other workstation changed the effects. The save
    // is refused even though the two edits touch different columns.
    e.w.MultiEdit1->writevstring(u"zmienione"_s);
    MessageRecorder messages;
    click(e.w.XiButton_ok);
    EXPECT_TRUE(e.w.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
    // The row keeps its old category and the other workstation's effects, so nothing of the
    // refused save got in.
    EXPECT_EQ(text(u"select typ || skutki from oryzyka_lz"_s), u"mechaniczneinne"_s);
    EXPECT_EQ(e.w.MultiEdit1->vString(), u"zmienione"_s);

    // A new line the database refuses.
    script(u"CREATE EXCEPTION NO_LINES 'linie zablokowane';\n"
           u"SET TERM ^;\n"
           u"CREATE TRIGGER ORYZYKA_LZ_NO FOR ORYZYKA_LZ BEFORE INSERT AS BEGIN EXCEPTION NO_LINES; END^\n"
           u"SET TERM ;^"_s);
    // The trigger stops inserts and leaves the existing line alone, which is why the count at the
    // end is still 1.
    LineEditor fresh(0, 0, card);
    fresh.texts(u"hałas"_s, u"sprężarka"_s, u"głuchota"_s);
    click(fresh.w.XiButton_ok);
    EXPECT_TRUE(fresh.w.isVisible());
    // The recorder from the first half is still in use, so the database's refusal is its second
    // message.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"linie zablokowane"_s))
        << qPrintable(messages.shown[1].second);
    EXPECT_EQ(fresh.w.MultiEdit1->vString(), u"hałas"_s);
    EXPECT_EQ(number(u"select count(*) from oryzyka_lz"_s), 1);
}

TEST_F(FemaFixture, TheDictionaryAddsClonesAndDeletesEntries)
{
    const int first = insert(
        u"insert into oryzyka_slownik (typ, zrodlo, skutki) values ('termiczne', 'piec', 'oparzenie')"_s, {});
    ShownFemaEditor<TSAFETY_FEMA_Slownik> d;
    ExpectWholeTexts(d.w);
    EXPECT_FALSE(d.w.Panel_select->isVisible()) << "kept, not picked from";
    EXPECT_EQ(d.w.windowTitle(), u"Słownik opisów zagrożeń"_s);
    // The clone is made from the current entry, so the list must stand on it before the button is
    // clicked.
    ASSERT_TRUE(d.w.DVS.DSA->LocateId(1, first));

    ModalDriver::whenModal<TSAFETY_FEMA_Slownik_edit>([](TSAFETY_FEMA_Slownik_edit* e) {
        ExpectWholeTexts(*e);
        EXPECT_EQ(e->ME_typ->vString(), u"termiczne"_s);
        // Changing the source alone makes the clone distinguishable from the entry it came from.
        e->ME_zrodlo->writevstring(u"grzałka"_s);
        click(e->XiButton_ok);
    });
    click(d.w.findChild<TXiButton*>(u"XiButton_2"_s));
    EXPECT_EQ(number(u"select count(*) from oryzyka_slownik"_s), 2);
    EXPECT_EQ(d.w.DVS.DSA->FBN(1, u"zrodlo"_s), u"grzałka"_s) << "the list stands on the clone";

    // The consent to the deletion has to be ready before the button asks for it.
    answer(true);
    click(d.w.findChild<TXiButton*>(u"XiButton_5"_s));
    // The deletion takes the current entry, which is the clone, so the source of the first entry
    // is what remains.
    EXPECT_EQ(text(u"select list(zrodlo) from oryzyka_slownik"_s), u"piec"_s);

    // The right is withdrawn before the second window is built; the buttons for changes must then
    // be hidden.
    orvo_set->U.safety = false;
    ShownFemaEditor<TSAFETY_FEMA_Slownik> readOnly;
    EXPECT_FALSE(readOnly.w.Panel_buttons->isVisible());
}

TEST_F(FemaFixture, TheMethodTextsAreMadeOnceThenUpdatedAndRefusedByNameWhenTooLong)
{
    {
        // The inner block destroys this window before the next one opens, so the second has to
        // read its texts from the database.
        ShownFemaEditor<TSAFETY_FEMA_set> s;
        ExpectWholeTexts(s.w);
        EXPECT_EQ(s.w.windowTitle(), u"Teksty dla oceny ryzyka"_s);
        // No row of texts exists yet, so the first save has to insert one.
        EXPECT_FALSE(s.w.is_id);
        s.w.Memos[0]->setPlainText(QString(3000, u'p'));
        // One character over the limit of 10000, while the other three texts fit. The refusal must
        // name this text's caption and store none of the four.
        s.w.Memos[1]->setPlainText(QString(10001, u'r'));
        s.w.Memos[2]->setPlainText(u"analiza"_s);
        s.w.Memos[3]->setPlainText(u"ocena"_s);
        {
            MessageRecorder messages;
            click(s.w.XiButton_ok);
            EXPECT_TRUE(s.w.isVisible());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].second.contains(u"„"_s + slang(1402) + u"”"_s))
                << qPrintable(messages.shown[0].second);
            EXPECT_EQ(number(u"select count(*) from oryzyka_set"_s), 0);
        }
        // The same window is used again after the refusal; the other texts are still in it and
        // need not be entered anew.
        s.w.Memos[1]->setPlainText(QString(10000, u'r'));
        click(s.w.XiButton_ok);
        EXPECT_FALSE(s.w.isVisible());
    }
    EXPECT_EQ(number(u"select count(*) from oryzyka_set"_s), 1);
    EXPECT_EQ(number(u"select char_length(podstawa) from oryzyka_set where id = 1"_s), 3000);
    EXPECT_EQ(number(u"select char_length(procedura) from oryzyka_set where id = 1"_s), 10000);

    ShownFemaEditor<TSAFETY_FEMA_set> s;
    // The row is now found, so a save from this window is an update.
    EXPECT_TRUE(s.w.is_id);
    EXPECT_EQ(s.w.Memos[3]->toPlainText(), u"ocena"_s);
    // Saved meanwhile on another workstation: not written over.
    script(u"update oryzyka_set set ocena = 'cudza' where id = 1;"_s);
    // Both sides change the same column here: the database must keep the other workstation's text
    // and the window its own.
    s.w.Memos[3]->setPlainText(u"moja"_s);
    MessageRecorder messages;
    click(s.w.XiButton_ok);
    EXPECT_TRUE(s.w.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(text(u"select ocena from oryzyka_set"_s), u"cudza"_s);
    EXPECT_EQ(s.w.Memos[3]->toPlainText(), u"moja"_s);
}

TEST_F(FemaFixture, ANewAssessmentIsDatedNowNeedsItsNumberAndKeepsItsPeople)
{
    // The person must exist in the database, since the editor shows the name that belongs to the
    // picked id.
    const int preparer = insert(u"insert into kp_users (nazwisko, imie) values ('Nowak', 'Anna')"_s, {});
    ShownRowEditor<TSAFETY_FEMA_Edit> e(0, 0);
    ExpectWholeTexts(e.w);
    EXPECT_EQ(e.headerLine().trimmed(), u"Dodaj nową ocenę"_s);
    EXPECT_EQ(e.w.windowTitle(), u"Ocena ryzyka"_s);
    // Compares the day alone, because the time has moved on since the window opened.
    EXPECT_EQ(e.w.ME_data->vDateTime().toQDateTime().date(), QDate::currentDate());
    e.ok();
    EXPECT_TRUE(e.w.isVisible()) << "no number";
    EXPECT_EQ(number(u"select count(*) from oryzyka"_s), 0);

    // Replaces the user picker with a function that returns the preparer's id at once, so no
    // window opens. The old picker is kept so that it can be put back.
    const auto picker =
        std::exchange(KVX->USR->windows.userPicker, [preparer](const QString&, int) { return preparer; });
    // The picker belongs to the global KVX object and would otherwise reach later tests. The guard
    // restores it even when a failed ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { KVX->USR->windows.userPicker = picker; });
    click(e.w.ME_po->button());
    EXPECT_EQ(e.w.ME_po->vString(), u"Nowak Anna"_s);
    e.w.ME_numer->writevstring(u"OR/7"_s);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // The second person was not picked; the coalesce reads a null there as 0, because a null would
    // make the whole joined text null.
    EXPECT_EQ(text(u"select numer || '|' || id_p || '|' || coalesce(id_pz, 0) from oryzyka"_s),
              u"OR/7|%1|0"_s.arg(preparer));
}
