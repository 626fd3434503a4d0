// The per-object KPI grid over a department: its columns and figures, the
// column choice (kept per user), sorting, and each output read back.

#include "KpiObjectsFixture.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "exports/ExportFiles.h"
#include "exports/ExportTableModel.h"
#include "reports/uREPORTS_D_Export.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window is built after the base fixture has set up its data and scope, and destroyed before
// they are taken down, because it works on both. Tests run a report, then read the model through
// table() or drive the real widgets: the list lp1 for the column choice, the view sg1 for sorting,
// the buttons for output. What shown() returns is the reference text that the written files and
// the clipboard are compared with.
class KpiGrid : public KpiObjects {
protected:
    void SetUp() override
    {
        KpiObjects::SetUp();
        w = std::make_unique<TREPORTS_D_Export>();
    }
    void TearDown() override
    {
        w.reset();
        KpiObjects::TearDown();
    }

    // Looks the column up by caption, so the tests do not depend on its position. With equal
    // captions the first one would win.
    QString cell(int row, const QString& caption) const
    {
        const auto& t = w->table();
        return t.data(t.index(row, int(t.captions().indexOf(caption))), Qt::DisplayRole).toString();
    }
    // Reads the rows in the model's present order, so after a sort it shows the sorted order.
    QStringList column(const QString& caption) const
    {
        QStringList out;
        for (int r = 0; r < w->table().rowCount(); ++r)
            out << cell(r, caption);
        return out;
    }
    // Hiding is a state of the view; the model keeps its full set of columns, so columnCount()
    // alone would not show the choice.
    int shownColumns() const
    {
        int n = 0;
        for (int c = 0; c < w->table().columnCount(); ++c)
            n += !w->sg1->isColumnHidden(c);
        return n;
    }
    // Space toggles the current item, so the row is made current first. An item already unticked
    // would be ticked again.
    void untick(int i)
    {
        w->lp1->setCurrentRow(i);
        QTest::keyClick(w->lp1, Qt::Key_Space);
    }
    void saveWith(QPushButton* button, const QString& path)
    {
        // Set up before the click, because the click opens a modal dialog and the handler has to
        // be waiting for it. The name field is found by the object name it has in Qt's own file
        // dialog.
        ModalDriver::whenModal<QFileDialog>([path](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // What the grid shows, caption row first.
    Rows shown() const
    {
        const ExportTable t = w->shownTable();
        Rows rows{t.captions};
        for (const auto& row : t.rows) {
            QStringList texts;
            for (const ExportCell& c : row)
                texts << c.text;
            rows << texts;
        }
        return rows;
    }

    std::unique_ptr<TREPORTS_D_Export> w;
};

// The cells of the first table of an HTML text, as a browser's parser reads them.
Rows HtmlCells(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QTextCursor cursor(&doc);
    // Steps block by block until the cursor stands in a table, or stops at the end of the
    // document. A text without a table gives no rows.
    while (!cursor.currentTable() && cursor.movePosition(QTextCursor::NextBlock)) {
    }
    Rows rows;
    QTextTable* table = cursor.currentTable();
    if (!table) return rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cellAt = table->cellAt(r, c);
            // A cell's text is taken by selecting from its first to its last position, so entities
            // and tags are already resolved.
            QTextCursor from = cellAt.firstCursorPosition();
            from.setPosition(cellAt.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            row << from.selectedText();
        }
        rows << row;
    }
    return rows;
}

QString FileText(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text, so a missing export fails in the
    // comparison that follows.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(KpiGrid, OneLinePerObjectWithTheFiguresOfEachKind)
{
    w->FormCommand(u"refresh"_s, 0, 0);
    const QStringList& captions = w->table().captions();
    ASSERT_EQ(captions.size(), TREPORTS_D_Export::ColumnCount);
    EXPECT_EQ(captions.mid(0, 5),
              (QStringList{u"ID"_s, u"Obiekt"_s, u"Oznaczenie"_s, u"A-count"_s, u"A-p1"_s}));
    EXPECT_EQ(captions.mid(13, 5),
              (QStringList{u"A-mttr1"_s, u"A-mttr2"_s, u"A-mtbf"_s, u"A-koszt"_s, u"A-kosztC"_s}));
    EXPECT_EQ(captions.constLast(), u"M-kosztC"_s);
    EXPECT_EQ(w->lp1->count(), TREPORTS_D_Export::ColumnCount);
    EXPECT_EQ(column(u"ID"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(u"Obiekt"_s), (QStringList{kTricky, u"Tokarka"_s, u"Frezarka"_s}));
    EXPECT_EQ(column(u"A-count"_s), (QStringList{u"2"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(column(u"A-p2"_s), (QStringList{u"2"_s, u"0"_s, u"0"_s})); // weight 1
    EXPECT_EQ(column(u"A-Ttotal"_s), (QStringList{u"6.00"_s, u"0.00"_s, u"0.00"_s}));
    // 372.00 is the 744 hours of a 31-day month over two failures. Objects without failures get
    // 0.00, with no division by zero.
    EXPECT_EQ(column(u"A-mtbf"_s), (QStringList{u"372.00"_s, u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(column(u"U-p3"_s), (QStringList{u"0"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(column(u"E-count"_s), (QStringList{u"0"_s, u"10"_s, u"9"_s}));
    EXPECT_EQ(column(u"E-Twork"_s), (QStringList{u"0.00"_s, u"10.00"_s, u"9.00"_s}));
    // The criteria are shared with the other reports, so a finished run must leave the
    // department's condition and id in place.
    EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(2));
    EXPECT_EQ(r_kryteria->select_id, kDepartment);
}

TEST_F(KpiGrid, NoObjectsGiveNoCaptionsAndNoColumnChoice)
{
    r_kryteria->maszyny.assign(1101, tMaszyny_rec{});
    w->report();
    EXPECT_EQ(w->table().columnCount(), 0);
    EXPECT_EQ(w->table().rowCount(), 0);
    EXPECT_EQ(w->lp1->count(), 0);
}

TEST_F(KpiGrid, ColumnChoiceShowsAndHidesAndAllOffKeepsTheNames)
{
    w->report();
    // Row i of the list stands for column i of the grid, so one tick less leaves 54 of the 55
    // columns.
    untick(4);
    EXPECT_TRUE(w->sg1->isColumnHidden(4));
    EXPECT_EQ(shownColumns(), 54);
    // Switching everything off spares the three naming columns. Switching everything on then also
    // brings back column 4, which was unticked by hand.
    QTest::mouseClick(w->XiButton5, Qt::LeftButton);
    EXPECT_EQ(shownColumns(), 3);
    EXPECT_EQ(shown().constFirst(), (QStringList{u"ID"_s, u"Obiekt"_s, u"Oznaczenie"_s}));
    QTest::mouseClick(w->XiButton3, Qt::LeftButton);
    EXPECT_EQ(shownColumns(), 55);
}

TEST_F(KpiGrid, HiddenColumnRememberedOnlyOnceAGridWasBuilt)
{
    w->report();
    untick(7);
    w->FormCommand(u"stop"_s, 0, 0);

    // A second window stands for the next opening. Its early "stop" has no columns to save and
    // must not replace the stored choice with an empty one.
    auto again = std::make_unique<TREPORTS_D_Export>();
    again->FormCommand(u"stop"_s, 0, 0); // no grid yet: the choice stays as it was
    again->report();
    EXPECT_TRUE(again->sg1->isColumnHidden(7));
    EXPECT_FALSE(again->sg1->isColumnHidden(6));
}

TEST_F(KpiGrid, DoubleClickSortsFiguresLargestFirstAndNamesAscending)
{
    w->report();
    w->show();
    QCoreApplication::processEvents();
    const auto doubleClick = [this](const QString& caption) {
        const QModelIndex first = w->table().index(0, int(w->table().captions().indexOf(caption)));
        // Columns far to the right lie outside the viewport, where a click would miss them, so the
        // cell is scrolled into view before its position is taken.
        w->sg1->scrollTo(first);
        const QPoint at = w->sg1->visualRect(first).center();
        // The view accepts a double click only on the cell that was pressed last, so a plain click
        // on the same spot goes first.
        QTest::mouseClick(w->sg1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->sg1->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(u"E-count"_s);
    // 10 before 9 shows that the figures are compared as numbers; as text in descending order, 9
    // would come first.
    EXPECT_EQ(column(u"E-count"_s), (QStringList{u"10"_s, u"9"_s, u"0"_s}));
    EXPECT_EQ(w->table().sortedColumn(), int(w->table().captions().indexOf(u"E-count"_s)));
    doubleClick(u"Obiekt"_s);
    EXPECT_EQ(column(u"Obiekt"_s), (QStringList{u"Frezarka"_s, kTricky, u"Tokarka"_s}));
    // ID is a number too, yet it sorts ascending like the names.
    doubleClick(u"ID"_s);
    EXPECT_EQ(column(u"ID"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    w->resize(1000, 700);
    QCoreApplication::processEvents();
    ExpectWholeTexts(*w);
}

TEST_F(KpiGrid, FilesAndClipboardHoldTheShownColumnsAsTyped)
{
    w->report();
    QTest::mouseClick(w->XiButton5, Qt::LeftButton);
    w->lp1->item(3)->setCheckState(Qt::Checked);  // A-count
    w->lp1->item(15)->setCheckState(Qt::Checked); // A-mtbf
    // Taken once, after the column choice: three naming columns plus the two ticked ones make
    // five. The outputs below are held against this copy.
    const Rows grid = shown();
    ASSERT_EQ(grid.constFirst().size(), 5);
    QTemporaryDir dir;

    for (bool header : {true, false}) {
        SCOPED_TRACE(header ? "with captions" : "without captions");
        w->CheckBox2->setChecked(header);
        const Rows expected = header ? grid : grid.mid(1);
        // Each pass has its own file name, so neither reads the other's file or meets a question
        // about overwriting.
        const QString csv = dir.filePath(header ? u"h.csv"_s : u"n.csv"_s);
        saveWith(w->XiButton2, csv);
        EXPECT_EQ(ParseDelimited(FileText(csv), u';'), expected);

        const QString xlsx = dir.filePath(header ? u"h.xlsx"_s : u"n.xlsx"_s);
        saveWith(w->XiButton1, xlsx);
        const QMap<QString, QString> cells = XlsxCells(xlsx);
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < expected[r].size(); ++c) {
                // One letter is enough for the five columns: row 1, column 3 gives "D2".
                const QString ref = QChar(u'A' + c) + QString::number(r + 1);
                // XlsxCells puts "n:" before a number and "s:" before a text; mid(2) cuts that
                // mark off. Numbers are compared by value, because a sheet does not have to keep
                // the two decimals of "372.00".
                const QString got = cells.value(ref).mid(2);
                if (cells.value(ref).startsWith(u"n:"_s))
                    EXPECT_DOUBLE_EQ(got.toDouble(), expected[r][c].toDouble()) << ref.toStdString();
                else
                    EXPECT_EQ(got, expected[r][c]) << ref.toStdString();
            }
        // Without captions the first cell is an object's ID, which must be stored as a number and
        // not as text.
        EXPECT_TRUE(cells.value(u"A1"_s).startsWith(header ? u"s:"_s : u"n:"_s));
    }

    const QString html = dir.filePath(u"grid.html"_s);
    // The second pass left CheckBox2 off, yet the HTML file and both clipboard forms are expected
    // with the caption row.
    saveWith(w->XiButton4, html);
    EXPECT_EQ(HtmlCells(FileText(html)), grid);

    QTest::mouseClick(w->XiButton6, Qt::LeftButton);
    EXPECT_EQ(ParseDelimited(QApplication::clipboard()->text(), u'\t'), grid);
    QTest::mouseClick(w->XiButton10, Qt::LeftButton);
    EXPECT_EQ(HtmlCells(QApplication::clipboard()->mimeData()->html()), grid);
}

TEST_F(KpiGrid, AFileThatCannotBeWrittenIsSaid)
{
    w->report();
    MessageRecorder messages;
    // Nobody can create files under /proc, not even root, so the failure does not depend on the
    // user who runs the tests.
    saveWith(w->XiButton2, u"/proc/no/such/grid.csv"_s);
    saveWith(w->XiButton4, u"/proc/no/such/grid.html"_s);
    ASSERT_EQ(messages.shown.size(), 2u);
    // Each output has its own message, and the trailing blanks are part of the compared text.
    EXPECT_EQ(messages.shown[0].second,
              u"Nie można zapisać pliku - prawdopodobnie jest używany przez inny program !  "_s);
    EXPECT_EQ(messages.shown[1].second, u"błąd!  "_s);
}

TEST_F(KpiGrid, ARunTheDatabaseRefusesIsSaidAndTheScopeComesBack)
{
    // The procedures that use the issues table go first, or it cannot be dropped.
    script(u"DROP PROCEDURE DELETE_CZESCI; DROP PROCEDURE DELETE_PROJEKT; DROP TABLE CZESCI_R;"_s);
    MessageRecorder messages;
    w->report();
    EXPECT_FALSE(messages.shown.empty());
    // A failed run must restore the criteria as well, or the next report would start from the
    // condition of a broken one.
    EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(2));
    EXPECT_EQ(r_kryteria->select_id, kDepartment);
}
