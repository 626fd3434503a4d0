/*
 * Drives the dictionary windows through real clicks and key presses against a temporary database.
 * The windows are modal, so a test first registers a gesture for the next window of a type and
 * only then makes the DIC call; the gesture runs while that call waits, and the result and DIC.RET
 * are checked after it returns. Windows opened from within a window nest the same way, with the
 * inner gesture registered before the button is pressed. The program works on one connection and
 * the fixture's q on another, so q sees what the windows have committed and can also play a second
 * workstation.
 */
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Dictionary numbers of the fixture.
constexpr int kDepartments = 1; // code, text and remarks
constexpr int kUnits = 2;       // text only
constexpr int kGroups = 5;      // upper list of a two-level dictionary
constexpr int kKinds = 6;       // its lower list

// Background of the filter boxes: white while nothing is typed, green while the typed filters
// leave rows, red when they leave none.
const QColor kWhite(Qt::white);
const QColor kGreen(0xA4, 0xFF, 0xA4);
const QColor kRed(0xFF, 0xA4, 0xA4);

// Reads the colour from the widget's palette, not from painted pixels, so it works without a
// repaint.
QColor boxColor(const QLineEdit* e)
{
    return e->palette().color(QPalette::Base);
}

// Compares the whole text, case included, and gives the first match or -1. The number is a
// position in the list as shown now, so it goes stale after a filter, a reload or a save.
int rowOf(const TKXDBGrid* g, const QString& fraza)
{
    const int column = g->findColumn(u"FRAZA"_s);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, column).data().toString() == fraza) return r;
    return -1;
}

// Keeps the order of the model's rows, so comparing with a literal list checks the sorting as well
// as the content.
QStringList texts(const TKXDBGrid* g)
{
    QStringList all;
    const int column = g->findColumn(u"FRAZA"_s);
    for (int r = 0; r < g->model()->rowCount(); ++r)
        all << g->model()->index(r, column).data().toString();
    return all;
}

