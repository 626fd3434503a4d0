/*
 * Puts a data-bound grid over a temporary database and checks what the user sees against what the
 * data set reports. Rows go from the table through the data set into the grid's model, and the
 * current row is passed both ways between grid and data set. Column kinds, looks, in-memory
 * sorting and painting are laid over those rows. The fixture opens the data set but leaves the
 * window hidden, so tests that click, drag, scroll or grab call show() before they do so, while
 * the others read the model and the column settings alone.
 */
#include "FbDataSet.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "ModelChecker.h"
#include "MouseGesture.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "look/ImageList.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridDelegate.h"
#include "look/grid/XDBGridModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The rows are picked for their edge cases. Row 2 holds the zero date 1899-12-30 and midnight, row
// 3 has nulls for its dates, row 4 has nulls for done and kind, and its state 9 is missing from
// the list of texts used below.
const QString kItems = uR"(
create table grid_items (id integer not null primary key, name varchar(40), done smallint, kind integer,
  state integer, d date, ts timestamp, tm time);
insert into grid_items values (1, 'Łódź', 1, 0, 1, '2024-05-01', '2024-05-01 10:00:00', '10:00:00');
insert into grid_items values (2, 'Zakopane', 0, 2, 3, '1899-12-30', '1899-12-30 00:00:00', '00:00:00');
insert into grid_items values (3, 'Żyrardów', 1, 1, 2, null, null, null);
insert into grid_items values (4, 'Ala', null, null, 9, '2000-01-01', '2000-01-01 00:00:00', '00:00:01');
)"_s;

// The order matters to the folding test: DONE and KIND must follow NAME, and TM must follow TS,
// since a group takes in the columns after it.
const QStringList kFields = {u"ID"_s, u"NAME"_s, u"DONE"_s, u"KIND"_s, u"STATE"_s, u"D"_s, u"TS"_s, u"TM"_s};

QIcon filledIcon(Qt::GlobalColor colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

// A window with the grid over the items, in the id order, one column per
// field, and an edit box to take the focus away from the grid.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table has to exist before the transaction starts and the select is opened on it.
        fb::RunScript(t.db(), kItems);
        tra.start();
        // The program's display formats: numbers with two decimals.
        ds.setDisplayFormats({u"yyyy-MM-dd  hh:mm:ss"_s, u"yyyy-MM-dd"_s, u"hh:mm:ss"_s, u"#,##0.00"_s});
        ds.setSelectSql(u"select * from grid_items order by id"_s);
        ds.open();
        icons.add(filledIcon(Qt::red));
        icons.add(filledIcon(Qt::green));
        icons.add(filledIcon(Qt::blue));

        auto* layout = new QVBoxLayout(&window);
        grid = new TKXDBGrid(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(edit);
        for (const QString& field : kFields)
            grid->addColumn(field, field.toLower());
        grid->setDataSet(&ds);
        window.resize(700, 300);
    }

    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ExpectWholeTexts(window);
    }
    QString text(int row, const QString& field) const
    {
        return grid->model()->index(row, grid->findColumn(field)).data().toString();
    }
    QVariant data(int row, const QString& field, int role) const
    {
        return grid->model()->index(row, grid->findColumn(field)).data(role);
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << text(row, u"NAME"_s);
        return shown;
    }
    QHeaderView* titles() const { return grid->horizontalHeader(); }
    // In coordinates of the header's viewport, the widget that gets the click, so a scrolled
    // header still gives the right point.
    QPoint titleCentre(const QString& field) const
    {
        const int section = grid->findColumn(field);
        return {titles()->sectionViewportPosition(section) + titles()->sectionSize(section) / 2,
                titles()->height() / 2};
    }
    void clickTitle(const QString& field) const
    {
        QTest::mouseClick(titles()->viewport(), Qt::LeftButton, {}, titleCentre(field));
    }

    // The order of these members counts. The transaction and the data set hold addresses of
    // members above them, and destruction runs backwards, so the window goes first and deletes its
    // children, the grid and the edit box, while the data set and the icons still exist.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
    ImageList icons;
    QWidget window;
    TKXDBGrid* grid = nullptr;
    QLineEdit* edit = nullptr;
};

} // namespace

