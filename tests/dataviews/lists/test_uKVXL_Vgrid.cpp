/*
 * Checks how vgridt turns a run of calls into the rows of a name and value grid, and how sg_tools
 * writes and reads cells of a StringGrid. A fixture shows one grid and hands it to vgridt through
 * VGridSet. A fill then runs from SVBegin through the Add calls to SVEnd, and the tests read
 * texts, colours and sizes back from the grid. The sg_tools tests need no fill and use a grid of
 * their own that is never shown.
 */
#include "Colours.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "lists/uKVXL_Vgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A side grid as the list views make it, shown.
class SideGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        vgridt.VGridSet(&grid, u"Szczegóły"_s);
        vgridt.baseColor = clWhite;
        grid.resize(400, 600);
        grid.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no click or width is
        // tried on a grid that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        ExpectWholeTexts(grid);
    }
    // vgridt is no member of the fixture, so a colour set in one test would otherwise tint the
    // rows of the next.
    void TearDown() override { vgridt.baseColor = clWhite; }

    StringGrid grid;
};

TEST_F(SideGrid, AFillWithoutRowsEndsEmptyAndPaintsAgain)
{
    vgridt.SVBegin(&grid, 80, 120);
    vgridt.Add(u"a"_s, u"b"_s);
    vgridt.SVBegin(&grid, 80, 120); // the unfinished fill is dropped
    vgridt.SVEnd();
    EXPECT_EQ(grid.RowCount(), 0);
    // One SVEnd has to answer for two SVBegin calls here; if painting stayed off, the grid would
    // look frozen.
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST_F(SideGrid, RowsTakeTheirTextsColoursAndHeights)
{
    // The expected names are built from this phrase, and an empty one would make a lost name look
    // right.
    const QString phrase = slang(148);
    ASSERT_FALSE(phrase.isEmpty());

    vgridt.SVBegin(&grid, 80, 120);
    vgridt.baseColor = Red;
    vgridt.Add(u"Nazwa^L148"_s, u"Pompa"_s, true);
    // The text for false comes before the text for true, the reverse of SetCellBool below.
    vgridt.AddBool(true, u"Aktywny^L148"_s, u"nie"_s, u"tak"_s);
    vgridt.AddHtml(u"Stan^L148"_s, u"5"_s, u"<i>$$$</i> / $$$"_s);
    vgridt.AddNLink(u"Typ^L148"_s, QString(), u"typ:1"_s);
    vgridt.AddNLink(u"Dział"_s, u"Produkcja"_s, u"dzial:4"_s);
    vgridt.AddSeparator();
    vgridt.Add(u"Kod"_s, u"K1"_s);
    vgridt.SVEnd();

    ASSERT_EQ(grid.RowCount(), 7);
    // Add and AddBool replace the whole "Nazwa^L148" with the phrase, while AddHtml and AddNLink
    // leave such a name as it is. A name becomes a link only when its row has a value, so "Typ"
    // stays plain although it was given "typ:1".
    const QStringList names = {
        phrase,    phrase,  u"Stan^L148"_s, u"Typ^L148"_s, u"<a href=\"dzial:4\">Dział</a>"_s,
        QString(), u"Kod"_s};
    const QStringList values = {u"<b>Pompa</b>"_s, u"tak"_s, u"<i>5</i> / 5"_s, QString(), u"Produkcja"_s,
                                QString(),         u"K1"_s};
    for (int row = 0; row < 7; ++row) {
        // Cell takes the column first and then the row, unlike index(row, column) of the Qt model
        // used further down.
        EXPECT_EQ(grid.Cell(0, row), names[row]) << row;
        EXPECT_EQ(grid.Cell(1, row), values[row]) << row;
    }
    EXPECT_EQ(grid.RowColor(0), Red);
    // Row 1 is white although Red was set before it and no separator had come yet: the base colour
    // does not reach every row of a fill.
    EXPECT_EQ(grid.RowColor(1), clWhite);
    EXPECT_EQ(grid.RowColor(5), Grey);
    EXPECT_EQ(grid.RowHeight(5), 2);
    EXPECT_EQ(grid.RowColor(6), clWhite); // the separator ended the caller's colour
    EXPECT_EQ(vgridt.baseColor, clWhite);
    EXPECT_EQ(grid.RowHeight(6), 18);
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST_F(SideGrid, TheValueColumnFitsItsTextsButNotBelowTheSecondWidth)
{
    vgridt.SVBegin(&grid, 90, 40);
    vgridt.Add(u"a"_s, u"x"_s, true);
    vgridt.SVEnd();
    EXPECT_EQ(grid.ColWidth(0), 90);
    // The second width is a lower limit: a bold "x" needs less than 40, so the column stays at 40.
    EXPECT_EQ(grid.ColWidth(1), 40);

    const QString longValue = u"Bardzo długa wartość pola opisu"_s;
    vgridt.SVBegin(&grid, 90, 40);
    vgridt.Add(u"a"_s, longValue);
    vgridt.SVEnd();
    EXPECT_GE(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance(longValue) + 15);
}

// Values are data: tags and entities in them show as typed, bold or in a mask.
TEST_F(SideGrid, ValuesShowAsTypedInEveryKindOfRow)
{
    const QString typed = u"<b>x</b> & <i>y</i> &amp;"_s;
    vgridt.SVBegin(&grid, 80, 120);
    vgridt.Add(u"a"_s, typed);
    vgridt.Add(u"b"_s, typed, true);
    vgridt.AddHtml(u"c"_s, typed, u"<i>$$$</i>!"_s);
    vgridt.AddNLink(u"d"_s, typed, u"d:1"_s);
    vgridt.SVEnd();
    // The plain text loses real markup only. In row 2 the mask's own italic tags vanish and its
    // "!" stays, while the tags inside the value survive as characters.
    const QStringList shown = {typed, typed, typed + u"!"_s, typed};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.CellPlainText(1, row), shown[row]) << row;
}

TEST_F(SideGrid, ClickOnALinkedNameGivesItsAnchor)
{
    QSignalSpy links(&grid, &StringGrid::anchorClicked);
    vgridt.SVBegin(&grid, 120, 120);
    vgridt.AddNLink(u"Dział"_s, u"Produkcja"_s, u"dzial:4"_s);
    vgridt.AddNLink(u"Typ"_s, QString(), u"typ:1"_s);
    vgridt.SVEnd();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.center().y()));
    }
    // Two clicks give one signal, because the row with an empty value has no link under its name.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.at(0).at(0).toString(), u"dzial:4"_s);
}

