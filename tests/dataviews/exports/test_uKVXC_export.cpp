// The list export: cell texts by kind, the window's table and options, each
// output opened back, the column choice kept per list and failed writes.

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "core/uKVX_CORE.h"
#include "exports/ExportFiles.h"
#include "exports/uKVXC_Export_Form.h"
#include "exports/uKVXC_export.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One text with something awkward for each output: a semicolon, quotes and a line break for
// delimited text, angle brackets and an ampersand for XML and HTML, and Polish letters for the
// encoding.
const QString kTricky = u"Łódź; \"duży\"\nzawór <b> & co"_s;

// Keeps only the text of the cell; the number, decimal and value members are checked separately at
// the end of the first test.
QString CellText(const QVariant& v, int mode, bool comma = false,
                 TKVXC_Export_Form::TimeFormat format = TKVXC_Export_Form::DaysAndClock)
{
    return TKVXC_Export_Form::CellFor(v, mode, comma, format).text;
}

QByteArray onDisk(const QString& path)
{
    QFile f(path);
    // The marker tells a file that could not be opened from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QPushButton* Button(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

QCheckBox* CheckBox(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QCheckBox*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no check box " << text.toStdString();
    return nullptr;
}

// The lookup is made at each call, so the caption follows the phrase table at the time the test
// runs, not at static initialisation.
QString ExcelButton()
{
    return slang(116) + u" (XLSX)"_s;
}

// Saves through the button, typing path into the file dialog it opens.
void SaveWith(QWidget* w, const QString& button, const QString& path)
{
    // The handler has to be registered before the click, since the click opens the modal dialog
    // and the typing must happen while that is open. The path is captured by value because the
    // handler runs later.
    ModalDriver::whenModal<QFileDialog>([path](QFileDialog* d) {
        auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_TRUE(name);
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    click(Button(w, button));
}

// Unticks column i of the check list by the keyboard.
void Untick(TKVXC_Export_Form* w, int i)
{
    // Space toggles the tick of the current item, so the column has to be ticked beforehand;
    // calling this twice would tick it again.
    w->columnList()->setCurrentRow(i);
    QTest::keyClick(w->columnList(), Qt::Key_Space);
}

} // namespace

TEST(ExportCells, TextByKindAndOptions)
{
    const QVariant dateTime = WallClock(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Day zero of the spreadsheet and Delphi calendar. At midnight it stands for no date, and mode
    // 3 has to give an empty text for it, just as for a null.
    const QVariant zeroDate = WallClock(QDate(1899, 12, 30), QTime(0, 0));
    using TF = TKVXC_Export_Form::TimeFormat;
    // Mode 4 takes seconds: 90061 is 86400 + 3600 + 60 + 1, hence 1D 01:01:01. As minutes it is
    // 1501.02, shown as 1501, and as hours 25.0169, shown as 25.02. Ninety seconds round up to 2
    // minutes. The comma option changes only the decimal sign.
    struct Case {
        QVariant value;
        int mode;
        bool comma;
        TF format;
        QString text;
    } cases[] = {
        {u"Ącki"_s, 0, false, TF::DaysAndClock, u"Ącki"_s},
        {QVariant(), 0, false, TF::DaysAndClock, QString()},
        {2.6, 1, false, TF::DaysAndClock, u"3"_s},
        {1234.5, 2, false, TF::DaysAndClock, u"1234.50"_s},
        {1234.5, 2, true, TF::DaysAndClock, u"1234,50"_s},
        {-0.005, 2, false, TF::DaysAndClock, u"-0.01"_s},
        {dateTime, 3, false, TF::DaysAndClock, u"2024-03-05 14:07:09"_s},
        {zeroDate, 3, false, TF::DaysAndClock, QString()},
        {QVariant(), 3, false, TF::DaysAndClock, QString()},
        {90061, 4, false, TF::DaysAndClock, u"1D 01:01:01"_s},
        {0, 4, false, TF::DaysAndClock, u"00:00:00"_s},
        {90061, 4, false, TF::Seconds, u"90061"_s},
        {90061, 4, false, TF::Minutes, u"1501"_s},
        {90, 4, false, TF::Minutes, u"2"_s},
        {90061, 4, false, TF::Hours, u"25.02"_s},
        {90061, 4, true, TF::Hours, u"25,02"_s},
        {dateTime, 5, false, TF::DaysAndClock, u"2024-03-05  14:07:09"_s},
        {dateTime, 6, false, TF::DaysAndClock, u"2024-03-05"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellText(c.value, c.mode, c.comma, c.format), c.text)
            << "mode " << c.mode << " value " << c.value.toString().toStdString();

    // Spreadsheets get numbers as numbers: integers whole, decimals unrounded
    // (the cell shows two of them).
    const ExportCell hours = TKVXC_Export_Form::CellFor(90061, 4, true, TF::Hours);
    // The decimal comma was asked for here, yet it may affect only the text: the value stays the
    // full 25.0169 hours.
    EXPECT_TRUE(hours.number && hours.decimal);
    EXPECT_DOUBLE_EQ(hours.value, 90061 / 3600.0);
    const ExportCell amount = TKVXC_Export_Form::CellFor(3.1078, 2, false, TF::DaysAndClock);
    EXPECT_EQ(amount.text, u"3.11"_s);
    EXPECT_DOUBLE_EQ(amount.value, 3.1078);
    EXPECT_TRUE(TKVXC_Export_Form::CellFor(7, 1, false, TF::DaysAndClock).number);
    // Days with a clock are no longer a plain number, so the same seconds go out as text in this
    // format.
    EXPECT_FALSE(TKVXC_Export_Form::CellFor(90061, 4, false, TF::DaysAndClock).number);
}

TEST(Exporter, KeepsAtMostItsColumnsAndTranslatesCaptions)
{
    TKVX_Exporter e;
    e.AddStr(u"A"_s, u"Zapisz^L149"_s);
    e.AddField(4, u"B"_s, u"Zapisz^L149"_s);
    // AddStr resolves the ^L code of the caption through the phrase table, whereas AddField takes
    // the caption as given.
    EXPECT_EQ(e.f[0].flabel, slang(149));
    EXPECT_EQ(e.f[1].flabel, u"Zapisz^L149"_s);
    EXPECT_EQ(e.f[1].mode, 4);
    // Two columns exist already and MaxColumns + 3 more are attempted, so the last five calls have
    // to be ignored.
    for (int i = 2; i < TKVX_Exporter::MaxColumns + 5; ++i)
        e.AddInt(u"C"_s, u"C"_s);
    EXPECT_EQ(e.idx, TKVX_Exporter::MaxColumns);
}

// Opens the real export window over a two-row table in a temporary database. SetUp fills the table
// and declares five columns, a test adjusts the exporter, and Fire runs the window while the
// test's callback operates it. Files and settings go to a temporary directory of each test.
class ExportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings file is global state. The original is set aside here and put back in
        // TearDown, so column choices made by a test never reach it.
        savedSettings = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile =
            std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s, IniFile::Mode::WriteThrough);

        fb::Transaction setup(&t.db());
        fb::Query q(&t.db(), &setup);
        setup.start();
        q.setSql(u"create table e (id integer, nazwa varchar(60), ilosc integer, cena double precision, "
                 "kiedy timestamp, czas integer)"_s);
        q.execute();
        // Firebird lets a new table be used only after its creation is committed, so this commit
        // has to come before the inserts.
        setup.commit();
        // The second row holds the edge values: a negative integer, a fraction below one, a null
        // date and a duration of zero.
        const QVariantList rows[] = {
            {1, kTricky, 7, 1234.5, WallClock(QDate(2024, 3, 5), QTime(14, 7, 9)), 90061},
            {2, u"Żuraw"_s, -3, 0.5, QVariant(), 0},
        };
        for (const QVariantList& row : rows) {
            setup.start();
            q.setSql(u"insert into e values (:id, :nazwa, :ilosc, :cena, :kiedy, :czas)"_s);
            // Parameters are set by position, so the values of a row follow the order of the names
            // in the statement.
            for (int i = 0; i < row.size(); ++i)
                q.setParam(i, row[i]);
            q.execute();
            setup.commit();
        }
        // The reading transaction starts after the last commit and so sees both rows whatever its
        // isolation.
        tra.start();
        ds.setSelectSql(u"select * from e order by id"_s);
        ds.open();

        // ID is read by the query but not exported. The last column has an empty caption on
        // purpose, since every output has to cope with one.
        exporter.DS = &ds;
        exporter.AddStr(u"NAZWA"_s, u"Nazwa"_s);
        exporter.AddInt(u"ILOSC"_s, u"1. Ilość szt."_s);
        exporter.AddFloat(u"CENA"_s, u"Cena <zł>"_s);
        exporter.AddField(3, u"KIEDY"_s, u"Kiedy"_s);
        exporter.AddField(4, u"CZAS"_s, QString());
    }
    // Runs before the members are destroyed, so the temporary settings object is gone before its
    // directory is removed.
    void TearDown() override { KVX->CFG->A.AppLIniFile = std::move(savedSettings); }

    // Fires the exporter and drives its window once the table is built; the
    // window is closed with Esc afterwards.
    void Fire(std::function<void(TKVXC_Export_Form*)> drive)
    {
        // Without this flag a window that never opened would let the test pass with none of its
        // checks run.
        bool driven = false;
        ModalDriver::whenModal<TKVXC_Export_Form>([&](TKVXC_Export_Form* w) {
            ExpectWholeTexts(*w);
            // The table is not necessarily complete when the window appears, so the callback waits
            // for it. If the wait fails the macro leaves the callback and driven stays false.
            QTRY_VERIFY(w->built());
            drive(w);
            driven = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Returns once the window is closed, which is what allows the callback above to capture
        // local variables by reference.
        exporter.Fire();
        EXPECT_TRUE(driven);
    }

    QString file(const QString& name) const { return dir.path() + u"/"_s + name; }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> savedSettings;
    TempDatabase t;
    // The order of these members matters: the transaction needs the database and the data set
    // needs both, and destruction runs the other way round.
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
    TKVX_Exporter exporter;
};

TEST_F(ExportWindow, TableFollowsTheOptionsAndLeavesTheCurrentRow)
{
    exporter.show_time_selector = true;
    // Filling the table means reading all rows of the data set. The position is set here and
    // compared after the window closes.
    ds.setRecNo(1);
    Fire([](TKVXC_Export_Form* w) {
        // The model is fetched once and read again after the options change, so the test relies on
        // the grid keeping the same model through a rebuild.
        const QAbstractItemModel* m = w->grid()->model();
        ASSERT_EQ(m->rowCount(), 2);
        ASSERT_EQ(m->columnCount(), 5);
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"1. Ilość szt."_s);
        EXPECT_EQ(m->index(0, 0).data().toString(), kTricky);
        EXPECT_EQ(m->index(0, 2).data().toString(), u"1234.50"_s);
        EXPECT_EQ(m->index(1, 3).data().toString(), QString());
        EXPECT_EQ(m->index(0, 4).data().toString(), u"1D 01:01:01"_s);

        auto* combo = w->findChild<QComboBox*>();
        ASSERT_TRUE(combo && combo->isVisible());
        // Phrase 122 labels the option for the decimal comma, which applies to the price and,
        // further down, to the hours too.
        click(CheckBox(w, slang(122)));
        combo->setFocus();
        // Each key press moves one format on, from days with a clock through seconds and minutes
        // to hours.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), TKVXC_Export_Form::Hours);
        EXPECT_EQ(m->index(0, 2).data().toString(), u"1234,50"_s);
        EXPECT_EQ(m->index(0, 4).data().toString(), u"25,02"_s);
    });
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(ExportWindow, XlsxHoldsNumbersAsNumbersWithOrWithoutTheCaptionRow)
{
    Fire([this](TKVXC_Export_Form* w) {
        SaveWith(w, ExcelButton(), file(u"z.xlsx"_s));
        // The caption row is on by default, so this click turns it off for the second file.
        click(CheckBox(w, u"Z nagłówkiem"_s));
        SaveWith(w, ExcelButton(), file(u"bez.xlsx"_s));
    });
    const auto with = XlsxCells(file(u"z.xlsx"_s));
    EXPECT_EQ(with.value(u"A1"_s), u"s:Nazwa"_s);
    EXPECT_EQ(with.value(u"C1"_s), u"s:Cena <zł>"_s);
    EXPECT_EQ(with.value(u"A2"_s), u"s:"_s + kTricky);
    EXPECT_EQ(with.value(u"B2"_s), u"n:7"_s);
    EXPECT_EQ(with.value(u"C2"_s), u"n:1234.5"_s);
    // Dates and durations with days go out as text; only the integer and decimal columns are
    // numbers here.
    EXPECT_EQ(with.value(u"D2"_s), u"s:2024-03-05 14:07:09"_s);
    EXPECT_EQ(with.value(u"E2"_s), u"s:1D 01:01:01"_s);
    EXPECT_FALSE(with.contains(u"D3"_s)); // an empty date is no cell
    EXPECT_EQ(with.value(u"B3"_s), u"n:-3"_s);

    // Without captions the data moves up one row, so A2 now holds the second record and A3 does
    // not exist.
    const auto without = XlsxCells(file(u"bez.xlsx"_s));
    EXPECT_EQ(without.value(u"A1"_s), u"s:"_s + kTricky);
    EXPECT_EQ(without.value(u"A2"_s), u"s:Żuraw"_s);
    EXPECT_FALSE(without.contains(u"A3"_s));
}

TEST_F(ExportWindow, XlsxKeepsEveryDecimalAndShowsTwo)
{
    exporter.show_time_selector = true;
    Fire([this](TKVXC_Export_Form* w) {
        auto* combo = w->findChild<QComboBox*>();
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(TKVXC_Export_Form::Hours);
        SaveWith(w, ExcelButton(), file(u"h.xlsx"_s));
    });
    const auto cells = XlsxCells(file(u"h.xlsx"_s));
    // The prefix n: is cut off before the conversion.
    EXPECT_DOUBLE_EQ(cells.value(u"E2"_s).mid(2).toDouble(), 90061 / 3600.0); // not 25.02
    EXPECT_EQ(cells.value(u"C3"_s), u"n:0.5"_s);
    const auto formats = XlsxNumberFormats(file(u"h.xlsx"_s));
    // E3 is a duration of zero, and it still gets the two-decimal format: the format goes with the
    // kind of column, not with the value.
    for (const QString& ref : {u"C2"_s, u"C3"_s, u"E2"_s, u"E3"_s})
        EXPECT_EQ(formats.value(ref), u"0.00"_s) << ref.toStdString();
    EXPECT_FALSE(formats.contains(u"B2"_s)); // an integer as it is
}

TEST_F(ExportWindow, CsvQuotesWhatItMustAndLeavesOutUntickedColumns)
{
    Fire([this](TKVXC_Export_Form* w) {
        // Column 3 is Kiedy. The untick lasts for the window, so both files below lack that
        // column.
        Untick(w, 3);
        SaveWith(w, slang(117), file(u"z.csv"_s));
        click(CheckBox(w, u"Z nagłówkiem"_s));
        SaveWith(w, slang(117), file(u"bez.csv"_s));
    });
    // The empty caption stays as an empty cell, which keeps the captions and the data the same
    // width.
    const Rows expected = {
        {u"Nazwa"_s, u"1. Ilość szt."_s, u"Cena <zł>"_s, QString()},
        {kTricky, u"7"_s, u"1234.50"_s, u"1D 01:01:01"_s},
        {u"Żuraw"_s, u"-3"_s, u"0.50"_s, u"00:00:00"_s},
    };
    const QByteArray bytes = onDisk(file(u"z.csv"_s));
    EXPECT_EQ(ParseDelimited(QString::fromUtf8(bytes), u';'), expected);
    EXPECT_TRUE(bytes.contains("\"\"du\xc5\xbcy\"\"")); // quotes doubled, UTF-8
    EXPECT_EQ(ParseDelimited(QString::fromUtf8(onDisk(file(u"bez.csv"_s))), u';'), expected.mid(1));

    // An empty list gives the caption row alone.
    ds.setFilter([](const fb::DataSet&, int) { return false; });
    Fire([this](TKVXC_Export_Form* w) { SaveWith(w, slang(117), file(u"pusty.csv"_s)); });
    EXPECT_EQ(ParseDelimited(QString::fromUtf8(onDisk(file(u"pusty.csv"_s))), u';'),
              (Rows{{u"Nazwa"_s, u"1. Ilość szt."_s, u"Cena <zł>"_s, u"Kiedy"_s, QString()}}));
}

TEST_F(ExportWindow, XmlNamesAreValidAndValuesComeBackWhole)
{
    exporter.w_name = u"Części 2024"_s;
    Fire([this](TKVXC_Export_Form* w) { SaveWith(w, slang(118), file(u"l.xml"_s)); });

    QXmlStreamReader xml(onDisk(file(u"l.xml"_s)));
    QStringList names;
    QStringList values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        names << xml.name().toString();
        // The first two elements are the root and the first record, which have children rather
        // than text. After them, whatever is not a record element X11 is a field, and its text is
        // read.
        if (names.size() > 2 && names.constLast() != u"X11"_s) values << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Characters not allowed in an XML name become underscores, and a name starting with a digit
    // gets one in front: 1. Ilość szt. turns into _1._Ilość_szt. An empty caption falls back to
    // kolumna with the column's number, counted from 1.
    EXPECT_EQ(names.mid(0, 7), (QStringList{u"Części_2024"_s, u"X11"_s, u"Nazwa"_s, u"_1._Ilość_szt."_s,
                                            u"Cena__zł_"_s, u"Kiedy"_s, u"kolumna5"_s}));
    EXPECT_EQ(names.count(u"X11"_s), 2);
    EXPECT_EQ(values.mid(0, 5),
              (QStringList{kTricky, u"7"_s, u"1234.50"_s, u"2024-03-05 14:07:09"_s, u"1D 01:01:01"_s}));
}

TEST_F(ExportWindow, HtmlAndClipboardEscapeEveryCell)
{
    QString html;
    Fire([&](TKVXC_Export_Form* w) {
        SaveWith(w, slang(119), file(u"l.html"_s));
        click(Button(w, slang(120)));
        // Read before the next button is clicked, since that click replaces the clipboard. value
        // returns an empty text for an absent row or cell, so a short result fails the comparison
        // without a crash.
        EXPECT_EQ(ParseDelimited(QApplication::clipboard()->text(), u'\t').value(1).value(0), kTricky);
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
        // This button offers the table in two forms at once, HTML and tab-separated text, while
        // the previous one gives the text alone.
        click(Button(w, slang(121)));
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_TRUE(data->hasHtml() && data->hasText());
        html = data->html();
        const Rows text = ParseDelimited(data->text(), u'\t');
        ASSERT_EQ(text.size(), 3);
        EXPECT_EQ(text[0].value(2), u"Cena <zł>"_s);
        EXPECT_EQ(text[2], (QStringList{u"Żuraw"_s, u"-3"_s, u"0.50"_s, QString(), u"00:00:00"_s}));
    });
    const QString page = QString::fromUtf8(onDisk(file(u"l.html"_s)));
    // The saved page and the clipboard fragment have to escape alike. The line break inside the
    // cell stays a plain line feed in both.
    for (const QString& out : {page, html}) {
        EXPECT_TRUE(out.contains(u"<th>Cena &lt;zł&gt;</th>"_s));
        EXPECT_TRUE(out.contains(u"Łódź; &quot;duży&quot;\nzawór &lt;b&gt; &amp; co</td>"_s));
        EXPECT_FALSE(out.contains(u"<b>"_s));
    }
}

TEST_F(ExportWindow, ColumnChoiceIsKeptPerList)
{
    // The key names the settings section, and inside it each column has an entry expf followed by
    // its index, counted from 0.
    exporter.w_iiKey = u"lista_czesci"_s;
    Fire([](TKVXC_Export_Form* w) {
        EXPECT_FALSE(w->findChild<QComboBox*>()->isVisible());
        Untick(w, 1);
        EXPECT_TRUE(w->grid()->isColumnHidden(1));
    });
    IniFile& ini = *KVX->CFG->A.AppLIniFile;
    // Each default is the opposite of the expected value, so an entry that was never written fails
    // the check.
    EXPECT_FALSE(ini.readBool(u"lista_czesci"_s, u"expf1"_s, true));
    EXPECT_TRUE(ini.readBool(u"lista_czesci"_s, u"expf0"_s, false));

    // A second window on the same key has to start from the stored choice, both in the check list
    // and in the grid.
    Fire([](TKVXC_Export_Form* w) {
        EXPECT_EQ(w->columnList()->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(w->columnList()->item(2)->checkState(), Qt::Checked);
        EXPECT_TRUE(w->grid()->isColumnHidden(1));
        EXPECT_FALSE(w->grid()->isColumnHidden(2));
        // A changed option rebuilds the table but keeps the choice.
        click(CheckBox(w, slang(122)));
        EXPECT_TRUE(w->grid()->isColumnHidden(1));
        // chosenTable leaves the unticked column out, so four of the five captions remain.
        EXPECT_EQ(w->chosenTable().captions,
                  (QStringList{u"Nazwa"_s, u"Cena <zł>"_s, u"Kiedy"_s, QString()}));
    });
}

TEST_F(ExportWindow, LongTextKeepsItsColumnNarrowAndGoesOutWhole)
{
    fb::DataSet wide{&t.db(), &tra};
    // The system table rdb$database has exactly one row, which makes this a one-row list without a
    // table of its own.
    wide.setSelectSql(u"select rpad('Ł', 3000, 'x') as opis, 'krótki' as kod from rdb$database"_s);
    wide.open();
    // Drops the columns that SetUp declared, which this query does not return.
    exporter = {};
    exporter.DS = &wide;
    exporter.AddStr(u"OPIS"_s, u"Opis"_s);
    exporter.AddStr(u"KOD"_s, u"Kod"_s);
    Fire([](TKVXC_Export_Form* w) {
        EXPECT_EQ(w->grid()->columnWidth(0), TKVXC_Export_Form::MaxColumnWidth);
        EXPECT_LT(w->grid()->columnWidth(1), TKVXC_Export_Form::MaxColumnWidth);
        // The width limit concerns the display only: the exported cell still has all 3000
        // characters.
        EXPECT_EQ(w->chosenTable().rows.at(0).at(0).text.size(), 3000);
        // An option that rebuilds the table keeps the column narrow.
        click(CheckBox(w, slang(122)));
        EXPECT_EQ(w->grid()->columnWidth(0), TKVXC_Export_Form::MaxColumnWidth);
    });
}

TEST_F(ExportWindow, FailedWriteShowsTheStopBoxAndCancelDoesNothing)
{
    // The folder brak does not exist, so opening the file for writing fails for every kind of
    // output.
    const QString missing = dir.path() + u"/brak/plik"_s;
    for (const QString& button : {ExcelButton(), slang(117), slang(119), slang(118)}) {
        MessageRecorder messages;
        // Each button is used twice in one window, first with the path that cannot be written and
        // then with the file dialog cancelled. Exactly one message afterwards shows that the
        // failure was reported and the cancel was silent.
        Fire([&](TKVXC_Export_Form* w) {
            SaveWith(w, button, missing);
            ModalDriver::whenModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
            click(Button(w, button));
        });
        ASSERT_EQ(messages.shown.size(), 1u) << button.toStdString();
        EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
        EXPECT_EQ(messages.shown[0].second, slang(135));
    }
    // A failed export must not create the missing folder either.
    EXPECT_FALSE(QDir(dir.path()).exists(u"brak"_s));
}
