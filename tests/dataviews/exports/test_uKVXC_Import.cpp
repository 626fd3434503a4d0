// The clipboard import: what a paste counts and puts in the grid, the pastes
// it refuses, numbers read from cells, the template and the texts.

#include "MessageRecorder.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_Import.h"
#include "look/grid/StringGrid.h"
#include "phrases/uKVX_Lang.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A shown grid with a text of at most 12 characters, a number and a
// whole-number column, as an import window declares them.
class Import : public ::testing::Test {
protected:
    // The columns are declared first and the grid is attached before SetGrid, which lays the
    // declared columns out in it. The tests rely on this order: column 0 is the text, 1 the
    // number, 2 the whole number.
    void SetUp() override
    {
        imp.Add(u"nazwa"_s, u"Nazwa"_s, TKVXC_Import::Text, 200, 12);
        imp.Add(u"ile"_s, u"Ilość"_s, TKVXC_Import::Number, 60);
        imp.Add(u"imin"_s, u"minimum"_s, TKVXC_Import::Integer, 60);
        imp.sg = &grid;
        imp.SetGrid();
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        ExpectWholeTexts(grid);
    }

    // Takes the same path as a user's paste, through the real clipboard, and hands back the
    // summary that FromClipboard returns. It replaces whatever the clipboard held before.
    QString paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        return imp.FromClipboard();
    }

    // The first cells of the rows an import window would insert.
    QStringList imported() const
    {
        // Row 0 holds the captions, so data runs from 1 to imp.rows. After a refused paste
        // imp.rows is 0 and the list is empty.
        QStringList names;
        for (int r = 1; r <= imp.rows; ++r)
            names << grid.Cell(0, r);
        return names;
    }

    // A caption line and n data rows.
    static QString sheet(int n)
    {
        // Each %1 in a row takes the same number, so row 2 reads część 2, 2,5 and 2. The fraction
        // goes to the Number column, while the Integer column gets a whole number it can accept.
        QString text = u"Nazwa\tIlość\tminimum\r\n"_s;
        for (int i = 1; i <= n; ++i)
            text += u"część %1\t%1,5\t%1\r\n"_s.arg(i);
        return text;
    }

    // The grid is declared before imp, which keeps a pointer to it in sg, so the grid is destroyed
    // after imp.
    StringGrid grid;
    TKVXC_Import imp;
};

} // namespace

TEST_F(Import, SetGridLaysOutTheDeclaredColumnsAndTwoHundredRows)
{
    // The 201 rows are the caption row and 200 rows for data, the most that one paste may bring.
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 201);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.Cell(1, 0), u"Ilość"_s);
    EXPECT_EQ(grid.ColWidth(0), 200);

    // Captions go through the phrase table; a 32nd column is not declared.
    TKVXC_Import wide;
    // Forty calls go past the limit. The surplus ones have to be ignored, leaving idx at
    // MaxColumns and the last declared column at index 30.
    for (int i = 0; i < 40; ++i)
        wide.Add(u"f"_s, u"Zapisz^L149"_s, TKVXC_Import::Text, 10);
    EXPECT_EQ(wide.idx, TKVXC_Import::MaxColumns);
    EXPECT_EQ(wide.cl[30].colName, slang(149));
}

