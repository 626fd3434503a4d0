// A register over a long list: its first screen shows before every row is
// read, and what needs the whole list reads the rest first.

#include "FbDataSet.h"
#include "FbScript.h"
#include "ModelChecker.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "database/uKVX_CORE_DB.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "util/IniFile.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTotal = 20'000;

const QString kLongTable = uR"(
create table dlugi (id integer not null primary key, nazwa varchar(20));
set term ^;
execute block as
  declare i integer = 1;
begin
  while (i <= 20000) do
  begin
    insert into dlugi values (:i, 'n' || :i);
    i = i + 1;
  end
end^
set term ;^
)"_s;

bool waitForLongList(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 60'000);
}

const QString kAll = u"select * from dlugi order by id"_s;

// A register window over the long table, in the SQL's order; shown empty, so
// that a test's load runs with no turn of the event loop after it.
class LongListWindow : public QWidget {
public:
    LongListWindow()
    {
        resize(900, 500);
        auto* base = new Panel(this);
        SetAlign(base, alClient);
        model.Q_table = u"dlugi"_s;
        model.AddInteger(u"ID"_s, u"Id"_s, u"S"_s, 60);
        model.AddString(u"NAZWA"_s, u"Nazwa"_s, u"SLF"_s, 200, 0, 0);
        view.cfg.base_panel = base;
        view.cfg.DataO = &model;
        view.cfg.ini_section = u"dlugi_test"_s;
        view.makeView();
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }

    // Loading the list: the order every window keeps.
    void reload(const QString& sql)
    {
        TKVXC_DSA& dsa = *view.DSA;
        dsa.FDS->close();
        dsa.FDS->setSelectSql(sql);
        dsa.Disable(1);
        model.CreateCalc_Open_Format(dsa.FDS);
        view.LSort();
        view.LabelCount();
        dsa.Enable(1, true);
    }

    fb::DataSet& ds() const { return *view.DSA->FDS; }
    int shownRows() const { return view.dbgrid->model()->rowCount(); }
    bool allRead() const { return !ds().fetching() && shownRows() == ds().rowCount(); }
    QString count() const { return view.HTMLabel_count->miniHtml(); }

    TKVXC_DataObject model;
    TKVXC_DataView view;
};

class LongList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::RunScript(t.db(), kLongTable);
        std::swap(KVX->DB->BaseDataBase, db);
        savedSettings = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    }

    void TearDown() override
    {
        KVX->CFG->A.AppLIniFile = std::move(savedSettings);
        std::swap(KVX->DB->BaseDataBase, db);
    }

    TempDatabase t;
    std::unique_ptr<fb::Database> db = t.connectAgain(); // the main database while the test runs
    QTemporaryDir dir;
    std::unique_ptr<IniFile> savedSettings;
};

} // namespace

TEST_F(LongList, ShowsItsFirstRowsAtOnceAndKeepsTheCurrentRowAsTheRestComes)
{
    LongListWindow w;
    ModelChecker checker(w.view.dbgrid->model());
    w.reload(kAll);
    EXPECT_GT(w.shownRows(), 0);
    EXPECT_LT(w.shownRows(), kTotal);
    EXPECT_TRUE(w.count().contains(u"Wczytywanie wierszy…"_s)) << w.count().toStdString();

    // One turn lays the grid out and brings a block at most; the user moves
    // down while the rest comes in.
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.ds().fetching());
    ExpectWholeTexts(w); // the count names the rows still coming
    TKXDBGrid* grid = w.view.dbgrid;
    grid->setFocus();
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    const int scroll = grid->verticalScrollBar()->value();
    EXPECT_GT(scroll, 0);

    ASSERT_TRUE(waitForLongList([&] { return w.allRead(); }));
    EXPECT_EQ(w.shownRows(), kTotal);
    EXPECT_EQ(w.view.DSA->ID(1), 41);
    EXPECT_EQ(grid->currentIndex().row(), 40);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scroll);
    EXPECT_TRUE(w.count().contains(u"<b>20"_s)) << w.count().toStdString();
    EXPECT_TRUE(checker.reports().isEmpty()) << checker.reports().join(u'\n').toStdString();
}

TEST_F(LongList, SortFilterAndTheLastRowDuringTheReadActOnTheWholeList)
{
    const struct {
        const char* what;
        std::function<void(LongListWindow&)> act;
        int rows;
        int currentId;
    } cases[] = {
        {"sort by a title",
         [](LongListWindow& w) {
             w.view.dbgrid->setOrderFields(u"ID DESC"_s);
             w.view.LSort();
             w.ds().first();
         },
         kTotal, kTotal},
        {"find box filter",
         [](LongListWindow& w) {
             w.view.ShowFindBox();
             w.view.ffb_localfiltr_edit->setText(u"n1999"_s);
             // The filter as its timer runs it, with no turn of the event loop before.
             w.view.xtimer->stop();
             QMetaObject::invokeMethod(w.view.xtimer, "timeout");
         },
         11, 1999}, // n1999, n19990 .. n19999
        {"Ctrl+End in the grid",
         [](LongListWindow& w) {
             w.view.dbgrid->setFocus();
             QTest::keyClick(w.view.dbgrid, Qt::Key_End, Qt::ControlModifier);
         },
         kTotal, kTotal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LongListWindow w;
        w.reload(kAll);
        ASSERT_TRUE(w.ds().fetching());
        c.act(w);
        EXPECT_FALSE(w.ds().fetching());
        EXPECT_EQ(w.shownRows(), c.rows);
        EXPECT_EQ(w.view.DSA->ID(1), c.currentId);
    }
}

TEST_F(LongList, ARefreshDuringTheReadShowsTheNewQuerysRowsOnly)
{
    LongListWindow w;
    w.reload(kAll);
    ASSERT_TRUE(w.ds().fetching());
    w.reload(u"select * from dlugi where id > 19990 order by id"_s);
    ASSERT_TRUE(waitForLongList([&] { return w.allRead() && !w.count().contains(u"Wczytywanie"_s); }));
    // Turns of the event loop bring nothing of the first query.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(w.shownRows(), 10);
    EXPECT_EQ(w.ds().value(0, 0).toInt(), 19991);
    EXPECT_TRUE(w.count().contains(u"<b>10</b>"_s)) << w.count().toStdString();
}
