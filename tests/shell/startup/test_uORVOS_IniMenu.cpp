// The database selector of the start-up, driven through its window.

#include "ModalDriver.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "look/controls/XiButton.h"
#include "startup/uORVOS_IniMenu.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Differs from every path the tests list in the settings, so an untouched path can be told from a
// chosen one.
const QString kServerPath = u"serwer1:/bazy/"_s;

using Gesture = std::function<void(Torvo_ini_menu*)>;

// Rows are counted as in Cells, where row 0 is the heading, so the model row is one less: database
// 3 stands in row 4, which is model row 3.
void doubleClickRow(Torvo_ini_menu* w, int arow, int acol = 1)
{
    QTableWidget* grid = w->sg1;
    const QModelIndex index = grid->model()->index(arow - 1, acol);
    // A row outside the visible part has no point that could be clicked, so it is brought into
    // view first.
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    // A double-click comes as a click and then a double-click event, as from the mouse.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Points the shared configuration at a temporary installation and restores the three settings it
// changes, since KVX outlives the test.
class DatabaseSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKVX_ConfigAfter& A = KVX->CFG->A;
        m_savedIni = A.SerwerIniFileName;
        m_savedPath = A.path_SerwerDataBase;
        m_savedNetwork = A.network;
        A.SerwerIniFileName = inst.path(u"program/serwer.ini"_s);
        A.path_SerwerDataBase = kServerPath;
        // The selector belongs to a network installation.
        A.network = true;
    }

    void TearDown() override
    {
        KVX->CFG->A.SerwerIniFileName = m_savedIni;
        KVX->CFG->A.path_SerwerDataBase = m_savedPath;
        KVX->CFG->A.network = m_savedNetwork;
    }

    // Writes to the path that SetUp gave to SerwerIniFileName, so the selector reads this very
    // text.
    void writeIni(const QByteArray& text) { inst.writeFile(u"program/serwer.ini"_s, text); }
    static QString chosenPath() { return KVX->CFG->A.path_SerwerDataBase; }

    TempInstallation inst;

private:
    QString m_savedIni;
    QString m_savedPath;
    bool m_savedNetwork = false;
};

} // namespace

TEST_F(DatabaseSelector, IsNotOfferedUnlessTheSettingsTurnItOn)
{
    // A missing use counts as off, even when a database is listed.
    const struct {
        const char* name;
        QByteArray ini;
    } cases[] = {
        {"no section", "[sql]\nbaza=x\n"},
        {"use missing", "[startmenu]\npath1=serwer2:/inne/\n"},
        {"use off", "[startmenu]\nuse=0\npath1=serwer2:/inne/\n"},
    };
    for (const auto& c : cases) {
        writeIni(c.ini);
        // A window here would block the call until the unanswered watch fails the test.
        EXPECT_EQ(RunDatabaseSelector(), QString()) << c.name;
        EXPECT_EQ(chosenPath(), kServerPath) << c.name;
    }
}

TEST_F(DatabaseSelector, IsNotOfferedInALocalInstallation)
{
    // Its connection takes the local folder whatever was chosen: a marker
    // would claim a database the program does not work in.
    KVX->CFG->A.network = false;
    // The selector is turned on and the entry is complete, so only the local installation can hold
    // the window back.
    writeIni("[startmenu]\nuse=1\nname3=Szkolenie\npath3=serwer3:/szkolenie/\n");
    // A window here would block the call until the unanswered watch fails the test.
    EXPECT_EQ(RunDatabaseSelector(), QString());
    EXPECT_EQ(chosenPath(), kServerPath);
}