TEST_F(Import, PasteCountsEveryDataRowAndRefusesWhatDoesNotFit)
{
    const QString head = u"Nazwa\tIlość\tminimum\n"_s;
    const QString crlfHead = u"Nazwa\tIlość\tminimum\r\n"_s;
    // Each case is one paste and its whole outcome: the first cells that reach the grid, and
    // either a silent summary or one warning containing fault. A case with a fault expects no
    // imported rows, since one bad cell refuses the entire paste.
    struct Case {
        const char* name;
        QString clip;
        QStringList imported;
        QString fault;    // part of the refusal; empty: accepted
        int nameless = 0; // data rows left out for their empty first cell
    } cases[] = {
        {"caption line and one row", head + u"Łożysko\t2,5\t3\n"_s, {u"Łożysko"_s}, {}},
        {"three rows, CR LF", sheet(3), {u"część 1"_s, u"część 2"_s, u"część 3"_s}, {}},
        {"caption line only", head, {}, {}},
        {"empty clipboard", QString(), {}, {}},
        {"no trailing line break", head + u"A\t1\t1"_s, {u"A"_s}, {}},
        {"gaps and blank lines", u"\n"_s + head + u"A\t1\t1\n\n\t \t\nB\t2\t2\n\n"_s, {u"A"_s, u"B"_s}, {}},
        {"a column too wide but empty", u"Nazwa\tIlość\tminimum\t\nA\t1\t1\t\n"_s, {u"A"_s}, {}},
        {"empty number cells", head + u"A\t\t\n"_s, {u"A"_s}, {}},
        // Spreadsheets quote a cell holding a tab, a line break or a quote.
        {"quoted cell with a tab", crlfHead + u"\"A\tB\"\t1\t1\r\n"_s, {u"A\tB"_s}, {}},
        {"quoted cell with line breaks",
         crlfHead + u"\"Pompa\nDN50\"\t1\t1\r\n\"x\r\ny\"\t2\t2\r\n"_s,
         {u"Pompa\nDN50"_s, u"x\ny"_s},
         {}},
        {"doubled quotes", head + u"\"Zawór \"\"DN50\"\"\"\t1\t\"2\"\n"_s, {u"Zawór \"DN50\""_s}, {}},
        {"quotes within a cell stay",
         head + u"5\" rura\t1\t1\n\"DN50\" zawór\t1\t1\n\"A\t1\t1\n"_s,
         {u"5\" rura"_s, u"\"DN50\" zawór"_s, u"\"A"_s},
         {}},
        {"quoted last cell, trailing line break", head + u"A\t1\t\"1\"\n"_s, {u"A"_s}, {}},
        // The import goes by the first column: rows without it are left out.
        {"rows with an empty first cell",
         head + u"A\t1\t1\n\t2\t2\n \tdużo\t1\nB\t3\t3\n"_s,
         {u"A"_s, u"B"_s},
         {},
         2},
        {"only rows without a first cell", head + u"\t2\t2\n"_s, {}, {}, 1},
        {"201 rows", sheet(201), {}, u"Liczba wierszy danych w schowku: 201."_s},
        {"text in a number column",
         head + u"A\t1\t1\nB\tdużo\t1\n"_s,
         {},
         u"Wiersz 3, kolumna „Ilość”: „dużo” nie jest liczbą."_s},
        {"rows counted as the sheet's, not as text lines",
         head + u"\"A\nB\"\t1\t1\nC\tx\t1\n"_s,
         {},
         u"Wiersz 3, kolumna „Ilość”: „x” nie jest liczbą."_s},
        {"too large for a whole number", head + u"A\t1\t1e12\n"_s, {}, u"Wiersz 2, kolumna „minimum”"_s},
        {"a power of ten for a whole number",
         head + u"A\t1\t1e3\n"_s,
         {},
         u"Wiersz 2, kolumna „minimum”: „1e3” nie jest liczbą całkowitą."_s},
        {"a fraction for a whole number", head + u"A\t1\t2,5\n"_s, {}, u"„2,5” nie jest liczbą całkowitą."_s},
        {"a whole number with decimal zeros", head + u"A\t1\t3,00\n"_s, {u"A"_s}, {}},
        {"a text as long as its column", head + u"Łożysko 6204\t1\t1\n"_s, {u"Łożysko 6204"_s}, {}},
        {"a character beyond the basic plane counts once",
         head + u"Klucz 🔧 nr 9\t1\t1\n"_s,
         {u"Klucz 🔧 nr 9"_s},
         {}},
        {"a text longer than its column",
         head + u"A\t1\t1\n\nŁożysko 62045\t1\t1\n"_s,
         {},
         u"Wiersz 4, kolumna „Nazwa”: tekst ma 13 znaków, kolumna mieści 12."_s},
        {"a row one cell short",
         head + u"A\t1\t1\nB\t2\n"_s,
         {},
         u"Wiersz 3 ma inną liczbę kolumn (2) niż tabela na formularzu (3)."_s},
        {"a cell beyond the columns", head + u"A\t1\t1\tX\n"_s, {}, u"Wiersz 2 ma inną liczbę kolumn (4)"_s},
        {"captions of another layout",
         u"Nazwa\tIlość\nA\t1\t1\n"_s,
         {},
         u"Wiersz 1 ma inną liczbę kolumn (2)"_s},
    };
    // The cases share one imp and one grid, so each paste also has to replace what the previous
    // one left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case keeps the counts below to the messages of that paste.
        MessageRecorder messages;
        const QString result = paste(c.clip);
        EXPECT_EQ(imported(), c.imported);
        QString text;
        // The summary is empty both for a refusal and for a paste with no data rows at all. If
        // rows were merely left out it still appears: one nameless row alone gives a count of 0
        // followed by the note about 1 omitted row.
        if (!c.imported.isEmpty() || c.nameless > 0)
            text = u"rekordów do dodania: %1"_s.arg(c.imported.size());
        if (c.nameless > 0) text += u", pominięte wiersze z pustą kolumną „Nazwa”: %1"_s.arg(c.nameless);
        EXPECT_EQ(result, text);
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            // This has to be an assertion that stops the test, because the next lines read the
            // first message.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
            EXPECT_TRUE(messages.shown[0].second.contains(c.fault)) << messages.shown[0].second.toStdString();
            EXPECT_EQ(grid.Cell(0, 1), QString()) << "a refused paste leaves no data rows";
        }
    }
}