TEST_F(SideGrid, AFillLongerThanItsRowsGrows)
{
    vgridt.SVBegin(&grid, 80, 80);
    for (int i = 0; i < 130; ++i)
        vgridt.Add(u"n"_s, QString::number(i));
    vgridt.SVEnd();
    ASSERT_EQ(grid.RowCount(), 130);
    // The last value sits in the last row, so growing in mid-fill neither lost nor shifted a row.
    EXPECT_EQ(grid.Cell(1, 129), u"129"_s);
}

TEST_F(SideGrid, NoDataLeavesOneRow)
{
    vgridt.SVBegin(&grid, 80, 80);
    // Two rows are filled first, so that the single row left afterwards proves the old ones were
    // removed.
    vgridt.Add(u"a"_s, u"b"_s);
    vgridt.Add(u"c"_s, u"d"_s);
    vgridt.SVEnd();
    vgridt.VGridNoData(&grid);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(0, 0), u"NO DATA"_s);
    EXPECT_EQ(grid.Cell(1, 0), QString());
    EXPECT_EQ(grid.ColWidth(0), 100);
    EXPECT_EQ(grid.ColWidth(1), 0);
}

TEST_F(SideGrid, MenuCarriesItsCommandsAndCopiesWithoutTags)
{
    QMenu menu;
    QList<int> chosen;
    vgridt.setPopupMenu(&menu, [&chosen](QAction* a) { chosen << a->data().toInt(); });
    // The second call must replace the first: appended items would make eight, and a handler left
    // connected would record each choice twice, as 3, 3, 0, 0.
    vgridt.setPopupMenu(&menu, [&chosen](QAction* a) { chosen << a->data().toInt(); });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), slang(147));
    EXPECT_EQ(items[1]->text(), slang(100));
    EXPECT_EQ(items[2]->text(), u"Całość dana do schowka"_s);
    EXPECT_EQ(items[3]->text(), u"Zaznaczona dana do schowka"_s);
    items[3]->trigger();
    items[0]->trigger();
    EXPECT_EQ(chosen, (QList<int>{3, 0}));

    vgridt.SVBegin(&grid, 80, 80);
    vgridt.Add(u"Nazwa"_s, u"Pompa"_s, true);
    vgridt.AddNLink(u"Dział"_s, u"<i>Produkcja</i>"_s, u"dzial:4"_s);
    vgridt.SVEnd();
    vgridt.VGridMenu(&grid, 2);
    // The program's tags go; the value's, being data, stay as typed.
    EXPECT_EQ(QApplication::clipboard()->text(), u"Nazwa\tPompa\nDział\t<i>Produkcja</i>"_s);
    // The current cell is in the name column, yet command 3 copies the value of that row.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    vgridt.VGridMenu(&grid, 3);
    EXPECT_EQ(QApplication::clipboard()->text(), u"<i>Produkcja</i>"_s);

    QString caption;
    // Set up before the command, since the caption is checked as soon as VGridMenu returns; by
    // then the preview must have been read and closed.
    ModalDriver::whenModal<QPrintPreviewDialog>([&caption](QPrintPreviewDialog* preview) {
        ExpectWholeTexts(*preview);
        caption = preview->windowTitle();
        preview->reject();
    });
    vgridt.VGridMenu(&grid, 1);
    EXPECT_EQ(caption, u"Podgląd"_s);
}

