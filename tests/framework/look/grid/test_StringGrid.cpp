/*
 * Drives a text grid with clicks, keys and pixel grabs, and compares what its own calls report
 * with what Qt's model and clipboard hold. The grid's own calls take the column first and the row
 * second, while index() and columnSpan() take the row first, so one cell appears with its numbers
 * both ways round. The fixture shows the grid before a test body runs, because clicks and grabs
 * need laid-out cells. Much of the checking turns on the split between cells written as markup and
 * cells written as plain data.
 */
#include "WholeTexts.h"
#include "look/ImageList.h"
#include "look/grid/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A shown grid of three columns and four rows, 60 pixels a column.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetDefaultRowHeight(24);
        for (int col = 0; col < 3; ++col)
            grid.SetColWidth(col, 60);
        grid.resize(400, 300);
        grid.show();
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test clicks on
        // cells that were never laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        ExpectWholeTexts(grid);
    }

    // A negative dx gives the centre of the cell; otherwise the point lies dx pixels in from the
    // left edge at half height. The result is in viewport coordinates, which is what click()
    // needs.
    QPoint cellPoint(int col, int row, int dx = -1) const
    {
        const QRect r = grid.visualRect(grid.model()->index(row, col));
        return dx < 0 ? r.center() : QPoint(r.left() + dx, r.center().y());
    }
    void click(const QPoint& at) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at); }

    StringGrid grid;
};

TEST_F(StringGridTest, ClickOnALinkGivesItsTargetAndOtherTextGivesNothing)
{
    QSignalSpy links(&grid, &StringGrid::anchorClicked);
    grid.SetMarkupCell(0, 1, u"<a href=\"typ:7\">WWWWWW</a>"_s);
    grid.SetMarkupCell(1, 1, u"<b>WWWWWW</b>"_s);
    grid.SetMarkupCell(2, 1, u"W <a href=\"far\">W</a>"_s);
    // Only the first of the three clicks lands on link text, so the one signal must carry typ:7.
    click(cellPoint(0, 1, 8));
    click(cellPoint(1, 1, 8));
    click(cellPoint(2, 1, 4)); // on the plain text before the link
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.at(0).at(0).toString(), u"typ:7"_s);
}

TEST_F(StringGridTest, ButtonsClickWithTheirCellUnlessDisabled)
{
    QSignalSpy clicks(&grid, &StringGrid::buttonClicked);
    grid.AddButton(1, 2, u"Start"_s, 30, 30, true);
    grid.AddButton(2, 2, u"Stop"_s, 30, 30, true);
    grid.SetButtonEnabled(2, 2, false);
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    grid.AddPictureButton(0, 3, picture);

    click(cellPoint(1, 2, 3)); // a filling button reaches the cell's edge
    click(cellPoint(2, 2));
    click(cellPoint(0, 3));
    click(cellPoint(0, 3, 2)); // beside the centred picture
    // Four clicks give two signals. The disabled button stays silent, and so does the point 2
    // pixels in, since an 8-pixel picture centred in a 60-pixel column starts about 26 pixels from
    // the edge.
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(0), (QList<QVariant>{1, 2}));
    EXPECT_EQ(clicks.at(1), (QList<QVariant>{0, 3}));
}

TEST_F(StringGridTest, ClipboardGetsTheTextsWithoutTags)
{
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetMarkupCell(0, 0, u"<b>Nazwa</b>"_s);
    grid.SetMarkupCell(1, 0, u"<font color=clRed>A&amp;B</font>"_s);
    grid.SetMarkupCell(1, 1, u"x<br>y"_s);
    grid.SetCell(0, 1, u"<i>z</i>"_s); // data: as typed
    grid.CopyToClipboard();
    // Tabs part the cells and line feeds the rows. The br tag in the last cell becomes a line feed
    // too, so two rows give three lines of text.
    EXPECT_EQ(QApplication::clipboard()->text(), u"Nazwa\tA&B\n<i>z</i>\tx\ny"_s);
    grid.CopyCellToClipboard(1, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), u"A&B"_s);

    // Ctrl+C copies the current cell when the shortcuts are on.
    grid.SetClipboardShortcuts(true);
    // The click makes this cell current. The clipboard still holds A&B from the step before, so
    // Nazwa can come only from the key press.
    click(cellPoint(0, 0));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"Nazwa"_s);
}