TEST_F(Import, TwoHundredRowsFillTheGridAndARefusalClearsAnEarlierPaste)
{
    // Exactly 200 rows is the upper edge that is still accepted; the case table above covers 201.
    // The last row carries 200,5 in the number column, which has to read back as 200.5.
    EXPECT_EQ(paste(sheet(200)), u"rekordów do dodania: 200"_s);
    EXPECT_EQ(grid.Cell(0, 200), u"część 200"_s);
    EXPECT_EQ(imp.asFloat(1, 200), 200.5);

    MessageRecorder messages;
    // Two good rows come before the bad one, yet none of them may stay. Row 200 is checked as
    // well, since the earlier paste was longer than this one and could leave its tail in the grid.
    EXPECT_EQ(paste(sheet(2) + u"C\tx\t1\n"_s), QString());
    EXPECT_EQ(imp.rows, 0);
    EXPECT_EQ(grid.Cell(0, 1), QString());
    EXPECT_EQ(grid.Cell(0, 200), QString());

    // Many faults: the first ten and how many more.
    QString bad = sheet(0);
    // The 14 bad lines are sheet rows 2 to 15. The first ten faults name rows 2 to 11, so row 12
    // must be missing from the text and 4 faults are left to be counted.
    for (int i = 0; i < 14; ++i)
        bad += u"X\tx\t1\n"_s;
    paste(bad);
    // The recorder lives through both pastes, so the refusal above is message 0 and this one is
    // message 1.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"Wiersz 11,"_s));
    EXPECT_FALSE(messages.shown[1].second.contains(u"Wiersz 12,"_s));
    EXPECT_TRUE(messages.shown[1].second.contains(u"i 4 dalszych błędów"_s));
}

TEST_F(Import, CellsReadAsNumbers)
{
    // The same text is read from two columns, once as a decimal and once as a whole number. Text
    // that cannot be read gives 0, as does a value the whole-number column cannot hold: 2004,00
    // gives 2004 in both, while 12,5 gives 12.5 and 0.
    struct Case {
        QString cell;
        double asFloat;
        qint64 asWhole; // of the whole-number column
    } cases[] = {
        {u"12,5"_s, 12.5, 0},
        {u"12.5"_s, 12.5, 0},
        {u"-2,5"_s, -2.5, 0},
        {u" 1 234,5 "_s, 1234.5, 0},
        {u"1\u00a0234"_s, 1234, 1234},
        {u"2004,00"_s, 2004, 2004},
        {u"-7"_s, -7, -7},
        {u"+7"_s, 7, 7},
        {u"abc"_s, 0, 0},
        {QString(), 0, 0},
        {u"1,2,3"_s, 0, 0},
        {u"inf"_s, 0, 0},
        {u"1e3"_s, 1000, 0},
        {u"3e9"_s, 3e9, 0},
        {u"99999999999"_s, 99999999999, 0},
    };
    for (const Case& c : cases) {
        // The cells are written straight into the grid, without a paste, so the readers meet texts
        // that the paste would have refused. Arguments go column first, then row.
        grid.SetCell(1, 5, c.cell);
        grid.SetCell(2, 5, c.cell);
        EXPECT_DOUBLE_EQ(imp.asFloat(1, 5), c.asFloat) << c.cell.toStdString();
        EXPECT_EQ(imp.asWhole(2, 5), c.asWhole) << c.cell.toStdString();
    }
    // A price keeps its cents.
    grid.SetCell(1, 5, u"123456,78"_s);
    EXPECT_DOUBLE_EQ(imp.asFloat(1, 5), 123456.78);
}