TEST_F(GridTest, ColumnKindsShowCheckBoxesPicturesListTextsAndHyphensForZeroDates)
{
    // Made before the first column change and read at the end, so that the reopen and the close
    // are covered as well.
    ModelChecker checker(grid->model());
    // The field is given in lower case and read back as DONE below, so columns are found whatever
    // the case of the name.
    grid->Column_As_CheckBox(u"done"_s, u"Wyk."_s, 30, true, Qt::white);
    grid->Column_as_ico(u"KIND"_s, u"Rodzaj"_s, &icons, 24);
    grid->Column_as_list(u"STATE"_s, u"Stan"_s, u"1,2,3"_s, u"Nowy,W toku,Zamknięty"_s, 80);
    grid->Column_as_DT(u"D"_s, u"Data"_s, u"1899-12-30"_s, 80);
    grid->Column_as_DT(u"TS"_s, u"Czas"_s, u"1899-12-30  00:00:00"_s, 120);
    grid->Column_as_DT(u"TM"_s, u"Godz."_s, u"00:00:00"_s, 60);
    grid->Column_As_string(u"NOSUCH"_s, u"nic"_s, 10, 0, 0); // no column of that field: nothing
    ASSERT_EQ(grid->columnCount(), kFields.size());

    // Rows count from zero, so row 1 is the item with id 2. Its zero date, time stamp and time
    // equal the texts handed to Column_as_DT and turn into hyphens, while the null date in row 2
    // stays empty. DONE and KIND give no text, as a check box and a picture stand in its place.
    const struct {
        int row;
        QString field;
        QString text;
    } texts[] = {
        {0, u"STATE"_s, u"Nowy"_s},
        {1, u"STATE"_s, u"Zamknięty"_s},
        {2, u"STATE"_s, u"W toku"_s},
        {3, u"STATE"_s, u"9"_s}, // not on the list: the plain text
        {0, u"D"_s, u"2024-05-01"_s},
        {1, u"D"_s, u"--------"_s},
        {2, u"D"_s, QString()},
        {1, u"TS"_s, u"--------"_s},
        {3, u"TS"_s, u"2000-01-01  00:00:00"_s},
        {1, u"TM"_s, u"--------"_s},
        {3, u"TM"_s, u"00:00:01"_s},
        {0, u"DONE"_s, QString()},
        {0, u"KIND"_s, QString()},
    };
    for (const auto& c : texts)
        EXPECT_EQ(text(c.row, c.field), c.text) << c.row << ' ' << qPrintable(c.field);

    // The stored values are 1, 0, 1 and null; null counts as unchecked.
    const Qt::CheckState ticks[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(data(row, u"DONE"_s, Qt::CheckStateRole), QVariant(ticks[row])) << row;
    EXPECT_EQ(data(0, u"DONE"_s, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    const TXColumn& done = grid->column(grid->findColumn(u"DONE"_s));
    EXPECT_TRUE(done.ReadOnly);
    EXPECT_EQ(done.CheckBoxKind, TXColumn::cbBox);
    EXPECT_EQ(done.CheckBoxValues, u"1;0"_s);
    // The single width of 30 becomes base, current, least and greatest width alike, which leaves
    // the column no room for resizing.
    EXPECT_EQ((std::vector<int>{done.WidthBase, done.Width, done.WidthMin, done.WidthMax}),
              (std::vector<int>{30, 30, 30, 30}));

    // The stored kind is the index into the icon list. Copies of a QIcon share their cache key, so
    // equal keys prove it is the list's own icon and not a lookalike.
    const int kinds[] = {0, 2, 1};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(data(row, u"KIND"_s, Qt::DecorationRole).value<QIcon>().cacheKey(),
                  icons.icon(kinds[row]).cacheKey())
            << row;
    EXPECT_FALSE(data(3, u"KIND"_s, Qt::DecorationRole).isValid()); // null: no picture
    EXPECT_EQ(data(0, u"STATE"_s, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid->model()->headerData(grid->findColumn(u"STATE"_s), Qt::Horizontal).toString(), u"Stan"_s);

    // A date column given less room than its date still shows it whole, and
    // a date-time column holds its date, its time going under it.
    grid->Column_as_DT(u"D"_s, u"Data"_s, u"1899-12-30"_s, 20);
    grid->Column_as_DT(u"TS"_s, u"Czas"_s, u"1899-12-30  00:00:00"_s, 20);
    // Both columns asked for 20 pixels. The lower bound shows that the date fits, and the upper
    // bound, 30 pixels more, that TS was not widened for its time as well.
    const int dateWidth = grid->fontMetrics().horizontalAdvance(u"2024-05-01"_s);
    for (const QString& field : {u"D"_s, u"TS"_s}) {
        const TXColumn& c = grid->column(grid->findColumn(field));
        EXPECT_GT(c.Width, dateWidth) << qPrintable(field);
        EXPECT_LT(c.Width, dateWidth + 30) << qPrintable(field);
    }

    // The set-up survives a reopen, and the model stays sound through it.
    ds.open();
    EXPECT_EQ(text(1, u"D"_s), u"--------"_s);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(grid->findColumn(u"STATE"_s)), 80);
    ds.close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(checker.reports().isEmpty()) << qPrintable(checker.reports().join(u'\n'));
}

TEST_F(GridTest, TitleBorderDragsKeepWithinTheColumnsLimits)
{
    show();
    grid->Column_As_string(u"NAME"_s, u"Nazwa"_s, 100, 40, 150);
    grid->Column_As_string(u"ID"_s, u"Id"_s, 60, 0, 0);
    // Limits given as 0 are stored as -1 and hold nothing back: the drags below take this column
    // down to 10 and up to 300.
    const TXColumn& free = grid->column(grid->findColumn(u"ID"_s));
    EXPECT_EQ(free.WidthMin, -1);
    EXPECT_EQ(free.WidthMax, -1);

    // Grips the title one pixel inside its right border and returns the width after the drag. The
    // border is worked out anew on each call, because the drag before has moved it.
    const auto drag = [&](const QString& field, int by) {
        const int section = grid->findColumn(field);
        const QPoint border(titles()->sectionViewportPosition(section) + titles()->sectionSize(section) - 1,
                            titles()->height() / 2);
        DragWithMouse(titles()->viewport(), border, QPoint(by, 0));
        return titles()->sectionSize(section);
    };
    const int name = grid->findColumn(u"NAME"_s);
    // 100 less 90 would be 10, so the minimum of 40 stops it. From there 200 more would be 240,
    // which is cut to 150, and 30 less then gives 120.
    EXPECT_EQ(drag(u"NAME"_s, -90), 40);
    EXPECT_EQ(grid->column(name).Width, 40);
    EXPECT_EQ(drag(u"NAME"_s, 200), 150);
    EXPECT_EQ(grid->column(name).Width, 150);
    EXPECT_EQ(drag(u"NAME"_s, -30), 120); // within the limits the drag stands

    EXPECT_EQ(drag(u"ID"_s, -50), 10);
    EXPECT_EQ(drag(u"ID"_s, 290), 300);

    // The same drag of -100 leaves 300 with resizing off and gives 200 once it is on again, so the
    // option alone makes the difference.
    grid->ColumnResizeDisable();
    EXPECT_FALSE(grid->Options().testFlag(TKXDBGrid::dgColumnResize));
    EXPECT_EQ(drag(u"ID"_s, -100), 300);
    grid->ColumnResizeEnable();
    EXPECT_EQ(drag(u"ID"_s, -100), 200);
}

TEST_F(GridTest, OrderStringOfTheOrderText)
{
    // The blank inside upper(NAME ) is part of the expected text: what stands before DESC is
    // wrapped together with its trailing space.
    const struct {
        QString order;
        QString sql;
    } cases[] = {
        {u"NAME DESC"_s, u"order by upper(NAME ) DESC"_s},
        {u"NAME"_s, u"order by upper(NAME)"_s},
    };
    for (const auto& c : cases) {
        grid->setOrderFields(c.order);
        EXPECT_EQ(grid->GetOrderString(), c.sql) << qPrintable(c.order);
    }
}

TEST_F(GridTest, FoldingColumnGroupsTwiceRestoresThem)
{
    // ExpandCols counts the columns to the right that fold with this one: 2 on NAME takes in DONE
    // and KIND, 1 on TS takes in TM.
    grid->changeColumn(u"NAME"_s, [](TXColumn& c) { c.ExpandCols = 2; });
    grid->changeColumn(u"TS"_s, [](TXColumn& c) {
        c.ExpandCols = 1;
        c.Expanded = false; // starts folded
    });
    grid->Column_Visible(u"KIND"_s, false);
    const auto hidden = [&] {
        QStringList fields;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->isColumnHidden(c)) fields << grid->column(c).FieldName;
        return fields;
    };
    // KIND is hidden by its own setting, TM because its group starts folded.
    EXPECT_EQ(hidden(), (QStringList{u"KIND"_s, u"TM"_s}));
    grid->ColumnCUNCollaps();
    // Each group flips for itself: NAME folds and hides DONE, while TS unfolds and shows TM again.
    // KIND is now hidden on two counts.
    EXPECT_EQ(hidden(), (QStringList{u"DONE"_s, u"KIND"_s}));
    grid->ColumnCUNCollaps();
    // Unfolding NAME brings back DONE but not KIND, whose own visibility is kept apart from the
    // folding until Column_Visible() changes it.
    EXPECT_EQ(hidden(), (QStringList{u"KIND"_s, u"TM"_s}));
    grid->Column_Visible(u"KIND"_s, true);
    EXPECT_EQ(hidden(), (QStringList{u"TM"_s}));
}

TEST_F(GridTest, LooksSetTheirOptionsAndLookTwoKeepsTheOthers)
{
    using G = TKXDBGrid;
    // A starting set that differs from the looks in both directions. Look 2 only takes away
    // editing, indicator, title buttons and marker toggling, looks 1 and 3 also add row lines, and
    // 0 and 4 are no looks and leave the set as it was.
    const G::TXDBGridOptions before = G::dgTitles | G::dgColLines | G::dgTabs | G::dgRowSelect |
                                      G::dgEditing | G::dgIndicator | G::dgTitleButtons |
                                      G::dgMarkerAutoToggle;
    const struct {
        int styl;
        G::TXDBGridOptions options;
    } cases[] = {
        {1, G::dgTitles | G::dgColLines | G::dgRowLines | G::dgTabs | G::dgRowSelect | G::dgRowScroll},
        {2, G::dgTitles | G::dgColLines | G::dgTabs | G::dgRowSelect},
        {3, G::dgColLines | G::dgRowLines | G::dgRowSelect},
        {0, before},
        {4, before},
    };
    for (const auto& c : cases) {
        // A new grid for each case, so that no look builds on the one before. Column A has no
        // title colour of its own, column B has one that must survive.
        TKXDBGrid g;
        g.addColumn(u"A"_s, u"a"_s);
        g.addColumn(u"B"_s, u"b"_s);
        g.changeColumn(u"B"_s, [](TXColumn& col) { col.Title.Color = Qt::yellow; });
        g.setOptions(before);
        // The second argument decides about the cell painter apart from the look, so with false
        // none is set whichever number is given.
        g.SetStyl(c.styl, false);
        EXPECT_EQ(g.Options(), c.options) << c.styl;
        EXPECT_FALSE(g.onDrawColumnCell()) << c.styl;
        // Only the list look recolours the titles, and only those in the button face.
        EXPECT_EQ(g.column(0).Title.Color, c.styl == 1 ? QColor(223, 224, 206) : QColor()) << c.styl;
        EXPECT_EQ(g.column(1).Title.Color, QColor(Qt::yellow)) << c.styl;
        EXPECT_EQ(g.horizontalHeader()->isHidden(), !c.options.testFlag(G::dgTitles)) << c.styl;
        EXPECT_EQ(g.selectionBehavior() == QAbstractItemView::SelectRows, c.options.testFlag(G::dgRowSelect));
        if (c.styl == 2) {
            EXPECT_EQ(g.frameShape(), QFrame::NoFrame);
            EXPECT_EQ(g.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        // Looks 1 to 3 turn the wheel by three rows; without a look it stays at one.
        EXPECT_EQ(g.gridStyle().WheelScrollRows, c.styl >= 1 && c.styl <= 3 ? 3 : 1) << c.styl;
    }
    TKXDBGrid painted;
    painted.SetStyl(7, true); // no look, but the painter
    EXPECT_TRUE(painted.onDrawColumnCell());
}

TEST_F(GridTest, OrderTitlesSortTheRowsInMemoryOthersDoNot)
{
    show();
    ModelChecker checker(grid->model());
    grid->SetStyl(1, false);
    // This has to follow SetStyl(1), whose option set lacks the title buttons and the marker
    // toggling that UseOrders() switches on.
    grid->UseOrders({u"name"_s});
    EXPECT_TRUE(grid->Options().testFlag(TKXDBGrid::dgTitleButtons));
    EXPECT_TRUE(grid->Options().testFlag(TKXDBGrid::dgMarkerAutoToggle));
    QSignalSpy orders(grid, &TKXDBGrid::orderChanged);
    QSignalSpy titlesClicked(grid, &TKXDBGrid::titleClicked);
    // Puts the current record away from the first row, so the sort has a record to carry along.
    ASSERT_TRUE(ds.locate(u"NAME"_s, u"Zakopane"_s));

    clickTitle(u"NAME"_s);
    // Polish order: Ł sorts between L and Z. By plain character codes Łódź would come after
    // Zakopane.
    EXPECT_EQ(names(), (QStringList{u"Ala"_s, u"Łódź"_s, u"Zakopane"_s, u"Żyrardów"_s}));
    EXPECT_EQ(grid->OrderFields(), u"NAME"_s);
    EXPECT_EQ(grid->GetOrderString(), u"order by upper(NAME)"_s);
    EXPECT_EQ(titles()->sortIndicatorSection(), grid->findColumn(u"NAME"_s));
    // The current record stays current, and the grid shows it.
    EXPECT_EQ(ds.field(u"NAME"_s).asString(), u"Zakopane"_s);
    EXPECT_EQ(grid->currentIndex().row(), ds.recNo());

    clickTitle(u"NAME"_s);
    EXPECT_EQ(names(), (QStringList{u"Żyrardów"_s, u"Zakopane"_s, u"Łódź"_s, u"Ala"_s}));
    EXPECT_EQ(grid->OrderFields(), u"NAME DESC"_s);
    EXPECT_EQ(titles()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(orders.count(), 2);

    // Neither field was given to UseOrders(), so rows, order text and sort arrow stay as they are
    // and orderChanged is not sent. These clicks raise titleClicked instead, and only these, hence
    // the count of 2 after four clicks.
    clickTitle(u"ID"_s);
    clickTitle(u"STATE"_s);
    EXPECT_EQ(names(), (QStringList{u"Żyrardów"_s, u"Zakopane"_s, u"Łódź"_s, u"Ala"_s}));
    EXPECT_EQ(grid->OrderFields(), u"NAME DESC"_s);
    EXPECT_EQ(titles()->sortIndicatorSection(), grid->findColumn(u"NAME"_s));
    EXPECT_EQ(orders.count(), 2);
    EXPECT_EQ(titlesClicked.count(), 2);

    // Turns descending back to ascending, which shows that the two clicks in between left the
    // state of the order alone.
    clickTitle(u"NAME"_s);
    EXPECT_EQ(grid->OrderFields(), u"NAME"_s);
    EXPECT_EQ(names().front(), u"Ala"_s);
    EXPECT_TRUE(checker.reports().isEmpty()) << qPrintable(checker.reports().join(u'\n'));
}

TEST_F(GridTest, GridAndDataSetShareTheCurrentRow)
{
    show();
    grid->SetStyl(1, false);
    // First from the data set to the grid, then back by a click. recNo() counts from zero like the
    // model's rows, so id 3 is row 2.
    ASSERT_TRUE(ds.locate(u"ID"_s, 3));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));

    const QRect cell = grid->visualRect(grid->model()->index(1, grid->findColumn(u"NAME"_s)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.field(u"ID"_s).asInteger(), 2);
}

TEST_F(GridTest, SelectedRowIsWhiteOnBlueWithFocusAndBlackOnLightBlueWithout)
{
    // Wide enough that no name, in any font, reaches where the ground is read.
    grid->Column_As_string(u"NAME"_s, u"Nazwa"_s, 200, 0, 0);
    show();
    grid->SetStyl(1, true);
    ds.setRecNo(1);
    // A widget gets the keyboard focus only in an active window, and the colours checked below
    // depend on that focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const int name = grid->findColumn(u"NAME"_s);
    const auto background = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, name));
        // Right of the text, clear of the lines.
        return grid->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
    };
    // The colours the cell painter chose for a cell.
    const auto painted = [&](int row) {
        // The delegate is asked directly, as a font colour is hard to read from smoothed letters
        // in a grab. The option must carry the rectangle, palette and selected state that the view
        // would pass when painting. The cast needs the grid's delegate to be an XDBGridDelegate.
        QStyleOptionViewItem option;
        option.rect = grid->visualRect(grid->model()->index(row, name));
        option.palette = grid->palette();
        if (grid->selectionModel()->isRowSelected(row, QModelIndex())) option.state |= QStyle::State_Selected;
        const auto* delegate = static_cast<XDBGridDelegate*>(grid->itemDelegate());
        return delegate->cell(option, grid->model()->index(row, name));
    };

    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    EXPECT_EQ(background(1), QColor(0, 0, 255));
    EXPECT_EQ(painted(1).FontColor, QColor(Qt::white));
    EXPECT_EQ(background(0), QColor(Qt::white));

    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    EXPECT_EQ(background(1), QColor(204, 204, 255));
    EXPECT_EQ(painted(1).FontColor, QColor(Qt::black));
    EXPECT_EQ(painted(0).BrushColor, grid->palette().color(QPalette::Inactive, QPalette::Base));

    // Without the painter the style's selection colours show.
    grid->setOnDrawColumnCell(nullptr);
    // The edit box still has the focus, hence the colours of the inactive group.
    EXPECT_EQ(background(1), grid->palette().color(QPalette::Inactive, QPalette::Highlight));
}

TEST_F(GridTest, StretchingSharesTheWidthAndGivesTheColumnsTheirWidthsBack)
{
    show();
    grid->Column_As_string(u"NAME"_s, u"Nazwa"_s, 100, 0, 0);
    const int name = grid->findColumn(u"NAME"_s);
    const auto shownWidth = [&] {
        int all = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) all += titles()->sectionSize(c);
        return all;
    };
    grid->setStretch(true);
    EXPECT_TRUE(grid->stretch());
    // A difference of one pixel is allowed, since the width may not divide evenly among the
    // columns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(shownWidth() - grid->viewport()->width()) <= 1; }));
    // Stretching changes only the header's sections. The column keeps its 100, and that is the
    // width setStretch(false) puts back.
    EXPECT_EQ(grid->column(name).Width, 100);
    grid->setStretch(false);
    EXPECT_EQ(titles()->sectionSize(name), 100);
}