// Typed one character after the other, Polish letters included.
void type(QLineEdit* e, const QString& text)
{
    // The character travels as the event's text with an unknown key code, because letters such as
    // "ż" have no plain ASCII key. One event per character also makes a filter box react after
    // each letter, as it does for a user.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks the middle of the row's FRAZA cell. That column is used because it stays visible in
// dictionaries which hide the code and remarks.
void clickRow(TKXDBGrid* g, const QString& fraza, bool twice = false)
{
    const int row = rowOf(g, fraza);
    // In a helper the assertion leaves only the helper: the failure is recorded, but the calling
    // gesture goes on with its next step.
    ASSERT_GE(row, 0) << qPrintable(fraza);
    const QPoint at = g->visualRect(g->model()->index(row, g->findColumn(u"FRAZA"_s))).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    // The single click above has already made the row current; the double click then chooses it.
    if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// The search starts at w, so passing a panel instead of the window picks between buttons with the
// same caption, such as the two "Dodaj" buttons of the two-level window.
void press(const QWidget* w, const QString& caption)
{
    QAbstractButton* b = ButtonCaptioned(w, caption);
    ASSERT_TRUE(b) << qPrintable(caption);
    QTest::mouseClick(b, Qt::LeftButton);
}

using PickerGesture = std::function<void(TKVX_DIC_FORM1*)>;

// Must be called before the DIC call that opens the picker, since that call does not return until
// the window is closed.
void whenPicker(const PickerGesture& gesture)
{
    ModalDriver::whenModal<TKVX_DIC_FORM1>([gesture](TKVX_DIC_FORM1* w) {
        ExpectWholeTexts(*w);
        gesture(w);
        // A gesture that neither chose nor cancelled leaves the window open. Without this reject
        // the DIC call would wait forever; with it the call ends as a cancelled pick.
        if (w->isVisible()) w->reject();
    });
}

// The counterpart of whenPicker for the two-level window, with the same order of calls and the
// same closing reject.
void whenTwoLevel(const std::function<void(TKVX_DIC_FORM_DD*)>& gesture)
{
    ModalDriver::whenModal<TKVX_DIC_FORM_DD>([gesture](TKVX_DIC_FORM_DD* w) {
        ExpectWholeTexts(*w);
        gesture(w);
        if (w->isVisible()) w->reject();
    });
}

// Types into the entry window's boxes (nullopt: leave the box as it is) and
// confirms; then calls after with the window (still open or not).
void whenEntry(std::optional<QString> kod, std::optional<QString> fraza, std::optional<QString> uwagi,
               const std::function<void(TKVX_DIC_FORM_EDIT*)>& after = {})
{
    // Everything is captured by value because the gesture runs after whenEntry has returned and
    // its parameters are gone.
    ModalDriver::whenModal<TKVX_DIC_FORM_EDIT>([=](TKVX_DIC_FORM_EDIT* w) {
        ExpectWholeTexts(*w);
        const std::pair<QLineEdit*, std::optional<QString>> boxes[] = {
            {w->Edit1, kod}, {w->Edit2, fraza}, {w->Edit3, uwagi}};
        for (const auto& [box, text] : boxes) {
            // An empty string is not the same as nullopt: it clears the box and types nothing,
            // which is how the tests confirm a blank required field.
            if (!text) continue;
            box->clear();
            type(box, *text);
        }
        QTest::mouseClick(w->XiButton2, Qt::LeftButton);
        if (after) after(w);
        // A refused save leaves the window open, and it has to be closed here so that the button
        // press which opened it can return.
        if (w->isVisible()) w->reject();
    });
}

// A negative record number means that no row is current; the field is then not read and the result
// is empty.
QString currentText(const fb::DataSet& ds)
{
    return ds.recNo() < 0 ? QString() : ds.field(u"FRAZA"_s).asString();
}

// Answers the next message box with its first button, keeping its text.
void whenBox(QString* text)
{
    // The string is written later, when the box appears, so it must outlive the press that brings
    // the box up. The text is taken before the click, because the click closes the box.
    ModalDriver::whenModal<TKVX_D_DBOX>([text](TKVX_D_DBOX* box) {
        ExpectWholeTexts(*box);
        *text = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
}

// Presses "Usuń" in the bar and answers yes; gives the question asked.
QString deleteAnsweringYes(const QWidget* bar)
{
    // The answer is registered before the press. The press returns after the box has been
    // answered, so the question is filled in by the time it is given back.
    QString question;
    whenBox(&question);
    press(bar, u"Usuń"_s);
    return question;
}

} // namespace

// Gives each test a fresh database with four dictionaries and a few entries. DIC itself belongs to
// the program and outlives the test, so whatever a test changes in its settings or its last result
// has to be put back in TearDown.
class Dictionaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // From here the program's own code works on the temporary database. mainDb holds the
        // program's former connection until the second swap returns it.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        // The captions decide what the windows show: title, text column, remarks, code. An empty
        // caption hides its column and box, as in the units, which have neither code nor remarks.
        DIC.SetDict(kDepartments, u"Wydziały"_s, u"Nazwa"_s, u"Uwagi"_s, u"Kod"_s);
        DIC.SetDict(kUnits, u"Jednostki"_s, u"Jednostka"_s, QString(), QString());
        DIC.SetDict(kGroups, u"Grupy"_s, u"Grupa"_s, QString(), QString());
        DIC.SetDict(kKinds, u"Rodzaje"_s, u"Rodzaj"_s, QString(), QString());
        montaz = add(kDepartments, u"M1"_s, u"Montaż"_s, u"hala 2"_s);
        lodz = add(kDepartments, u"B2"_s, u"Łódź – hala"_s);
        zolta = add(kDepartments, u"A7"_s, u"żółta linia"_s);
        add(kUnits, QString(), u"sztuka"_s);
        add(kUnits, QString(), u"kilogram"_s);
        pumps = add(kGroups, QString(), u"Pompy"_s);
        add(kGroups, QString(), u"Silniki"_s);
        // The one lower entry, owned by "Pompy". "Silniki" stays without entries on purpose: some
        // tests need an empty lower list.
        wirowa = add(kKinds, QString(), u"wirowa"_s, QString(), pumps);
    }

    void TearDown() override
    {
        // The same swap again puts the former connection back, and mainDb then closes the test's
        // one when the fixture is destroyed.
        std::swap(KVX->DB->BaseDataBase, mainDb);
        // Clears the registered dictionaries, the master_edit flag and the last result, so that
        // the next test does not inherit them.
        DIC.S = TPK_DICT_SET();
        DIC.RET = TDicReturn();
    }

    // Inserts past the windows, through q, and gives the new row's id. An owner of 0 is stored as
    // NULL in id_o, so the row refers to no upper entry instead of to a row with id 0.
    int add(int typ, const QString& kod, const QString& fraza, const QString& uwagi = QString(),
            int owner = 0)
    {
        return myFib->InsertReturningID(
            q, u"insert into kp_dict (typ, kod, fraza, uwagi, kolor, id_o) values (:t, :k, :f, :u, 0, :o)"_s,
            {typ, kod, fraza, uwagi, owner ? QVariant(owner) : QVariant()});
    }

    // Reads the database, not the window's list, so it proves that a change was really saved.
    QString stored(int id, const QString& field) { return myFib->GetString(q, id, u"kp_dict"_s, field); }
    // Gives -1 when no row has this text; with several, it takes the first one read.
    int idOf(const QString& fraza)
    {
        const auto v =
            TransactionRule::ReadFirst(q, u"select id from kp_dict where fraza = :f"_s, {fraza}, 0);
        return v ? v->toInt() : -1;
    }
    // The condition is put into the statement as it stands, so callers write the SQL quotes
    // themselves. A read that gives no value yields -1, which cannot be mistaken for a count of 0.
    int count(const QString& where)
    {
        const auto v = TransactionRule::ReadFirst(q, u"select count(*) from kp_dict where "_s + where, {}, 0);
        return v ? v->toInt() : -1;
    }

    // The order of the members matters: the connection, the transaction and the query below all
    // need t, and being declared after it they are also destroyed before it.
    TempDatabase t;
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    TKVX_DIC& DIC = *KVX->DIC;
    int montaz = 0, lodz = 0, zolta = 0, pumps = 0, wirowa = 0;
};

// The calls differ in what they leave behind. GetFraza and GetId hand back their value directly,
// while the bound editor and the filter control also receive the text and the id.
TEST_F(Dictionaries, ChoiceByDoubleClickOrOkReachesEveryCaller)
{
    whenPicker([](TKVX_DIC_FORM1* w) {
        EXPECT_EQ(w->windowTitle(), u"Wydziały"_s);
        clickRow(w->XDBGrid1, u"żółta linia"_s, true);
    });
    EXPECT_EQ(DIC.GetFraza(kDepartments), u"żółta linia"_s);
    EXPECT_EQ(DIC.RET.Return_id, 0); // GetFraza leaves RET alone
    EXPECT_TRUE(DIC.RET.Return_Field.isEmpty());

    whenPicker([](TKVX_DIC_FORM1* w) {
        clickRow(w->XDBGrid1, u"Montaż"_s);
        press(w, u"OK"_s);
    });
    EXPECT_EQ(DIC.GetId(kDepartments), montaz);
    EXPECT_EQ(DIC.RET.Return_Field, u"Montaż"_s);
    // GetId fills the text but not the id: the id is its result, and Return_id keeps the 0 it had.
    EXPECT_EQ(DIC.RET.Return_id, 0);

    TMultiEdit editor;
    DIC.ToMultiEditBind(kDepartments, &editor);
    DIC.ToMultiEditBind(kDepartments, &editor); // bound twice, still one picker per click
    EXPECT_EQ(editor.dbi_sl(), kDepartments);
    whenPicker([](TKVX_DIC_FORM1* w) { clickRow(w->XDBGrid1, u"Łódź – hala"_s, true); });
    // The click opens the picker for the number stored by the binding, so the gesture has to be
    // registered just before it.
    QTest::mouseClick(editor.button(), Qt::LeftButton);
    EXPECT_EQ(editor.vString(), u"Łódź – hala"_s);
    // The editor shows the text and carries the entry's id in its tag; both must come from the
    // same row.
    EXPECT_EQ(GetTag(&editor), lodz);
    EXPECT_EQ(DIC.RET.Return_id, lodz);
    EXPECT_EQ(DIC.RET.Return_Field, u"Łódź – hala"_s);
    EXPECT_EQ(DIC.RET.Return_kod, u"B2"_s);

    TMultiFiltr filter;
    whenPicker([](TKVX_DIC_FORM1* w) { clickRow(w->XDBGrid1, u"Montaż"_s, true); });
    EXPECT_EQ(DIC.ToMultiFiltr(kDepartments, &filter), montaz);
    EXPECT_EQ(filter.idd, montaz);
    EXPECT_EQ(filter.filtr_txt(), u"Montaż"_s);
}

// Each target starts with values that are neither empty nor zero, so that overwriting them and
// clearing them would both be noticed.
TEST_F(Dictionaries, CancelledPickChangesNothing)
{
    const TDicReturn before{7, 8, u"poprzedni"_s, u"P"_s};
    TMultiEdit editor;
    editor.writevstring(u"stary"_s);
    SetTag(&editor, 3);
    TMultiFiltr filter;
    filter.set_filtr(u"stary"_s, 3);
    const PickerGesture cancels[] = {
        [](TKVX_DIC_FORM1* w) { press(w, u"Anuluj"_s); },
        [](TKVX_DIC_FORM1* w) { QTest::keyClick(w->XDBGrid1, Qt::Key_Escape); },
    };
    for (const PickerGesture& cancel : cancels) {
        // Set again in each round, so the second way of cancelling does not depend on what the
        // first one left.
        DIC.RET = before;
        whenPicker(cancel);
        EXPECT_EQ(DIC.GetFraza(kDepartments), QString());
        whenPicker(cancel);
        EXPECT_EQ(DIC.GetId(kDepartments), 0);
        whenPicker(cancel);
        EXPECT_EQ(DIC.ToMultiEdit(kDepartments, &editor), 0);
        whenPicker(cancel);
        EXPECT_EQ(DIC.ToMultiFiltr(kDepartments, &filter), 0);
        EXPECT_EQ(DIC.RET.Return_id, before.Return_id);
        EXPECT_EQ(DIC.RET.Return_Field, before.Return_Field);
        EXPECT_EQ(editor.vString(), u"stary"_s);
        EXPECT_EQ(GetTag(&editor), 3);
        EXPECT_EQ(filter.idd, 3);
    }

    // The two-level call behaves differently: it clears RET even when cancelled, so 7 and
    // "poprzedni" become 0 and an empty text.
    DIC.RET = before;
    whenTwoLevel([](TKVX_DIC_FORM_DD* w) { press(w, u"Anuluj"_s); });
    EXPECT_EQ(DIC.GetFrazaDD(kGroups, kKinds), QString());
    EXPECT_EQ(DIC.RET.Return_id, 0);
    EXPECT_EQ(DIC.RET.Return_Field, QString());
}

TEST_F(Dictionaries, FiltersNarrowWithoutCaseAndShowWhetherAnythingMatched)
{
    whenPicker([](TKVX_DIC_FORM1* w) {
        // Polish order: "Ł" between "L" and "M", "Ż" last.
        EXPECT_EQ(texts(w->XDBGrid1), (QStringList{u"Łódź – hala"_s, u"Montaż"_s, u"żółta linia"_s}));
        EXPECT_EQ(boxColor(w->Edit2), kWhite);

        // The stored text is lower case and the typed one upper case, Polish letters included, so
        // a match shows that case is ignored for them too.
        type(w->Edit2, u"ŻÓŁ"_s);
        EXPECT_EQ(texts(w->XDBGrid1), QStringList{u"żółta linia"_s});
        EXPECT_EQ(boxColor(w->Edit2), kGreen);
        // What was typed is a value, never part of the statement.
        EXPECT_FALSE(w->Label2->toolTip().contains(u"ŻÓŁ"_s));

        w->Edit2->clear();
        type(w->Edit2, u"ŁÓDŹ"_s);
        EXPECT_EQ(texts(w->XDBGrid1), QStringList{u"Łódź – hala"_s});
        // The two filters apply together. The text still matches "Łódź – hala", but its code B2
        // has no "x", so nothing remains and both boxes turn red.
        type(w->Edit1, u"x"_s);
        EXPECT_TRUE(texts(w->XDBGrid1).isEmpty());
        EXPECT_EQ(boxColor(w->Edit1), kRed);
        EXPECT_EQ(boxColor(w->Edit2), kRed);

        // OK with nothing listed keeps the window open.
        press(w, u"OK"_s);
        EXPECT_TRUE(w->isVisible());
        // The window's tag carries the choice; 0 means that nothing has been chosen.
        EXPECT_EQ(GetTag(w), 0);

        press(w, u"X"_s);
        EXPECT_TRUE(w->Edit1->text().isEmpty());
        EXPECT_TRUE(w->Edit2->text().isEmpty());
        EXPECT_EQ(boxColor(w->Edit1), kWhite);
        EXPECT_EQ(texts(w->XDBGrid1).size(), 3);

        type(w->Edit1, u"a7'"_s); // a quote is just a character of the value
        EXPECT_TRUE(texts(w->XDBGrid1).isEmpty());
        // Removing the quote leaves "a7", which finds the code A7 again and so brings back one
        // row.
        QTest::keyClick(w->Edit1, Qt::Key_Backspace);
        EXPECT_EQ(texts(w->XDBGrid1), QStringList{u"żółta linia"_s});
        // No row was clicked since the filter changed; OK takes the first row shown.
        press(w, u"OK"_s);
    });
    EXPECT_EQ(DIC.GetFraza(kDepartments), u"żółta linia"_s);
}

// Compares a dictionary that has all captions with one that has the text caption only. Columns,
// boxes, window width and header must all follow from the captions given to SetDict.
TEST_F(Dictionaries, PickerFollowsTheCaptionsOfItsDictionary)
{
    const struct {
        int nr;
        bool code, remarks;
        int width;
    } cases[] = {
        {kDepartments, true, true, 470},
        {kUnits, false, false, 330},
    };
    for (const auto& c : cases) {
        whenPicker([&](TKVX_DIC_FORM1* w) {
            TKXDBGrid* g = w->XDBGrid1;
            EXPECT_EQ(w->width(), c.width) << c.nr;
            EXPECT_EQ(!g->isColumnHidden(g->findColumn(u"KOD"_s)), c.code) << c.nr;
            EXPECT_EQ(!g->isColumnHidden(g->findColumn(u"UWAGI"_s)), c.remarks) << c.nr;
            EXPECT_EQ(w->Edit1->isVisible(), c.code) << c.nr;
            // With a code box the text box starts 4 pixels to the right of it; without one it
            // moves left to 32.
            EXPECT_EQ(w->Edit2->x(), c.code ? w->Edit1->x() + w->Edit1->width() + 4 : 32) << c.nr;
            EXPECT_EQ(g->model()->headerData(g->findColumn(u"FRAZA"_s), Qt::Horizontal).toString(),
                      c.nr == kDepartments ? u"Nazwa"_s : u"Jednostka"_s);
            EXPECT_TRUE(g->column(g->findColumn(u"KOD"_s)).Bold);
            // The id label describes the current row, so a row is selected before the label is
            // read.
            clickRow(g, texts(g).last());
            EXPECT_TRUE(w->Label3->text().startsWith(u"id:"_s)) << qPrintable(w->Label3->text());
        });
        DIC.GetFraza(quint8(c.nr));
    }
}

// The buttons need both conditions: the right to edit and a registered dictionary. A list built
// from the caller's SQL shows none even with master_edit on, which is the third case.
TEST_F(Dictionaries, EntryButtonsOnlyForEditorsOfADictionary)
{
    const struct {
        bool master_edit;
        bool callerSql;
        bool shown;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        DIC.S.master_edit = c.master_edit;
        whenPicker([&](TKVX_DIC_FORM1* w) { EXPECT_EQ(w->Panel1->isVisible(), c.shown); });
        if (c.callerSql)
            DIC.GetIdFromSQL(u"select id, fraza from kp_dict"_s, u"Lista"_s, QString(), u"fraza"_s,
                             QString());
        else
            DIC.GetFraza(kDepartments);
    }
    // On two levels the panels of both lists follow the same flag.
    for (const bool editing : {true, false}) {
        DIC.S.master_edit = editing;
        whenTwoLevel([&](TKVX_DIC_FORM_DD* w) {
            EXPECT_EQ(w->Panel2->isVisible(), editing);
            EXPECT_EQ(w->Panel4->isVisible(), editing);
        });
        DIC.GetFrazaDD(kGroups, kKinds);
    }
}

TEST_F(Dictionaries, EntriesAreAddedEditedAndDeletedInThePicker)
{
    DIC.S.master_edit = true;
    int added = 0;
    whenPicker([&](TKVX_DIC_FORM1* w) {
        // Registered inside the picker's gesture because the entry window opens from the press
        // below, while the picker is still waiting.
        whenEntry(u"Z9"_s, u"Zakład nowy"_s, u"od 2025"_s, [](TKVX_DIC_FORM_EDIT* e) {
            EXPECT_EQ(e->windowTitle(), u"dodaj"_s);
            EXPECT_FALSE(e->isVisible());
        });
        press(w->Panel1, u"Dodaj"_s);
        // After the save the new entry should be the current row, so its id is read from there.
        // The count comes first: unless exactly one such row is stored, added becomes -1 and the
        // later checks fail.
        added = count(u"fraza = 'Zakład nowy'"_s) == 1 ? int(w->dbe->DS->field(u"ID"_s).asInteger()) : -1;
        EXPECT_EQ(w->Label3->text(), u"id:"_s + QString::number(added));
        EXPECT_EQ(w->XDBGrid1->currentIndex().row(), rowOf(w->XDBGrid1, u"Zakład nowy"_s));

        clickRow(w->XDBGrid1, u"Montaż"_s);
        // Code and remarks are left as loaded. The checks here show that they were filled from the
        // stored row, and the last checks that saving kept them.
        whenEntry(std::nullopt, u"Montaż końcowy"_s, std::nullopt, [](TKVX_DIC_FORM_EDIT* e) {
            EXPECT_EQ(e->windowTitle(), u"edytuj"_s);
            EXPECT_EQ(e->Edit1->text(), u"M1"_s);
            EXPECT_EQ(e->Edit3->text(), u"hala 2"_s);
        });
        press(w->Panel1, u"Edytuj"_s);
        EXPECT_EQ(w->Label3->text(), u"id:"_s + QString::number(montaz));

        clickRow(w->XDBGrid1, u"żółta linia"_s);
        EXPECT_EQ(deleteAnsweringYes(w->Panel1), u"Usunąć rekord  żółta linia"_s);
        // The list has been refreshed without the row; that it is gone from the database as well
        // is checked after the picker closes.
        EXPECT_EQ(rowOf(w->XDBGrid1, u"żółta linia"_s), -1);
    });
    DIC.GetFraza(kDepartments);
    // The new id is larger than that of the last department made in SetUp, so this is a new row
    // and not a changed old one.
    EXPECT_GT(added, zolta);
    EXPECT_EQ(stored(added, u"kod"_s), u"Z9"_s);
    EXPECT_EQ(stored(added, u"uwagi"_s), u"od 2025"_s);
    EXPECT_EQ(myFib->GetInteger(q, added, u"kp_dict"_s, u"typ"_s), kDepartments);
    EXPECT_EQ(stored(montaz, u"fraza"_s), u"Montaż końcowy"_s);
    EXPECT_EQ(stored(montaz, u"kod"_s), u"M1"_s);
    EXPECT_FALSE(myFib->IsIDinTable(q, zolta, u"kp_dict"_s));
}

TEST_F(Dictionaries, EntriesAreAddedEditedAndDeletedOnBothLevels)
{
    DIC.S.master_edit = true;
    MessageRecorder messages;
    int gear = 0;
    whenTwoLevel([&](TKVX_DIC_FORM_DD* w) {
        EXPECT_EQ(w->Label3->text(), u"5/6"_s);
        EXPECT_TRUE(w->XDBGrid2->isColumnHidden(w->XDBGrid2->findColumn(u"KOD"_s)));
        // Selecting an upper row reloads the lower list with the entries that row owns.
        clickRow(w->XDBGrid1, u"Pompy"_s);
        EXPECT_EQ(texts(w->XDBGrid2), QStringList{u"wirowa"_s});
        clickRow(w->XDBGrid1, u"Silniki"_s);
        EXPECT_TRUE(texts(w->XDBGrid2).isEmpty());

        whenEntry(std::nullopt, u"Przekładnie"_s, std::nullopt);
        press(w->Panel2, u"Dodaj"_s);
        EXPECT_EQ(texts(w->XDBGrid1), (QStringList{u"Pompy"_s, u"Przekładnie"_s, u"Silniki"_s}));
        // The entry just added is the current upper row, so the lower entry added next will belong
        // to it; its id is kept to check that owner at the end.
        gear = int(w->dbe->DS->field(u"ID"_s).asInteger());

        whenEntry(std::nullopt, u"zębata"_s, std::nullopt);
        press(w->Panel4, u"Dodaj"_s);
        EXPECT_EQ(texts(w->XDBGrid2), QStringList{u"zębata"_s});
        EXPECT_EQ(w->dbe->DS->field(u"ID"_s).asInteger(), gear); // the upper row stays

        whenEntry(std::nullopt, u"zębata walcowa"_s, std::nullopt);
        press(w->Panel4, u"Edytuj"_s);
        EXPECT_EQ(texts(w->XDBGrid2), QStringList{u"zębata walcowa"_s});

        // An upper entry that still owns entries is refused by the database.
        clickRow(w->XDBGrid1, u"Pompy"_s);
        // "wirowa" still refers to this row, so the delete is answered with yes but fails, and the
        // row must still be listed.
        EXPECT_EQ(deleteAnsweringYes(w->Panel2), u"Usunąć rekord  Pompy"_s);
        EXPECT_NE(rowOf(w->XDBGrid1, u"Pompy"_s), -1);

        clickRow(w->XDBGrid1, u"Pompy"_s);
        // "Pompy" was selected again first, because the lower list shows only what the current
        // upper row owns.
        clickRow(w->XDBGrid2, u"wirowa"_s);
        EXPECT_EQ(deleteAnsweringYes(w->Panel4), u"Usunąć rekord  wirowa"_s);
        EXPECT_TRUE(texts(w->XDBGrid2).isEmpty());
        clickRow(w->XDBGrid1, u"Przekładnie"_s);
        clickRow(w->XDBGrid2, u"zębata walcowa"_s, true);
    });
    EXPECT_EQ(DIC.GetFrazaDD(kGroups, kKinds), u"zębata walcowa"_s);
    const int lower = DIC.RET.Return_id;
    EXPECT_EQ(DIC.RET.Return_Field, u"zębata walcowa"_s);
    // The owner and the type number together place an entry: it must point at the new upper row
    // and carry the number of the lower dictionary.
    EXPECT_EQ(myFib->GetInteger(q, lower, u"kp_dict"_s, u"id_o"_s), gear);
    EXPECT_EQ(myFib->GetInteger(q, lower, u"kp_dict"_s, u"typ"_s), kKinds);
    EXPECT_EQ(myFib->GetInteger(q, gear, u"kp_dict"_s, u"typ"_s), kGroups);
    EXPECT_TRUE(myFib->IsIDinTable(q, pumps, u"kp_dict"_s));
    EXPECT_FALSE(myFib->IsIDinTable(q, wirowa, u"kp_dict"_s));
    // The one recorded message is the refusal to delete "Pompy". The delete questions are answered
    // in their own window and do not count here.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_EQ(messages.shown[0].second, slang(126));
}

// Confirms with blank required boxes, then completes them in the same window. The message names
// just the fields the window shows, under the captions of the dictionary.
TEST_F(Dictionaries, EntryWindowAsksForWhatItShowsAndStaysOpen)
{
    DIC.S.master_edit = true;
    const struct {
        int nr;
        std::optional<QString> kod;
        QString message;
        bool codeShown, remarksShown;
    } cases[] = {
        {kDepartments, u""_s, u"Pola Kod i Nazwa są wymagane"_s, true, true},
        {kUnits, std::nullopt, u"Pole Jednostka jest wymagane"_s, false, false},
    };
    for (const auto& c : cases) {
        QString message;
        whenPicker([&](TKVX_DIC_FORM1* w) {
            // Two gestures are waiting at the press below: this one opens with the entry window,
            // and the message box is answered while its confirm click is still running.
            whenEntry(c.kod, u""_s, std::nullopt, [&](TKVX_DIC_FORM_EDIT* e) {
                EXPECT_TRUE(e->isVisible()) << c.nr;
                EXPECT_EQ(e->Edit1->isVisible(), c.codeShown) << c.nr;
                EXPECT_EQ(e->Edit3->isVisible(), c.remarksShown) << c.nr;
                if (!c.codeShown) {
                    // Without a code the text box takes the code box's place, so no gap is left.
                    EXPECT_EQ(e->Edit2->pos(), e->Edit1->pos()) << c.nr;
                }
                if (!c.remarksShown) {
                    // Hiding the remarks also shortens the window and moves the confirm button up.
                    EXPECT_EQ(e->height(), 140) << c.nr;
                    EXPECT_EQ(e->XiButton2->y(), 60) << c.nr;
                }
                // Complete now: the window closes.
                type(e->Edit1, u"K"_s);
                type(e->Edit2, u"pełny"_s);
                QTest::mouseClick(e->XiButton2, Qt::LeftButton);
                EXPECT_FALSE(e->isVisible()) << c.nr;
            });
            whenBox(&message);
            press(w->Panel1, u"Dodaj"_s);
        });
        DIC.GetFraza(quint8(c.nr));
        EXPECT_EQ(message, c.message);
        // The type number is part of the condition because both cases save the same text, and the
        // row of the first is still there during the second.
        const QString saved = u"fraza = 'pełny' and typ = "_s + QString::number(c.nr);
        EXPECT_EQ(count(saved), 1) << c.nr;
        // In the units the "K" went into a hidden code box, so it must not be stored: one row with
        // that code is expected for the departments, none here.
        EXPECT_EQ(count(saved + u" and kod = 'K'"_s), c.codeShown ? 1 : 0) << c.nr;
    }
}

// A failed save must give the reason, keep the entry window open and lose nothing that was typed.
// It is tried for a new entry and for an edited one.
TEST_F(Dictionaries, FailedSaveSaysWhyAndKeepsWhatWasTyped)
{
    DIC.S.master_edit = true;
    MessageRecorder messages;
    // Looked up before the cases run, because the first case deletes this row.
    const int motors = idOf(u"Silniki"_s);
    // Another workstation takes the upper entry away after the window read it:
    // the database refuses a lower entry that would belong to it.
    const struct {
        const char* name;
        const char* button;
        const char* upper;
        std::function<void()> meanwhile;
    } cases[] = {
        {"insert", "Dodaj", "Silniki", [&] { ASSERT_TRUE(myFib->DeleteRecords(q, motors, u"kp_dict"_s)); }},
        {"update", "Edytuj", "Pompy",
         [&] {
             // "wirowa" first gets another owner, because "Pompy" cannot be deleted while an entry
             // refers to it. The open window still shows it under "Pompy", and saving would point
             // it back at a row that is gone.
             ASSERT_TRUE(
                 myFib->UpdateInt(q, wirowa, u"kp_dict"_s, u"id_o"_s, add(kGroups, QString(), u"Inne"_s)));
             ASSERT_TRUE(myFib->DeleteRecords(q, pumps, u"kp_dict"_s));
         }},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        whenTwoLevel([&](TKVX_DIC_FORM_DD* w) {
            clickRow(w->XDBGrid1, QString::fromUtf8(c.upper));
            // Has to run after the upper row was selected and before the button is pressed;
            // otherwise the window would not be holding an owner that has disappeared.
            c.meanwhile();
            whenEntry(std::nullopt, u"osiowa"_s, std::nullopt, [&](TKVX_DIC_FORM_EDIT* e) {
                EXPECT_TRUE(e->isVisible()) << c.name;
                EXPECT_EQ(e->Edit2->text(), u"osiowa"_s) << c.name;
            });
            press(w->Panel4, QString::fromUtf8(c.button));
        });
        DIC.GetFrazaDD(kGroups, kKinds);
        // An assertion, because the lines below read element 0, which does not exist when no
        // message was shown.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_EQ(messages.shown[0].second,
                  u"Wpis nie został zapisany:<br>wpis wskazuje na rekord, którego nie ma w bazie danych"_s);
    }
    // Neither the insert nor the update left anything behind.
    EXPECT_EQ(count(u"fraza = 'osiowa'"_s), 0);
}