TEST_F(DatabaseSelector, OffersOnlyTheListedDatabasesInTheirOwnRows)
{
    // Only database 3, without a caption.
    writeIni("[startmenu]\nuse=1\npath3=serwer3:/szkolenie/\n");
    ModalDriver::whenModal<Torvo_ini_menu>([](Torvo_ini_menu* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(orvo_ini_menu, w);
        EXPECT_EQ(w->windowTitle(), u"database selector"_s);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
        // RowCount includes the heading, which the table widget does not count among its rows.
        EXPECT_EQ(w->sg1->rowCount() + 1, Torvo_ini_menu::RowCount);
        EXPECT_EQ((QList<int>{w->sg1->columnWidth(0), w->sg1->columnWidth(1), w->sg1->columnWidth(2)}),
                  (QList<int>{33, 290, 416}));
        // Row 1 is the main database, with number 0 and the path in force before the choice.
        // Database n keeps row n + 1, so path3 fills row 4 and the gaps before it stay empty
        // instead of closing up.
        EXPECT_EQ((QStringList{w->Cells(0, 1), w->Cells(1, 1), w->Cells(2, 1)}),
                  (QStringList{u"0"_s, u"Baza główna"_s, kServerPath}));
        EXPECT_EQ((QStringList{w->Cells(0, 4), w->Cells(1, 4), w->Cells(2, 4)}),
                  (QStringList{u"3"_s, QString(), u"serwer3:/szkolenie/"_s}));
        for (int row : {2, 3, 5, 6, 7, 8})
            EXPECT_EQ(w->Cells(0, row) + w->Cells(1, row) + w->Cells(2, row), QString()) << row;
        // An empty row cannot be chosen.
        doubleClickRow(w, 2);
        // Row 2 is the place of database 1, which has no path here. The window must stay open with
        // Tag still 0, and the next double-click then makes the real choice and ends the call.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Tag, 0);
        doubleClickRow(w, 4, 2);
    });
    EXPECT_EQ(RunDatabaseSelector(), u"[3]"_s);
    EXPECT_EQ(chosenPath(), u"serwer3:/szkolenie/"_s);
    // The global pointer is set only while the window is showing.
    EXPECT_EQ(orvo_ini_menu, nullptr);
}

TEST_F(DatabaseSelector, TheChoiceSetsTheFolderAndTheMarker)
{
    // The section and the key are in a different letter case than in the other tests, so the
    // lookup has to ignore case.
    writeIni("[STARTMENU]\nUse=1\nname1=Szkolenie\npath1=serwer2:/szkolenie/\nname6=Zakład 2\n"
             "path6=serwer6:/z2/\n");
    // Cancelling, Esc and the main database give the same result, an empty marker and the old
    // path, so a caller cannot tell them apart. The double-clicks land in different columns
    // because the whole row counts.
    const struct {
        const char* name;
        Gesture gesture;
        QString marker;
        QString path;
    } cases[] = {
        {"cancel button", [](Torvo_ini_menu* w) { QTest::mouseClick(w->XiButton1, Qt::LeftButton); },
         QString(), kServerPath},
        {"Esc", [](Torvo_ini_menu* w) { QTest::keyClick(w, Qt::Key_Escape); }, QString(), kServerPath},
        {"main database", [](Torvo_ini_menu* w) { doubleClickRow(w, 1); }, QString(), kServerPath},
        {"database 1", [](Torvo_ini_menu* w) { doubleClickRow(w, 2, 0); }, u"[1]"_s,
         u"serwer2:/szkolenie/"_s},
        {"database 6", [](Torvo_ini_menu* w) { doubleClickRow(w, 7); }, u"[6]"_s, u"serwer6:/z2/"_s},
    };
    for (const auto& c : cases) {
        // The case before may have changed the path, and the main database's row shows the path in
        // force.
        KVX->CFG->A.path_SerwerDataBase = kServerPath;
        ModalDriver::whenModal<Torvo_ini_menu>([&c](Torvo_ini_menu* w) {
            EXPECT_EQ(w->Cells(1, 2), u"Szkolenie"_s) << c.name;
            EXPECT_EQ(w->Cells(1, 7), u"Zakład 2"_s) << c.name;
            c.gesture(w);
        });
        EXPECT_EQ(RunDatabaseSelector(), c.marker) << c.name;
        EXPECT_EQ(chosenPath(), c.path) << c.name;
    }
}
