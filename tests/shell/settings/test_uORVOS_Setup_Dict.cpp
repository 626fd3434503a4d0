/*
 * Builds the dictionary board over a real configuration with a temporary database and checks its
 * layout, its captions, the windows its buttons open and who may edit in them. Every test calls
 * configureWithDatabase before a board is built, and TearDown gives the framework its own
 * connection back. A modal window blocks the call that opens it, so a ModalDriver callback is
 * registered before the click or call in question, makes the checks and closes the window itself.
 * Dictionary buttons are found by their tag, which holds the dictionary number.
 */
#include "ConfiguredFramework.h"
#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/dictionary/uKVX_DIC_P.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_Setup_Dict.h"

#include <QLabel>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A column's labels and buttons, top to bottom.
std::vector<QWidget*> columnWidgets(const Panel* column)
{
    std::vector<QWidget*> all;
    // Layout items that hold no widget, such as spacers, give null here and are left out, so a
    // position in the result need not match the layout index.
    for (int i = 0; i < column->layout()->count(); ++i)
        if (QWidget* w = column->layout()->itemAt(i)->widget()) all.push_back(w);
    return all;
}

// Whatever is not a QLabel is cast to TXiButton unchecked, so pass only the labels and buttons of
// a board column.
QString caption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    return static_cast<const TXiButton*>(w)->text();
}

// The dictionary buttons of the board in column order, top to bottom.
std::vector<TXiButton*> dictionaryButtons(const TORVOS_Setup_Dict& board)
{
    std::vector<TXiButton*> all;
    for (const Panel* c : board.columns)
        for (QWidget* w : columnWidgets(c))
            if (auto* b = qobject_cast<TXiButton*>(w); b && GetTag(b) != 0) all.push_back(b);
    return all;
}

// The occurrence-th button (from 0) of dictionary nr.
TXiButton* buttonOf(const TORVOS_Setup_Dict& board, int nr, int occurrence = 0)
{
    // The count goes down only on a matching tag, because && stops at the first false operand. For
    // nr 32 and occurrence 1, the first match compares 1 with 0 and leaves 0, and the second match
    // is returned. A number without a button, or too high an occurrence, gives null.
    for (TXiButton* b : dictionaryButtons(board))
        if (GetTag(b) == nr && occurrence-- == 0) return b;
    return nullptr;
}

// The only entry a dictionary window lists in ds, empty when it lists none or more.
QString onlyEntry(const fb::DataSet& ds)
{
    // An empty result fails the comparison with the expected text, so one check shows both that
    // the entry is listed and that nothing else is listed with it.
    return ds.rowCount() == 1 ? ds.field(u"FRAZA"_s).asString() : QString();
}

// The real configuration over a database of its own, and the settings
// object that turns logins into right flags.
class DictionaryBoard : public Configuration {
protected:
    // Undoes configureWithDatabase backwards: the settings object goes first, then the connections
    // change places, then the base class cleans up with the framework's original connection in
    // place.
    void TearDown() override
    {
        setup.reset();
        // The flag covers a test that ended before the first swap; swapping then would hand the
        // framework's connection to the fixture.
        if (swapped) std::swap(KVX->DB->BaseDataBase, mainDb);
        Configuration::TearDown();
    }

    // Exchanges the connection only after configure() has run, and creates the settings object
    // last so that it is built with the test database in place. Call it once per test, since a
    // second swap would undo the first.
    void configureWithDatabase()
    {
        configure();
        std::swap(KVX->DB->BaseDataBase, mainDb);
        swapped = true;
        setup = std::make_unique<TORVO_SetupClass>();
    }

    // Returns the new row's id, which can serve as the owner of a later row. An owner of 0 is
    // stored as null, so the entry belongs to no upper one.
    int add(int typ, const QString& fraza, int owner = 0)
    {
        return myFib->InsertReturningID(
            q, u"insert into kp_dict (typ, fraza, kolor, id_o) values (:t, :f, 0, :o)"_s,
            {typ, fraza, owner ? QVariant(owner) : QVariant()});
    }

    // Logs in a new user of this stored profile who holds no numbered right.
    void logIn(int storedProfile)
    {
        TKVX_USR& users = *KVX->USR;
        // The login below takes a password and no name, so each profile gets a password of its
        // own: profile 4 logs in with haslo4.
        const QString pass = u"haslo%1"_s.arg(storedProfile);
        ASSERT_GT(myFib->InsertReturningID(q,
                                           u"insert into kp_users (nazwisko, imie, profil, pass, status) "
                                           u"values ('Nowak', 'Jan', :p, :h, 0)"_s,
                                           {storedProfile, users.PasswordHash(pass)}),
                  0);
        ASSERT_TRUE(users.logowanie_s(pass));
    }