// The limits are read from the database itself, so the test follows the columns if their sizes
// change.
TEST_F(Dictionaries, EntryBoxesTakeNoMoreThanTheColumnsHold)
{
    DIC.S.master_edit = true;
    MessageRecorder messages;
    QMap<QString, int> sizes;
    // The system tables give each column's length in characters, not bytes, so a "ż" counts as
    // one. The names are trimmed because they can be padded with spaces and would not be found in
    // the map otherwise.
    ASSERT_TRUE(TransactionRule::RunStatement(
                    q, TransactionRule::Access::Read, TransactionRule::OnError::RollBack,
                    u"select trim(rf.rdb$field_name), f.rdb$character_length from rdb$relation_fields rf "
                    u"join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                    u"where rf.rdb$relation_name = 'KP_DICT'"_s,
                    {},
                    [&] {
                        for (; !q.eof(); q.next())
                            sizes[q.value(0).toString()] = q.value(1).toInt();
                    })
                    .ok());
    // An empty map would give 0 for each column and make the comparisons below meaningless.
    ASSERT_GT(sizes.value(u"FRAZA"_s), 0);
    QString typed[3];
    whenPicker([&](TKVX_DIC_FORM1* w) {
        ModalDriver::whenModal<TKVX_DIC_FORM_EDIT>([&](TKVX_DIC_FORM_EDIT* e) {
            const std::pair<QLineEdit*, QString> boxes[] = {
                {e->Edit1, u"KOD"_s}, {e->Edit2, u"FRAZA"_s}, {e->Edit3, u"UWAGI"_s}};
            for (int i = 0; i < 3; ++i) {
                const auto& [box, column] = boxes[i];
                EXPECT_EQ(box->maxLength(), sizes.value(column)) << qPrintable(column);
                // Typed up to the column's size and one more: the box keeps what fits.
                box->setText(QString(sizes.value(column) - 1, u'ż'));
                // The box is one short of full: with a size of 50 it holds 49 letters, "ż" becomes
                // the fiftieth and "x" no longer fits.
                type(box, u"żx"_s);
                typed[i] = box->text();
            }
            QTest::mouseClick(e->XiButton2, Qt::LeftButton);
            EXPECT_FALSE(e->isVisible());
            if (e->isVisible()) e->reject();
        });
        press(w->Panel1, u"Dodaj"_s);
    });
    DIC.GetFraza(kDepartments);
    // No message means the database accepted texts that fill their columns completely.
    EXPECT_TRUE(messages.shown.empty());
    const int added = idOf(typed[1]);
    EXPECT_EQ(stored(added, u"kod"_s), typed[0]);
    EXPECT_EQ(stored(added, u"fraza"_s), typed[1]);
    EXPECT_EQ(stored(added, u"uwagi"_s), typed[2]);
    EXPECT_EQ(typed[1], QString(sizes.value(u"FRAZA"_s), u'ż'));
}