TEST_F(GridTest, PositionCountsFromTheTopRowShownAndIsZeroForARowScrolledAway)
{
    grid->SetStyl(1, false);
    show();
    EXPECT_EQ(grid->Position(), 1);
    // Records count from zero but Position() from one, so record 2 in an unscrolled grid is at 3.
    ds.setRecNo(2);
    EXPECT_EQ(grid->Position(), 3);

    // Fewer than three rows must fit, so that going to the last record has to scroll the grid.
    window.resize(700, 110);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->viewport()->height() < 3 * grid->rowHeight(0); }));
    ds.setRecNo(3);
    ASSERT_GT(grid->rowAt(0), 0);
    // Record 3 is the fourth row. With row 2 at the top, for example, the position is 4 - 2 = 2.
    EXPECT_EQ(grid->Position(), 4 - grid->rowAt(0));
    // Moving the bar does not move the current record, which now lies below the visible rows and
    // so has no position.
    grid->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid->Position(), 0);
}

TEST_F(GridTest, RowsOfTwoLinesWrapATextTheColumnIsTooNarrowFor)
{
    TKXDBGrid::TXDBGridStyle style = grid->gridStyle();
    style.DataRowLines = 2;
    grid->setGridStyle(style);
    const int ts = grid->findColumn(u"TS"_s);
    // Twelve pixels over the date's width is enough for the date but not for date and time, which
    // forces the wrap.
    grid->setColumnWidth(ts, grid->fontMetrics().horizontalAdvance(u"2024-05-01"_s) + 12);
    show();

    // Dark pixels in the top and bottom quarters of the first row's time cell:
    // the date on the first line, the time on the second.
    const QRect cell = grid->visualRect(grid->model()->index(0, ts));
    const QImage image = grid->viewport()->grab().toImage();
    const auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
                if (image.pixelColor(x, y).lightness() < 128) return true;
        return false;
    };
    // One line centred in a cell two lines high would leave the outer quarters empty, so dark
    // pixels in both mean that two lines were drawn. The offsets of one pixel keep the cell's
    // edges out of the scan.
    const int quarter = cell.height() / 4;
    EXPECT_TRUE(inked(cell.top() + 1, cell.top() + quarter));
    EXPECT_TRUE(inked(cell.bottom() - quarter, cell.bottom() - 1));
}