    // The order of these members matters: the transaction and the query keep pointers to the
    // database, so it must be built before them and destroyed after them.
    TempDatabase t;
    // A further connection to the temporary database. While swapped is true, it holds the
    // framework's original connection instead.
    std::unique_ptr<fb::Database> mainDb = t.connectAgain();
    fb::Transaction tr{&t.db()};
    fb::Query q{&t.db(), &tr};
    std::unique_ptr<TORVO_SetupClass> setup;
    bool swapped = false;
};

// Puts the asset subsystem's windows back as they were.
class AssetWindowsKept {
public:
    // The windows are shared state that outlives a test; restoring them in a destructor works even
    // when an ASSERT leaves the test early.
    ~AssetWindowsKept() { SetupDictAssetWindows() = m_kept; }

private:
    // Copied when the guard is created, so declare the guard before overwriting the windows.
    TORVOS_Setup_Dict_Windows m_kept = SetupDictAssetWindows();
};

} // namespace

TEST_F(DictionaryBoard, ButtonsStandInTheirColumnsUnderTheirGroups)
{
    configureWithDatabase();
    // Per column: a group label (tag -1), a dictionary (its number) or one of
    // the window's own buttons (0), top to bottom.
    constexpr int L = -1;
    // The window's own buttons share the tag 0, so this table fixes their places but not which of
    // them stands where.
    const std::vector<int> layout[] = {
        {L, 16, 5, 0, L, 3, 1, 2, 25, 28, 0},
        {L, 8, 6, 7, 24, 10, 11, 12, 26, 30, 38},
        {L, 14, 15, 22, 23, L, 17, 18, 13, 29, L, 41, 42, 43, 45, 46},
        {L, 40, 20, 21, 27, 31, 32, 9, 19, 32, 35, 34},
    };
    const QStringList labels[] = {
        {u"Kluczowe słowniki"_s, u"Słowniki dla definicji typów"_s},
        {u"Wyposażenie"_s},
        {u"Bezpieczeństwo"_s, u"Części"_s, u"TPM"_s},
        {u"Any"_s},
    };
    // The checks run inside the callback because the board exists only while ShowDictionaryBoard
    // is showing it.
    ModalDriver::whenModal<TORVOS_Setup_Dict>([&](TORVOS_Setup_Dict* board) {
        ExpectWholeTexts(*board);
        EXPECT_EQ(board->windowTitle(), u"Słowniki"_s);
        for (size_t c = 0; c < 4; ++c) {
            std::vector<int> tags;
            QStringList groupLabels;
            for (QWidget* w : columnWidgets(board->columns[c])) {
                const bool isLabel = qobject_cast<QLabel*>(w) != nullptr;
                tags.push_back(isLabel ? L : GetTag(w));
                if (isLabel) groupLabels << caption(w);
                if (auto* b = qobject_cast<TXiButton*>(w)) {
                    EXPECT_TRUE(b->leftA()) << qPrintable(b->text());
                }
                if (!isLabel && GetTag(w) != 0) {
                    EXPECT_EQ(caption(w), KVX->DIC->dict(GetTag(w)).wname) << GetTag(w);
                }
                // The marker ^L sends a name to the phrase table; a caption that still shows it
                // was never resolved.
                EXPECT_FALSE(caption(w).contains(u"^L"_s)) << qPrintable(caption(w));
            }
            EXPECT_EQ(tags, layout[c]) << "column " << c + 1;
            EXPECT_EQ(groupLabels, labels[c]) << "column " << c + 1;
        }
        EXPECT_EQ(board->XiButton2->text(), u"Definicje typów wypozaśenia"_s);
        EXPECT_EQ(board->XiButton_sc->text(), u"Słownik czynności dla przeglądów"_s);
        // Names resolved through their phrases, and a name without a marker.
        const std::pair<int, QString> names[] = {{27, u"Rodzaje uprawnień i szkoleń"_s},
                                                 {26, u"Rodzaje urządzeń pomiarowych"_s},
                                                 {16, u"kategoria"_s},
                                                 {8, u"Indeksy maszyn i urządzeń"_s}};
        for (const auto& [nr, name] : names)
            EXPECT_EQ(buttonOf(*board, nr)->text(), name) << nr;

        // Every registered dictionary has one button but 36, 37, 39 and 44
        // (none) and 32 (two).
        std::map<int, int> count;
        for (const TXiButton* b : dictionaryButtons(*board))
            ++count[GetTag(b)];
        for (int nr = 1; nr <= TPK_DICT_SET::MaxDict; ++nr) {
            const bool registered = !KVX->DIC->dict(nr).wname.isEmpty();
            // The conditions apply in order: an unregistered number such as 4, or one of the four
            // exceptions, expects 0; then 32 expects 2; whatever remains, such as 16, expects 1.
            const int expected = !registered || nr == 36 || nr == 37 || nr == 39 || nr == 44 ? 0
                                 : nr == 32                                                  ? 2
                                                                                             : 1;
            EXPECT_EQ(count[nr], expected) << nr;
        }
        // Ends the modal showing; without it ShowDictionaryBoard would not return.
        QTest::mouseClick(board->XiButton1, Qt::LeftButton);
    });
    // The owner outlives the call, so a board that was only hidden would still be found among its
    // children.
    QWidget owner;
    ShowDictionaryBoard(&owner);
    EXPECT_TRUE(owner.findChildren<TORVOS_Setup_Dict*>().isEmpty()); // freed after its showing
}