TEST_F(StringGridTest, MergedRowSpansTheColumnsAndClearingUndoesEverything)
{
    grid.SetCell(1, 2, u"Razem"_s);
    // From column 1 of a three-column grid only two columns are left, so the 10 asked for becomes
    // 2.
    grid.MergeCells(1, 2, 10); // cut to the grid
    grid.SetRowHeight(2, 2);
    grid.SetRowColor(1, 0x808080);
    grid.SetCellColor(0, 1, 0x0000FF);
    EXPECT_EQ(grid.CellSpan(1, 2), QSize(2, 1));
    EXPECT_EQ(grid.columnSpan(2, 1), 2);
    EXPECT_TRUE(grid.PrintHtml().contains(u"colspan=\"2\""_s));
    // The grid's colours keep red in the lowest byte, so 0x0000FF is red. The cell's own colour
    // wins over the grey of its row, which the neighbouring cell still shows.
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(128, 128, 128));

    // Merging, texts, heights and colours go, but the row count stays, and the row height falls
    // back to the default of 24 from SetUp.
    grid.ClearAll();
    EXPECT_EQ(grid.CellSpan(1, 2), QSize(1, 1));
    EXPECT_EQ(grid.columnSpan(2, 1), 1);
    EXPECT_EQ(grid.RowHeight(2), 24);
    EXPECT_EQ(grid.Cell(1, 2), QString());
    EXPECT_EQ(grid.RowColor(1), clNone);
    EXPECT_EQ(grid.CellColor(0, 1), clNone);
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST_F(StringGridTest, BandsAlternateBelowTheFixedRowsAndRowColoursWin)
{
    grid.SetFixedRows(1);
    grid.SetBanding(true, 0xFDF7F4);
    grid.SetRowColor(3, 0x00FF00);
    const auto back = [this](int row) {
        return grid.model()->index(row, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_NE(back(0), QColor(0xF4, 0xF7, 0xFD)); // the header
    // Banding counts from below the fixed row: row 1 is tinted, row 2 plain, and row 3, due for
    // the tint again, shows its own green. The tint 0xFDF7F4 reads as blue, green, red, hence the
    // turned-round bytes here.
    EXPECT_EQ(back(1), QColor(0xF4, 0xF7, 0xFD));
    EXPECT_EQ(back(2), QColor(Qt::white));
    EXPECT_EQ(back(3), QColor(0, 255, 0));
}

TEST_F(StringGridTest, AutoSizeMeasuresTheTextNotItsTags)
{
    grid.SetMarkupCell(1, 0, u"<font color=clRed><b>ab</b></font>"_s);
    grid.SetCell(1, 1, u"abcdefgh"_s);
    grid.AutoSizeColumn(1, 15);
    const int wide = grid.ColWidth(1);
    grid.SetCell(1, 1, u"a"_s);
    grid.AutoSizeColumn(1, 15);
    // The eight letters set the first width; once they shrink to one, the visible ab decides. The
    // second check measures the markup source with its tags, which is far wider than those two
    // letters.
    EXPECT_LT(grid.ColWidth(1), wide);
    EXPECT_LT(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance(grid.Cell(1, 0)));
}

// A cell shows data as typed, on screen, on paper and in its width; only a
// cell set as the program's markup renders tags and entities.
TEST_F(StringGridTest, ACellShowsItsTextAsTypedUnlessSetAsMarkup)
{
    // Tags, a bare ampersand and a written-out entity together, so that rendering the text or
    // escaping it once too often would change it.
    const QString typed = u"<b>x</b> & <i>y</i> &amp;"_s;
    grid.SetCell(0, 1, typed);
    grid.SetMarkupCell(1, 1, u"<b>x</b>"_s);
    grid.SetPrintTitle(typed);
    EXPECT_EQ(grid.Cell(0, 1), typed);
    EXPECT_FALSE(grid.IsMarkupCell(0, 1));
    EXPECT_EQ(grid.CellPlainText(0, 1), typed);
    EXPECT_EQ(grid.CellPlainText(1, 1), u"x"_s);
    QTextDocument printed;
    printed.setHtml(grid.PrintHtml());
    // The HTML may hold non-breaking spaces where the text had plain ones, so they are levelled
    // before counting. The text is due twice, from the cell and from the print title.
    const QString paper = printed.toPlainText().replace(QChar::Nbsp, u' ');
    EXPECT_EQ(paper.count(typed), 2) << paper.toStdString();
    grid.AutoSizeColumn(0);
    EXPECT_GE(grid.ColWidth(0), grid.fontMetrics().horizontalAdvance(typed));
    grid.SetCell(1, 1, u"<b>x</b>"_s); // a plain write ends the markup
    EXPECT_EQ(grid.CellPlainText(1, 1), u"<b>x</b>"_s);
}

TEST_F(StringGridTest, ImagesOfTheGivenListShowInTheCells)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    ImageList images;
    images.add(QIcon(red));
    grid.SetMarkupCell(1, 1, u"<IMG src=\"idx:0\">"_s);
    const auto redPixels = [this] {
        const QImage shot = grid.viewport()->grab(grid.visualRect(grid.model()->index(1, 1))).toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    // Without a list idx:0 finds no picture and nothing is red. With it at least 128 of the
    // picture's 256 pixels must show.
    EXPECT_EQ(redPixels(), 0);
    grid.SetImages(&images);
    EXPECT_GE(redPixels(), 16 * 16 / 2);
}

} // namespace

// Three rows come into being in one call. If they shared their storage, a text written to row 0 or
// 2 would turn up in row 1, and the colour of row 1 in row 0.
TEST(StringGridRows, RowsAddedTogetherKeepTheirOwnCells)
{
    StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(0);
    grid.SetRowCount(3);
    grid.SetCell(1, 0, u"a"_s);
    grid.SetCell(1, 2, u"c"_s);
    grid.SetCellColor(2, 1, TColor(0x0000FF));
    EXPECT_EQ(grid.Cell(1, 0), u"a"_s);
    EXPECT_EQ(grid.Cell(1, 1), QString());
    EXPECT_EQ(grid.Cell(1, 2), u"c"_s);
    EXPECT_EQ(grid.CellColor(2, 1), TColor(0x0000FF));
    EXPECT_NE(grid.CellColor(2, 0), TColor(0x0000FF));
}

TEST_F(StringGridTest, FixedRowsStayInSightWhileTheOthersScrollEitherWay)
{
    // Twelve columns of 60 pixels make 720 in a 400-pixel grid, and 40 rows are far more than 300
    // pixels hold, so both scroll bars have a way to go.
    grid.SetColCount(12);
    grid.SetRowCount(40);
    for (int col = 0; col < 12; ++col)
        grid.SetColWidth(col, 60);
    grid.SetFixedRows(1);
    grid.SetRowHeight(0, 30);
    grid.SetCell(0, 0, u"<b>Nagłówek</b>"_s);
    grid.SetCell(0, 20, u"Wiersz 20"_s);
    const QColor header = grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    // The point 100, 5 lies in the second column, away from the text of the first, and within the
    // 30-pixel header row.
    const auto topLeft = [this] { return grid.viewport()->grab().toImage().pixelColor(100, 5); };
    ASSERT_EQ(topLeft(), header);

    grid.verticalScrollBar()->setValue(15);
    QCoreApplication::processEvents();
    EXPECT_EQ(topLeft(), header) << "the header row covers the rows scrolled under it";
    // Sideways the header goes along with its columns.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QImage shifted = grid.viewport()->grab().toImage();
    // Asked only after the sideways scroll, because the position is relative to the viewport; 30
    // pixels further is the middle of the column.
    const int lastCol = grid.columnViewportPosition(11);
    EXPECT_EQ(shifted.pixelColor(lastCol + 30, 5), header);

    // Back at the top the grid shows its header row itself and clicks reach it.
    grid.verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    grid.horizontalScrollBar()->setValue(0);
    QSignalSpy clicked(&grid, &QAbstractItemView::clicked);
    // Both bars must be back at zero here, as cellPoint() takes the cell's place from the current
    // scroll position.
    click(cellPoint(0, 0));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.front().front().toModelIndex().row(), 0);
}