// OK without a click takes the current row, so that row must be the first one shown and not the
// first one the database delivered.
TEST_F(Dictionaries, TheFirstRowShownIsCurrentAfterEveryLoadAndFilter)
{
    // The database orders upper() by character code, which puts "Ł" after the
    // other letters; the lists show Polish order.
    const int bearings = add(kGroups, QString(), u"Łożyska"_s);
    // In Polish order "łopatkowa" stands before "wirowa", while by character code "Ł" comes after
    // "W", so the two orders disagree about the first row.
    add(kKinds, QString(), u"łopatkowa"_s, QString(), pumps);
    add(kKinds, QString(), u"kulkowe"_s, QString(), bearings);
    whenPicker([](TKVX_DIC_FORM1* w) {
        EXPECT_EQ(currentText(*w->dbe->DS), u"Łódź – hala"_s);
        EXPECT_EQ(w->XDBGrid1->currentIndex().row(), 0);
        clickRow(w->XDBGrid1, u"żółta linia"_s);
        // All three texts contain an "a", so the clicked last row is still listed; even so the
        // first row becomes current again.
        type(w->Edit2, u"a"_s); // all three stay
        EXPECT_EQ(texts(w->XDBGrid1).size(), 3);
        EXPECT_EQ(currentText(*w->dbe->DS), u"Łódź – hala"_s);
        clickRow(w->XDBGrid1, u"Montaż"_s);
        QTest::keyClick(w->Edit2, Qt::Key_Backspace); // no filter
        EXPECT_EQ(currentText(*w->dbe->DS), u"Łódź – hala"_s);
        type(w->Edit1, u"m"_s);
        EXPECT_EQ(currentText(*w->dbe->DS), u"Montaż"_s);
        press(w, u"OK"_s);
    });
    EXPECT_EQ(DIC.GetFraza(kDepartments), u"Montaż"_s);
    // Nothing is clicked or typed here: this covers the state right after loading.
    whenPicker([](TKVX_DIC_FORM1* w) { press(w, u"OK"_s); });
    EXPECT_EQ(DIC.GetFraza(kDepartments), u"Łódź – hala"_s);

    whenTwoLevel([](TKVX_DIC_FORM_DD* w) {
        EXPECT_EQ(currentText(*w->dbe->DS), u"Łożyska"_s);
        EXPECT_EQ(texts(w->XDBGrid2), QStringList{u"kulkowe"_s});
        clickRow(w->XDBGrid1, u"Pompy"_s);
        // Selecting another upper row reloads the lower list, and its first row becomes current in
        // the data set and in the grid alike.
        EXPECT_EQ(currentText(*w->dbe->DS2), u"łopatkowa"_s);
        EXPECT_EQ(w->XDBGrid2->currentIndex().row(), 0);
        press(w, u"OK"_s);
    });
    EXPECT_EQ(DIC.GetFrazaDD(kGroups, kKinds), u"łopatkowa"_s);
}