// A whole number is stored as the sheet has it or not at all: the paste
// refuses one outside its column's range, never wrapping or cutting it.
TEST_F(Import, WholeNumbersOutsideTheirColumnsRangeAreRefusedAtThePaste)
{
    // A reference, not a copy: the loop changes the mode of the declared column itself, and the
    // next paste has to follow it.
    TKVXC_Import_Rec& minimum = imp.cl[2];
    minimum.least = 0;
    // The upper edge 2147483647 is the largest 32-bit signed integer, and the cases stand on both
    // sides of it and of least. In Rounded mode the range applies to the rounded value: -0,4
    // becomes 0 and is taken, while -2 stays below the range and is refused.
    const struct {
        QString mode, cell;
        qint64 stored; // when the paste takes it
        QString fault; // else
    } cases[] = {
        {TKVXC_Import::Integer, u"2147483647"_s, 2147483647, {}},
        {TKVXC_Import::Integer, u"0"_s, 0, {}},
        {TKVXC_Import::Integer, u"2147483648"_s, 0,
         u"„2147483648” jest poza zakresem kolumny (od 0 do 2147483647)."_s},
        {TKVXC_Import::Integer, u"-1"_s, 0, u"„-1” jest poza zakresem kolumny"_s},
        {TKVXC_Import::Rounded, u"2,6"_s, 3, {}},
        {TKVXC_Import::Rounded, u"-0,4"_s, 0, {}},
        {TKVXC_Import::Rounded, u"99999999999"_s, 0, u"„99999999999” jest poza zakresem kolumny"_s},
        {TKVXC_Import::Rounded, u"1e300"_s, 0, u"„1e300” jest poza zakresem kolumny"_s},
        {TKVXC_Import::Rounded, u"-2"_s, 0, u"„-2” jest poza zakresem kolumny"_s},
        {TKVXC_Import::Rounded, u"abc"_s, 0, u"„abc” nie jest liczbą."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        minimum.mode = c.mode;
        MessageRecorder messages;
        // The tested cell is the third one of sheet row 2, which is why the refusals below name
        // that row and the column minimum.
        paste(u"Nazwa\tIlość\tminimum\nA\t1\t"_s + c.cell + u'\n');
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            // asWhole reads grid row 1 next, so the test stops here unless that row was imported.
            ASSERT_EQ(imp.rows, 1);
            EXPECT_EQ(imp.asWhole(2, 1), c.stored);
        } else {
            EXPECT_EQ(imp.rows, 0);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].second.contains(u"Wiersz 2, kolumna „minimum”: "_s + c.fault))
                << messages.shown[0].second.toStdString();
        }
    }
}

// The messages of an import name a row as the sheet numbers it, blank lines,
// rows left out and cells spanning lines included.
TEST_F(Import, EachGridRowKnowsItsRowOfTheSheet)
{
    // The sheet rows are 1 blank, 2 captions, 3 A, 4 blank, 5 without a first cell, 6 the quoted
    // cell spanning two lines, and 7 C. The three grid rows therefore map to 3, 6 and 7.
    paste(u"\nNazwa\tIlość\tminimum\nA\t1\t1\n\n\t2\t2\n\"B\nb\"\t2\t2\nC\t3\t3\n"_s);
    ASSERT_EQ(imported(), (QStringList{u"A"_s, u"B\nb"_s, u"C"_s}));
    EXPECT_EQ(imp.SheetRow(1), 3);
    EXPECT_EQ(imp.SheetRow(2), 6);
    EXPECT_EQ(imp.SheetRow(3), 7);
    EXPECT_EQ(imp.SheetRow(4), 0) << "no such row";
}

TEST_F(Import, TemplateProgressAndHelpTexts)
{
    imp.ColsToClipboard();
    // The template is the caption line alone, with a tab after the last caption too and no line
    // break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Nazwa\tIlość\tminimum\t"_s);

    // The phrase table outlives this test, so both phrases are kept and put back. The restoring
    // comes before the check of progress, which leaves no changed phrase behind whatever the
    // result.
    const QString saved[] = {nlang->Phrase(nlang->IDF, 1107), nlang->Phrase(nlang->IDF, 1108)};
    nlang->SetPhrase(nlang->IDF, 1107, u"Dodano rekord"_s);
    nlang->SetPhrase(nlang->IDF, 1108, u"do bazy danych"_s);
    paste(sheet(5));
    // The total comes from the last paste: five rows were pasted, so step 3 reads as 3 of 5.
    const QString progress = imp.postep(3);
    nlang->SetPhrase(nlang->IDF, 1107, saved[0]);
    nlang->SetPhrase(nlang->IDF, 1108, saved[1]);
    EXPECT_EQ(progress, u"Dodano rekord 3 z 5  do bazy danych"_s);

    MessageRecorder messages;
    imp.info2 = u"Kolumna <b>Ilość</b> w sztukach."_s;
    // info both shows the help and returns it, so the two texts are compared with each other
    // before their content is checked.
    const QString help = imp.info();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Info);
    EXPECT_EQ(messages.shown[0].second, help);
    EXPECT_TRUE(
        help.startsWith(u"Formularz pozwala na import danych z arkusza Excela lub pliku tekstowego za "
                        "pośrednictwem schowka<br>Układ kopiowanego"_s));
    // info2 is appended after the line on the 200-row limit, with its markup left as it is.
    EXPECT_TRUE(help.endsWith(u"<b>Jednaorazowo można dodać maksymalnie 200 pozycji</b><br><br>"
                              "Kolumna <b>Ilość</b> w sztukach."_s));
}