TEST(StringGridTools, IntegersOfCells)
{
    StringGrid grid;
    // The whole text has to be an integer: "12a" gives 0, not 12. A result of 0 therefore does not
    // tell a real zero from an empty or unreadable cell.
    const std::pair<QString, int> cases[] = {
        {u"12"_s, 12}, {u"12a"_s, 0}, {u"-3"_s, -3}, {QString(), 0}, {u"1.5"_s, 0}};
    for (const auto& [text, expected] : cases) {
        grid.SetCell(1, 1, text);
        EXPECT_EQ(sg_tools.GetInteger(&grid, 1, 1), expected) << text.toStdString();
    }
    sg_tools.AddProgress(&grid, 2, 1, 0, 50, 20, Red);
    EXPECT_EQ(sg_tools.GetInteger(&grid, 2, 1), 20);
    EXPECT_TRUE(grid.HasProgress(2, 1));
    sg_tools.Rints(&grid, 0, 2, 7);
    EXPECT_EQ(grid.Cell(0, 2), u"7"_s);
    // The alignment can carry vertical flags too, so only its horizontal part is compared.
    EXPECT_EQ(grid.CellAlignment(0, 2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(StringGridTools, LinksAndCellsOfATable)
{
    EXPECT_EQ(sg_tools.Link(u"Otwórz"_s, u"zl:5"_s, true, Red), u"<a href=\"zl:5\" >Otwórz</a>"_s);
    // A disabled link loses its anchor and turns grey; the colour passed in shows in neither
    // result.
    EXPECT_EQ(sg_tools.Link(u"Otwórz"_s, u"zl:5"_s, false, Red), u"<font color=\"clGray\">Otwórz</font>"_s);

    StringGrid grid;
    // Rows come before columns here, though cells are addressed column first.
    sg_tools.preSet(&grid, 6, 4, 1, 0);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.DefaultRowHeight(), 18);
    sg_tools.SetCol(&grid, 2, 70, u"Ilość"_s);
    EXPECT_EQ(grid.Cell(2, 0), u"Ilość"_s);
    EXPECT_EQ(grid.ColWidth(2), 70);

    // Coloured beforehand to show that ColColor leaves the title row alone while reaching row 5,
    // the last of six.
    grid.SetCellColor(3, 0, Grey);
    sg_tools.ColColor(&grid, 3, Red);
    EXPECT_EQ(grid.CellColor(3, 0), Grey);
    EXPECT_EQ(grid.CellColor(3, 5), Red);

    sg_tools.separator(&grid, 3, 4);
    // The span starts at column 1 and covers the remaining three of the four columns, leaving
    // column 0 on its own.
    EXPECT_EQ(grid.CellSpan(1, 3), QSize(3, 1));
    EXPECT_EQ(grid.RowHeight(3), 4);

    sg_tools.SetCellBool(&grid, 0, 4, false, u"tak"_s, u"nie"_s, Red, Grey);
    EXPECT_EQ(grid.Cell(0, 4), u"nie"_s);
    EXPECT_EQ(grid.FontColor(0, 4), Grey);
}

} // namespace