// Enter works from both filter boxes and from the grid. Return and the keypad's Enter are
// different key codes, so both are used.
TEST_F(Dictionaries, EnterChoosesAsADoubleClickDoes)
{
    using Gesture = std::function<void(TKVX_DIC_FORM1*)>;
    const struct {
        const char* name;
        Gesture gesture;
        QString chosen;
    } cases[] = {
        {"text filter",
         [](TKVX_DIC_FORM1* w) {
             // Only one row is left: "Montaż" has "hala 2" in its remarks, but this box searches
             // the text alone.
             type(w->Edit2, u"hala"_s);
             QTest::keyClick(w->Edit2, Qt::Key_Return);
         },
         u"Łódź – hala"_s},
        {"code filter",
         [](TKVX_DIC_FORM1* w) {
             type(w->Edit1, u"a7"_s);
             QTest::keyClick(w->Edit1, Qt::Key_Enter);
         },
         u"żółta linia"_s},
        {"grid",
         [](TKVX_DIC_FORM1* w) {
             clickRow(w->XDBGrid1, u"Montaż"_s);
             QTest::keyClick(w->XDBGrid1, Qt::Key_Return);
         },
         u"Montaż"_s},
    };
    for (const auto& c : cases) {
        whenPicker([&](TKVX_DIC_FORM1* w) {
            c.gesture(w);
            // Checked inside the gesture, before whenPicker would reject an open window, so it
            // shows that the key itself closed the picker.
            EXPECT_FALSE(w->isVisible()) << c.name;
        });
        EXPECT_EQ(DIC.GetFraza(kDepartments), c.chosen) << c.name;
    }

    whenTwoLevel([](TKVX_DIC_FORM_DD* w) {
        clickRow(w->XDBGrid1, u"Pompy"_s);
        clickRow(w->XDBGrid2, u"wirowa"_s);
        QTest::keyClick(w->XDBGrid2, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(DIC.GetFrazaDD(kGroups, kKinds), u"wirowa"_s);
}

TEST_F(Dictionaries, AnEmptyListShowsNoIdAndChoosesNothing)
{
    whenPicker([](TKVX_DIC_FORM1* w) {
        clickRow(w->XDBGrid1, u"Montaż"_s);
        type(w->Edit2, u"brak"_s);
        // Leaves just this gesture when it fails; the helper still closes the window afterwards,
        // so the test does not hang.
        ASSERT_TRUE(texts(w->XDBGrid1).isEmpty());
        EXPECT_FALSE(w->Label3->text().contains(u"id:"_s)) << qPrintable(w->Label3->text());
        // OK, Enter in the filter box and Enter in the grid are all tried, since each could choose
        // a row that is no longer shown.
        press(w, u"OK"_s);
        QTest::keyClick(w->Edit2, Qt::Key_Return);
        QTest::keyClick(w->XDBGrid1, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(GetTag(w), 0);
        // A row shown again is the current one.
        w->Edit2->clear();
        EXPECT_EQ(w->Label3->text(), u"id:"_s + w->dbe->DS->field(u"ID"_s).asString());
        EXPECT_EQ(currentText(*w->dbe->DS), u"Łódź – hala"_s);
    });
    // The window was still open when the gesture ended, so the helper rejected it and the call
    // gives an empty text.
    EXPECT_EQ(DIC.GetFraza(kDepartments), QString());

    whenTwoLevel([](TKVX_DIC_FORM_DD* w) {
        // "Silniki" owns nothing. An upper row is current, yet that is not enough: the choice is
        // made in the lower list.
        clickRow(w->XDBGrid1, u"Silniki"_s);
        ASSERT_TRUE(texts(w->XDBGrid2).isEmpty());
        press(w, u"OK"_s);
        QTest::keyClick(w->XDBGrid2, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(DIC.GetFrazaDD(kGroups, kKinds), QString());
}

// Takes the database's own answer as the expected result for each filter, so the test holds no
// opinion on how such letters should match.
TEST_F(Dictionaries, FilterMatchesAsTheDatabaseDoes)
{
    // Texts whose upper case is not one letter for one letter, or is the same
    // for different letters.
    const QString hard[] = {u"Straße"_s, u"ǅemal"_s, u"İzmir"_s, u"ΣΟΦΊΑ σοφίας"_s, u"ﬁlm"_s, u"Ąę ĆŃ"_s};
    for (const QString& t : hard)
        add(kUnits, QString(), t);
    // A row with no text at all, which the filters have to cope with as well.
    add(kUnits, QString(), QString());
    const QString filters[] = {u"ss"_s, u"ß"_s,   u"SS"_s,  u"dž"_s,   u"DŽ"_s, u"i"_s, u"İ"_s,
                               u"ı"_s,  u"σ"_s,   u"ς"_s,   u"Σ"_s,    u"fi"_s, u"ﬁ"_s, u"ąĘ"_s,
                               u"ćń"_s, u"ACN"_s, u"tuk"_s, u"KILO"_s, u" "_s,  u"%"_s, u"_"_s};
    whenPicker([&](TKVX_DIC_FORM1* w) {
        for (const QString& f : filters) {
            // Sets the whole filter at once, replacing the previous one, so each round starts from
            // the full dictionary.
            w->Edit2->setText(f);
            QStringList byDatabase;
            TransactionRule::RunStatement(
                q, TransactionRule::Access::Read, TransactionRule::OnError::RollBack,
                u"select fraza from kp_dict where typ = 2 and upper(fraza) containing upper(:f)"_s, {f}, [&] {
                    for (; !q.eof(); q.next())
                        byDatabase << q.value(0).toString();
                });
            QStringList shown = texts(w->XDBGrid1);
            // The query has no order and the grid has the Polish one, so both are sorted the same
            // way and only the sets of rows are compared.
            std::sort(byDatabase.begin(), byDatabase.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, byDatabase) << qPrintable(f);
        }
    });
    DIC.GetFraza(kUnits);
}

// Compares two times measured on the same machine instead of using a fixed limit, so a slow
// computer slows both sides.
TEST_F(Dictionaries, AFilterKeyOnALongListTakesFarLessThanLoadingIt)
{
    constexpr int kEntries = 10000;
    {
        fb::Transaction bulk(&t.db());
        fb::Query fill(&t.db(), &bulk);
        fill.setParamCheck(false); // the block's own variables
        bulk.start();
        fill.setSql(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                    u"insert into kp_dict (typ, kod, fraza, kolor) values (%2, 'K' || :i, "
                    u"'część zamienna nr ' || :i || ' – łożysko', 0); i = i + 1; end end"_s.arg(kEntries)
                        .arg(kUnits));
        fill.execute();
        // The rows must be committed before the picker opens, because it reads on another
        // connection.
        bulk.commit();
    }
    whenPicker([](TKVX_DIC_FORM1* w) {
        // The 2 are the units added in SetUp.
        ASSERT_EQ(w->dbe->DS->rowCount(), kEntries + 2);
        QElapsedTimer clock;
        qint64 load = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 2; ++i) {
            clock.start();
            w->LoadList();
            // The faster of two loads is taken, so a chance delay in one of them does not make the
            // comparison too easy.
            load = std::min(load, clock.elapsed());
        }
        // Each key narrows the list; the middle time of the keys counts.
        std::vector<qint64> keys;
        for (const QChar c : u"nr 12"_s) {
            clock.start();
            type(w->Edit2, QString(c));
            keys.push_back(clock.elapsed());
        }
        EXPECT_EQ(texts(w->XDBGrid1).size(), 111); // 12, 120..129, 1200..1299
        // Five keys give five times; sorted, the one at index 5 / 2 = 2 is the middle, and one
        // slow or fast key does not decide the result.
        std::sort(keys.begin(), keys.end());
        const qint64 middle = keys[keys.size() / 2];
        // A key has to take less than a third of a load: with a load of 90 ms, 29 ms passes and 30
        // ms does not.
        EXPECT_LT(middle * 3, load) << "key " << middle << " ms, load " << load << " ms";
    });
    DIC.GetFraza(kUnits);
}

// Covers two moments of a change made elsewhere: before the entry window opens, when it must show
// the new value, and while it is open, when saving must be refused.
TEST_F(Dictionaries, AnEntryIsEditedAsStoredNowAndNotSavedOverAChangeMadeElsewhereMeanwhile)
{
    DIC.S.master_edit = true;
    MessageRecorder messages;
    whenPicker([&](TKVX_DIC_FORM1* w) {
        clickRow(w->XDBGrid1, u"Montaż"_s);
        // Another workstation (q is a connection of its own) saves after the list was read ...
        ASSERT_TRUE(myFib->UpdateString(q, montaz, u"hala 3"_s, u"kp_dict"_s, u"uwagi"_s));
        ModalDriver::whenModal<TKVX_DIC_FORM_EDIT>([&](TKVX_DIC_FORM_EDIT* e) {
            // The list was read with "hala 2", so this value shows that the window reads the row
            // afresh when it opens.
            EXPECT_EQ(e->Edit3->text(), u"hala 3"_s);
            // ... and again while the entry window is open.
            ASSERT_TRUE(myFib->UpdateString(q, montaz, u"Montaż główny"_s, u"kp_dict"_s, u"fraza"_s));
            e->Edit2->clear();
            type(e->Edit2, u"Montaż końcowy"_s);
            QTest::mouseClick(e->XiButton2, Qt::LeftButton);
            // The window stays open with the typed text still in it, so the user can see what was
            // not saved.
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->Edit2->text(), u"Montaż końcowy"_s);
            // This gesture is registered directly with ModalDriver, so it has to close the window
            // itself.
            e->reject();
        });
        press(w->Panel1, u"Edytuj"_s);
    });
    DIC.GetFraza(kDepartments);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second,
              u"Wpis nie został zapisany:<br>wpis został zmieniony na innym stanowisku po otwarciu "
              u"okna.<br>Zamknij okno i otwórz wpis ponownie, aby zobaczyć zmiany."_s);
    // Both changes made through q are intact: the refused save overwrote neither of them.
    EXPECT_EQ(stored(montaz, u"fraza"_s), u"Montaż główny"_s);
    EXPECT_EQ(stored(montaz, u"uwagi"_s), u"hala 3"_s);
}

// The '#' marks where a filter condition may go into the caller's statement. Each case picks the
// same row and must give the same id, text and code, however the filter was carried out.
TEST_F(Dictionaries, CallerSqlPicksWithItsOwnColumnsAndFilterPlace)
{
    const struct {
        const char* name;
        QString sql;
        bool filters; // the SQL has a '#'
        int sid;
        QString kod = u"kod"_s, fraza = u"fraza"_s; // the filter fields
        bool queried = false;                       // each key asks the database
    } cases[] = {
        {"no sid, no #", u"select id, fraza, kod from kp_dict where typ = 1 order by fraza"_s, false, 0},
        {"sid and #", u"select id, fraza, kod, typ + 40 as sid from kp_dict where typ = 1 # order by fraza"_s,
         true, 41},
        {"fields of an alias", u"select d.id, d.fraza, d.kod from kp_dict d where d.typ = 1 # order by 2"_s,
         true, 0, u"d.kod"_s, u"d.fraza"_s},
        // No column of the list: the database filters.
        {"expressions", u"select id, fraza, kod from kp_dict where typ = 1 # order by fraza"_s, true, 0,
         u"'' || kod"_s, u"fraza || ''"_s, true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a value left by the previous one cannot satisfy the
        // checks.
        DIC.RET = TDicReturn();
        whenPicker([&](TKVX_DIC_FORM1* w) {
            EXPECT_EQ(w->windowTitle(), u"Lista"_s);
            type(w->Edit2, u"HALA"_s);
            // "HALA" leaves only "Łódź – hala". Without a '#' there is no place for a filter, so
            // all three rows stay.
            EXPECT_EQ(texts(w->XDBGrid1).size(), c.filters ? 1 : 3) << c.name;
            type(w->Edit1, u"b"_s);
            EXPECT_EQ(texts(w->XDBGrid1).size(), c.filters ? 1 : 3) << c.name;
            EXPECT_FALSE(w->Label2->toolTip().contains(u"HALA"_s)) << c.name;
            // The tooltip holds the statement. The parameter ":ss2" appears in it only when the
            // database does the filtering; otherwise the loaded rows are narrowed without a new
            // query.
            EXPECT_EQ(w->Label2->toolTip().contains(u":ss2"_s), c.queried) << c.name;
            clickRow(w->XDBGrid1, u"Łódź – hala"_s, true);
        });
        EXPECT_EQ(DIC.GetIdFromSQL(c.sql, u"Lista"_s, c.kod, c.fraza, QString()), lodz) << c.name;
        EXPECT_EQ(DIC.RET.Return_id, lodz) << c.name;
        // The sid comes from the caller's own column, here typ + 40 = 41 for the departments, and
        // is 0 when the statement has no such column.
        EXPECT_EQ(DIC.RET.Return_sid, c.sid) << c.name;
        EXPECT_EQ(DIC.RET.Return_Field, u"Łódź – hala"_s) << c.name;
        EXPECT_EQ(DIC.RET.Return_kod, u"B2"_s) << c.name;
    }
}

TEST_F(Dictionaries, MenuListsTheRegisteredDictionariesInNumberOrder)
{
    // Drops the dictionaries from SetUp, so the menu holds just those registered below,
    // deliberately out of number order.
    DIC.S = TPK_DICT_SET();
    DIC.SetDict(7, u"Lokalizacje"_s, u"Miejsce"_s, QString(), QString());
    DIC.SetDict(3, u"Linie"_s, u"Linia"_s, QString(), QString());
    DIC.SetDict(kDepartments, u"Wydziały"_s, u"Nazwa"_s, QString(), u"Kod"_s);
    // Number 51 is registered too, but it must not appear in the menu.
    DIC.SetDict(51, u"poza"_s, QString(), QString(), QString());
    QString opened;
    ModalDriver::whenModal<QMenu>([&](QMenu* menu) {
        QStringList names;
        QList<int> numbers;
        for (const QAction* a : menu->actions()) {
            // iconText leaves out the "&" of the access key, so the plain names can be compared;
            // the marked text is checked separately.
            names << a->iconText();
            numbers << a->data().toInt();
        }
        EXPECT_EQ(names, (QStringList{u"Wydziały"_s, u"Linie"_s, u"Lokalizacje"_s}));
        EXPECT_EQ(numbers, (QList<int>{1, 3, 7}));
        // Each entry its own key: W, L, then the next free letter of the third.
        EXPECT_EQ(menu->actions()[2]->text(), u"L&okalizacje"_s);
        // Registered before the key press, because choosing the menu entry opens its picker.
        whenPicker([&](TKVX_DIC_FORM1* w) { opened = w->windowTitle(); });
        // "O" is the key of "Lokalizacje", as "L" already went to "Linie". The title of the picker
        // that opens shows which dictionary was reached.
        QTest::keyClick(menu, Qt::Key_O);
    });
    DIC.AllDicMenu();
    EXPECT_EQ(opened, u"Lokalizacje"_s);
}
