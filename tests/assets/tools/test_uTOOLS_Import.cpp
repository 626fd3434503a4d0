// The tool import on a real database: the rows added are the pasted ones,
// marked, usable, of the chosen group and each with the code of its own id;
// without a group nothing is added; a refused row ends the run with the rows
// before it kept.

#include "MessageRecorder.h"
#include "SignedInAssets.h"
#include "WidgetInput.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "tools/uTOOLS_Import.h"
#include "util/uKVXL_ean.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// A sheet of tools: each line a name, a symbol and a year, the features after
// the year.
QString ToolSheet(const QList<std::pair<QString, QString>>& rows)
{
    // Columns are split by tabs and lines end in CR LF, as in a sheet copied to the clipboard. For
    // "Matryca" and "2004" the line holds Matryca, S-Matryca, EW, an empty remark, Magazyn, 2004,
    // fi 10 and an empty second feature.
    QString text = u"Nazwa\tSymbol\tNr ewid.\tUwagi\tLokalizacja\tRok\tCecha 1\tCecha 2\r\n"_s;
    for (const auto& [name, year] : rows)
        text += name + u"\tS-"_s + name + u"\tEW\t\tMagazyn\t"_s + year + u"\tfi 10\t\r\n"_s;
    return text;
}

} // namespace

class ToolImport : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        group = addDict(13, u"Wykrojniki"_s);
    }

    void open(TTOOLS_Import& w, const QString& sheet, bool withGroup = true)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The clipboard is filled before the click, because the paste button takes the sheet from
        // there.
        QGuiApplication::clipboard()->setText(sheet);
        click(w.XiButton_paste);
        if (withGroup) {
            // The group is both the id in the control's tag and the name it shows; without a group
            // neither is touched.
            SetTag(w.MultiEdit_grupa, group);
            w.MultiEdit_grupa->writevstring(u"Wykrojniki"_s);
        }
    }

    // The tools in the database: "name|m|status|group|rok|symbol|n_inw|lokalizacja|cecha1|barkod is the
    // id's".
    std::string stored()
    {
        QStringList rows;
        for (const QString& r : TempDatabase::rows(
                 t.db(),
                 u"select nazwa, m, status, id_gr, rok, symbol, n_inw, lokalizacja, cecha1, barkod, id "
                 u"from tools order by id"_s)) {
            // Ids differ from run to run, so the cells that depend on them become words: cell 3
            // reads "grupa" if it is the chosen group, and cell 9 reads "kod" if the barcode is
            // the one made from the row's own id in cell 10. A mismatch shows as "?". The id is
            // dropped last, once the code has been compared with it.
            QStringList cells = r.split(u'|');
            cells[3] = cells[3].toInt() == group ? u"grupa"_s : u"?"_s;
            cells[9] = cells[9] == TCode_Ean().Ean13Create(cells[10].toInt()) ? u"kod"_s : u"?"_s;
            cells.removeLast();
            rows << cells.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }

    int group = 0;
};

TEST_F(ToolImport, AddsThePastedToolsMarkedUsableOfTheGroupEachWithItsOwnCode)
{
    TTOOLS_Import w;
    // The template of the sheet: the captions, features numbered.
    click(w.XiButton_columns);
    // Checked before open(), which puts the sheet on the clipboard in place of this template.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u"Nazwa\tSymbol\t%1\t%2\tLokalizacja\t%3\tCecha 1\tCecha 2\t"_s.arg(slang(264), slang(229),
                                                                                  slang(23)));
    // Two forms of year at once: "2004,0" is stored as 2004 and an empty cell as 0.
    open(w, ToolSheet({{u"Matryca"_s, u"2004,0"_s}, {u"Stempel"_s, QString()}}));
    ExpectWholeTexts(w);
    EXPECT_EQ(w.Label_count->text(), u"rekordów do dodania: 2"_s);
    answer(true);
    click(w.XiButton_run);

    EXPECT_EQ(stored(), "Matryca|1|0|grupa|2004|S-Matryca|EW|Magazyn|fi 10|kod\n"
                        "Stempel|1|0|grupa|0|S-Stempel|EW|Magazyn|fi 10|kod");
    // Stempel is the last line of the sheet, so last_id is the id of the last tool added.
    EXPECT_EQ(w.last_id, number(u"select id from tools where nazwa = 'Stempel'"_s));
    EXPECT_EQ(w.Tag, 10);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ToolImport, AYearThatIsNoNumberIsRefusedAtThePaste)
{
    TTOOLS_Import w;
    // The recorder has to be there before open(), as the message already comes from the paste
    // inside it.
    MessageRecorder messages;
    open(w, ToolSheet({{u"Matryca"_s, u"abc"_s}}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"„abc” nie jest liczbą"_s))
        << qPrintable(messages.shown[0].second);
    // The bad year leaves no rows to import, so the run that follows has nothing to add.
    EXPECT_EQ(w.imp.rows, 0);
    click(w.XiButton_run);
    EXPECT_EQ(number(u"select count(*) from tools"_s), 0);
    w.close();
}

TEST_F(ToolImport, WithoutAGroupNothingIsAddedAndTheWindowStaysOpen)
{
    TTOOLS_Import w;
    open(w, ToolSheet({{u"Matryca"_s, u"2004"_s}}), false);
    // Created after the paste, so the single message counted below comes from the run.
    MessageRecorder messages;
    answer(true);
    click(w.XiButton_run);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Nie wybrano domyślnej GRUPY dla importowanych rekordów"_s);
    EXPECT_EQ(number(u"select count(*) from tools"_s), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.last_id, 0);
    w.close();
}

TEST_F(ToolImport, ARefusedRowAddsNoToolOfThePaste)
{
    // The trigger refuses one name only, and that row stands between two good ones. The changed
    // terminator lets the trigger body keep its own semicolons.
    script(uR"(
create exception ex_refused 'odmowa';
set term ^;
create trigger tools_no_scrap for tools before insert as
begin if (new.nazwa = 'Złom') then exception ex_refused 'złom nie jest narzędziem'; end^
set term ;^
)"_s);
    TTOOLS_Import w;
    open(w, ToolSheet({{u"Matryca"_s, u"2004"_s}, {u"Złom"_s, u"2004"_s}, {u"Stempel"_s, u"2004"_s}}));
    MessageRecorder messages;
    answer(true);
    click(w.XiButton_run);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Błąd SQL"_s));
    // Rows are counted as in the sheet, heading included: the heading is 1, Matryca 2 and Złom 3.
    EXPECT_TRUE(messages.shown[0].second.contains(u"Wiersz 3 (Złom)"_s));
    EXPECT_TRUE(messages.shown[0].second.contains(u"złom nie jest narzędziem"_s))
        << qPrintable(messages.shown[0].second);
    // Matryca comes before the refused row and would have been accepted, yet it is not in the
    // table either: the paste is added whole or not at all. last_id stays 0 to match.
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(w.last_id, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.CheckBox_close->isChecked());
    w.close();
}