TEST_F(DictionaryBoard, TranslatedNamesAndLabelsShowOnTheBoard)
{
    // Has to be written before the configuration reads it. The three phrases feed dictionary 27,
    // the first label of the first column and XiButton2.
    writeTranslation(
        u"[txt]\n1383=Kinds of qualifications\n1608=Key dictionaries\n443=Object types\n"_s.toUtf8());
    configureWithDatabase();
    // The captions are in place once the board is constructed, so it need not be shown here.
    TORVOS_Setup_Dict board;
    EXPECT_EQ(buttonOf(board, 27)->text(), u"Kinds of qualifications"_s);
    EXPECT_EQ(caption(columnWidgets(board.columns[0]).front()), u"Key dictionaries"_s);
    EXPECT_EQ(board.XiButton2->text(), u"Object types"_s);
    // A name without a marker stays as it is.
    EXPECT_EQ(buttonOf(board, 8)->text(), u"Indeksy maszyn i urządzeń"_s);
}

TEST_F(DictionaryBoard, EachButtonOpensItsDictionary)
{
    configureWithDatabase();
    // One entry per dictionary is enough, as onlyEntry accepts a single row. The ids returned here
    // link the lower entries: Hala A in dictionary 6 belongs to Tłocznia in dictionary 5.
    const int pressing = add(5, u"Tłocznia"_s);
    add(6, u"Hala A"_s, pressing);
    const int mechanical = add(16, u"Mechaniczne"_s);
    add(1, u"Wyciek oleju"_s, mechanical);
    add(32, u"Dostawcy"_s);
    add(38, u"Magazyn przejściowy"_s);

    TORVOS_Setup_Dict board;
    board.show();
    struct OneLevel {
        int nr, occurrence;
        QString entry;
    };
    // Dictionary 32 has two buttons, and both must open the same list.
    const OneLevel oneLevel[] = {{5, 0, u"Tłocznia"_s},
                                 {38, 0, u"Magazyn przejściowy"_s},
                                 {32, 0, u"Dostawcy"_s},
                                 {32, 1, u"Dostawcy"_s}};
    for (const OneLevel& c : oneLevel) {
        bool opened = false;
        ModalDriver::whenModal<TKVX_DIC_FORM1>([&](TKVX_DIC_FORM1* w) {
            ExpectWholeTexts(*w);
            opened = true;
            EXPECT_EQ(w->nrsl, c.nr);
            EXPECT_EQ(w->windowTitle(), KVX->DIC->dict(c.nr).wname);
            EXPECT_EQ(onlyEntry(*w->dbe->DS), c.entry) << c.nr;
            w->reject();
        });
        // The click returns only after the callback has rejected the window, so the locals
        // captured by reference are still alive when it runs.
        QTest::mouseClick(buttonOf(board, c.nr, c.occurrence), Qt::LeftButton);
        EXPECT_TRUE(opened) << c.nr << "/" << c.occurrence;
    }

    struct TwoLevel {
        int nr, upper, lower;
        QString upperEntry, lowerEntry;
    };
    // The button of a lower dictionary opens a window with two lists, its upper dictionary in DS
    // and its own in DS2. Button 1 thus shows 16 and 1, under the title of 16.
    const TwoLevel twoLevel[] = {{1, 16, 1, u"Mechaniczne"_s, u"Wyciek oleju"_s},
                                 {6, 5, 6, u"Tłocznia"_s, u"Hala A"_s}};
    for (const TwoLevel& c : twoLevel) {
        bool opened = false;
        ModalDriver::whenModal<TKVX_DIC_FORM_DD>([&](TKVX_DIC_FORM_DD* w) {
            ExpectWholeTexts(*w);
            opened = true;
            EXPECT_EQ(w->nrsl1, c.upper);
            EXPECT_EQ(w->nrsl2, c.lower);
            EXPECT_EQ(w->windowTitle(), KVX->DIC->dict(c.upper).wname);
            EXPECT_EQ(onlyEntry(*w->dbe->DS), c.upperEntry) << c.nr;
            EXPECT_EQ(onlyEntry(*w->dbe->DS2), c.lowerEntry) << c.nr;
            w->reject();
        });
        QTest::mouseClick(buttonOf(board, c.nr), Qt::LeftButton);
        EXPECT_TRUE(opened) << c.nr;
    }
}

// Only an administrator or a chief may change the lists; anyone else who
// reaches the board sees them read-only.
TEST_F(DictionaryBoard, PickersAreEditableOnlyWithTheChiefsRight)
{
    configureWithDatabase();
    // One settings object serves all the cases, so isAdminS has to follow each change of login.
    // The denied cases come first; the chief is 1 and the administrator 0.
    const struct {
        int storedProfile; // -1: nobody logged in
        bool editable;
    } cases[] = {{-1, false}, {2, false}, {4, false}, {1, true}, {0, true}};
    for (const auto& c : cases) {
        if (c.storedProfile < 0)
            KVX->USR->wyloguj();
        else
            logIn(c.storedProfile);
        // An ASSERT inside logIn leaves only that helper; without this check a failed login would
        // go on to test the wrong user's rights.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(setup->U.isAdminS, c.editable) << c.storedProfile;

        TORVOS_Setup_Dict board;
        board.show();
        ModalDriver::whenModal<TKVX_DIC_FORM1>([&](TKVX_DIC_FORM1* w) {
            // A child widget counts as visible only while its window is shown, so this has to be
            // read before the reject.
            EXPECT_EQ(w->Panel1->isVisible(), c.editable) << c.storedProfile;
            w->reject();
        });
        QTest::mouseClick(buttonOf(board, 5), Qt::LeftButton);
        ModalDriver::whenModal<TKVX_DIC_FORM_DD>([&](TKVX_DIC_FORM_DD* w) {
            EXPECT_EQ(w->Panel2->isVisible(), c.editable) << c.storedProfile;
            EXPECT_EQ(w->Panel4->isVisible(), c.editable) << c.storedProfile;
            w->reject();
        });
        QTest::mouseClick(buttonOf(board, 6), Qt::LeftButton);
    }
    KVX->USR->wyloguj();
}

TEST_F(DictionaryBoard, AssetButtonsWaitForTheAssetWindows)
{
    configureWithDatabase();
    const AssetWindowsKept kept;
    // With both functions empty the two buttons must be disabled. This first board has a block of
    // its own, so it is gone before the windows are registered and a fresh one is built.
    SetupDictAssetWindows() = {};
    {
        TORVOS_Setup_Dict board;
        EXPECT_FALSE(board.XiButton2->isEnabled());
        EXPECT_FALSE(board.XiButton_sc->isEnabled());
    }

    int typesOpened = 0;
    QWidget* templatesOwner = nullptr;
    // These replacements open nothing: one counts its calls, the other records the owner it was
    // given.
    SetupDictAssetWindows() = {[&] { ++typesOpened; }, [&](QWidget* owner) { templatesOwner = owner; }};
    QWidget owner;
    TORVOS_Setup_Dict board(&owner);
    board.show();
    ASSERT_TRUE(board.XiButton2->isEnabled());
    ASSERT_TRUE(board.XiButton_sc->isEnabled());
    QTest::mouseClick(board.XiButton2, Qt::LeftButton);
    EXPECT_EQ(typesOpened, 1);
    QTest::mouseClick(board.XiButton_sc, Qt::LeftButton);
    // The templates window is handed the board's owner, not the board itself.
    EXPECT_EQ(templatesOwner, &owner);
}
