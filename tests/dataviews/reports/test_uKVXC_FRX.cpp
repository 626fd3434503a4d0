// Reports: variables printed literally, every export opened back, pictures and
// rich texts, the simple list print over a real dataset and the preview's zoom.

#include "FbDataSet.h"
#include "FbTransaction.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "PdfText.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "exports/ExportFiles.h"
#include "exports/TiffFile.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "reports/ReportFaces.h"
#include "reports/uKVXC_FRX.h"
#include "richtext/RtfReader.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Markup, an ampersand and a bracketed name that the footer does fill in elsewhere. A value parsed
// as HTML or expanded a second time would no longer read the same, so comparing with this text
// catches both.
const QString kTrickyReportText = u"<b>'x'</b> & [Page]"_s;
// Letters outside ASCII, the semicolon that separates the CSV fields, and double quotes: each
// export has to quote or encode at least one of them.
const QString kCity = u"Łódź; \"duży\""_s;

// Gives an empty array when the file can't be opened, so a file that was never written shows up as
// a failed comparison in the caller.
QByteArray OnDisk(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The darkest pixel of a picture: text shows as near black.
QRgb Darkest(const QImage& image)
{
    // Starts from white and takes only darker pixels, so a blank picture, or one that failed to
    // load and has no pixels, gives white and fails a "darker than 64" check.
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest)) darkest = image.pixel(x, y);
    return darkest;
}

// One page of a TIFF file read back by following the chain of image
// directories: its picture (8-bit RGB, one Deflate strip) and its strip's size.
struct TiffPage {
    QImage image;
    // The compressed length as the directory states it; TiffFile::SizeOf is later fed with these
    // to reckon the file's size again.
    quint64 stripBytes = 0;
};

// Problems are recorded as test failures and the pages read so far are returned, so a caller must
// still assert the number of pages before indexing the list.
QList<TiffPage> TiffPages(const QByteArray& tif)
{
    QList<TiffPage> pages;
    // The length is given because the signature ends in a zero byte; taken as a plain C string it
    // would be cut to three characters.
    if (!tif.startsWith(QByteArray("II*\0", 4))) {
        ADD_FAILURE() << "no little-endian TIFF";
        return pages;
    }
    // The header holds the first directory's offset at byte 4, and an offset of 0 ends the chain.
    // The limit of ten pages ends the loop even if a directory points back to an earlier one.
    for (quint32 ifd = qFromLittleEndian<quint32>(tif.constData() + 4); ifd != 0 && pages.size() < 10;) {
        // The entry count takes two bytes, which must lie inside the file before they are read.
        // The offset is widened first, so that adding 2 to a huge value can't wrap round in 32
        // bits.
        if (qsizetype(ifd) + 2 >= tif.size() || ifd % 2) {
            ADD_FAILURE() << "directory out of the file or not on a word: " << ifd;
            break;
        }
        const quint16 count = qFromLittleEndian<quint16>(tif.constData() + ifd);
        QMap<quint16, quint32> values;
        for (int e = 0; e < count; ++e) {
            // A directory is a two-byte count followed by entries of 12 bytes: tag at 0, type at
            // 2, count at 4, value or offset at 8. The second entry (e = 1) thus begins 14 bytes
            // into the directory.
            const char* entry = tif.constData() + ifd + 2 + 12 * e;
            const quint16 type = qFromLittleEndian<quint16>(entry + 2);
            const quint32 count1 = qFromLittleEndian<quint32>(entry + 4);
            // Type 3 is a 16-bit value. A single one sits in the first two bytes of the four-byte
            // field, so just those are read; the rest are taken as 32 bits, be it a value or an
            // offset.
            values[qFromLittleEndian<quint16>(entry)] = type == 3 && count1 == 1
                                                            ? qFromLittleEndian<quint16>(entry + 8)
                                                            : qFromLittleEndian<quint32>(entry + 8);
        }
        // A tag absent from the directory reads as 0 from the map, so these checks fail for a
        // missing tag as well as for a wrong one.
        EXPECT_EQ(values.value(259), 8u) << "Deflate";
        EXPECT_EQ(values.value(262), 2u) << "RGB";
        const int width = int(values.value(256)), height = int(values.value(257));
        const quint32 strip = values.value(273), bytes = values.value(279);
        if (qsizetype(strip) + bytes > tif.size()) {
            ADD_FAILURE() << "strip out of the file";
            break;
        }
        // qUncompress reads a zlib stream after its length, big-endian.
        QByteArray packed(4, '\0');
        // The length put in front is the one the picture should have: 794 by 1123 pixels at 3
        // bytes make 2,674,986. The size check below then compares it with what really came out.
        qToBigEndian(quint32(width * height * 3), packed.data());
        const QByteArray pixels = qUncompress(packed + tif.mid(strip, bytes));
        EXPECT_EQ(pixels.size(), qsizetype(width) * height * 3);
        QImage image(width, height, QImage::Format_RGB888);
        // Rows are copied one at a time because QImage pads each scan line to a multiple of four
        // bytes and the file doesn't: three pixels take 9 bytes in the file and 12 in the image.
        // The size test in the condition keeps memcpy inside the buffer.
        for (int y = 0; y < height && pixels.size() == qsizetype(width) * height * 3; ++y)
            memcpy(image.scanLine(y), pixels.constData() + qsizetype(y) * width * 3, size_t(width) * 3);
        pages << TiffPage{image, bytes};
        // The next directory's offset comes right after the last entry, hence the same 2 + 12 *
        // count step as above.
        ifd = qFromLittleEndian<quint32>(tif.constData() + ifd + 2 + 12 * count);
    }
    return pages;
}

// A report of two pages: a heading, a table with a text, a number and a code,
// and a second page after a page break.
class SmallReport : public ::testing::Test {
protected:
    // Leaves the report set up but not prepared. Tests that look at the document or its pages call
    // PrepareReport themselves; those that only export rely on the export to do it.
    SmallReport()
    {
        // Comes out as five rows in the exports: the heading, three table rows and the second
        // page's paragraph. The code 007 is there because read as a number it would lose its
        // zeros.
        report.SetLayout(u"<p>[v_header]</p>"
                         "<table border=\"1\" width=\"300\"><tr><td width=\"200\">Miasto</td><td "
                         "width=\"100\">Ilość</td></tr>"
                         "<tr><td>[miasto]</td><td>12.5</td></tr><tr><td>kod</td><td>007</td></tr></table>"
                         "<p style=\"page-break-before:always\">druga strona</p>"_s);
        // The left footer takes a value that itself contains [Page], the right one uses the page
        // variables directly, so the two together show what is expanded and what isn't.
        report.FooterLeft = u"[v_stopka]"_s;
        report.FooterRight = u"[Page] z [TotalPages#]"_s;
        // The three texts arrive as v_header, v_header2 and v_stopka, in that order; the middle
        // one is left empty on purpose for the check of an empty variable.
        FR_TOOL.SetStdVariable(&report, kTrickyReportText, QString(), kTrickyReportText);
        // Named in capitals while the layout writes [miasto], so the value appears only if names
        // are matched without regard to case.
        FR_TOOL.VAdd(&report, u"MIASTO"_s, kCity);
    }

    QString file(const QString& name) const { return dir.path() + u'/' + name; }

    // The filter is taken by value: the tests pass the shared filters of FR_TOOL, and the changes
    // to ShowDialog and FileName stay in the copy. With the dialog on, the test would wait for a
    // user.
    bool exportTo(TfrxExportFilter filter, const QString& path)
    {
        filter.ShowDialog = false;
        filter.FileName = path;
        return filter.Export(report);
    }

    // A folder of its own for each test, removed with the fixture, so the same file names can be
    // used again in every test.
    QTemporaryDir dir;
    TfrxReport report;
};

TEST_F(SmallReport, VariablesArePrintedLiterallyAndLetterCaseIsIgnored)
{
    ASSERT_TRUE(report.PrepareReport());
    EXPECT_EQ(report.PagesCount(), 2);
    const QString text = report.Document()->toPlainText();
    EXPECT_TRUE(text.contains(kTrickyReportText)) << text.toStdString();
    EXPECT_TRUE(text.contains(kCity));
    // An empty value still counts as a variable that is set, which the empty string read on the
    // next line couldn't show by itself.
    EXPECT_TRUE(report.HasVariable(u"v_HEADER2"_s));
    EXPECT_EQ(report.Variable(u"v_header2"_s), QString());
    // The footer fills in the page numbers but leaves the value's own brackets.
    EXPECT_EQ(report.FooterLeftText(1), kTrickyReportText);
    EXPECT_EQ(report.FooterRightText(2), u"2 z 2"_s);
    // A bracket that names nothing stays as it is.
    report.SetLayout(u"<p>[brak] [[v_stopka]]</p>"_s);
    ASSERT_TRUE(report.PrepareReport());
    // Only the inner pair of [[v_stopka]] is used up by the name; the outer pair stays around the
    // value. The value's own [Page] isn't expanded in the body either.
    EXPECT_EQ(report.Document()->toPlainText(), u"[brak] ["_s + kTrickyReportText + u']');
}

TEST_F(SmallReport, ReportWithoutLayoutIsNotPrepared)
{
    // A separate report without a layout; the fixture's own one is left alone and only its folder
    // is used.
    TfrxReport empty;
    EXPECT_FALSE(empty.PrepareReport());
    TfrxExportFilter pdf{TfrxExportFilter::PDF};
    pdf.ShowDialog = false;
    pdf.FileName = file(u"x.pdf"_s);
    EXPECT_FALSE(pdf.Export(empty));
    // A refused export must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(pdf.FileName));
}

TEST_F(SmallReport, SaveAsPdfWritesEveryPageWithoutAskingAndAsksAgainAfterwards)
{
    const QString path = file(u"raport.pdf"_s);
    // PrepareReport isn't called first: saving has to prepare the report by itself.
    ASSERT_TRUE(FR_TOOL.SaveAsPDF(&report, path));
    EXPECT_TRUE(OnDisk(path).startsWith("%PDF"));
    // Read back by a PDF reader: the variables' text as it was given, the cells
    // and the footer of each page.
    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(kTrickyReportText)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(kCity)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"12.5"_s));
    EXPECT_TRUE(PdfTextHas(pages[0], u"1 z 2"_s));
    EXPECT_TRUE(pages[1].contains(u"druga strona"_s));
    EXPECT_TRUE(PdfTextHas(pages[1], u"2 z 2"_s));
    // SaveAsPDF works through the shared filter. The path stays in it, but ShowDialog has to be on
    // again, or the next export through that filter would write without asking.
    EXPECT_EQ(FR_TOOL.frxPDFExport1.FileName, path);
    EXPECT_TRUE(FR_TOOL.frxPDFExport1.ShowDialog);
}

TEST_F(SmallReport, APdfIsSetInTheHouseFontWhicheverFontsTheMachineHas)
{
    // The layout names no font, the footer is drawn apart, part of it bold.
    const QString path = file(u"raport.pdf"_s);
    ASSERT_TRUE(FR_TOOL.SaveAsPDF(&report, path));
    // The pdffonts program from Poppler has to be on the path; if it can't be started,
    // waitForFinished returns false and the test stops there.
    QProcess tool;
    tool.start(u"pdffonts"_s, {path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // Two lines of headings, then a font a line (a subset's name has a tag before '+').
    const QStringList fonts =
        QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    // Matches names such as "ABCDEF+DejaVuSans-Bold". The blank at the end requires the name to
    // stop there, so a longer one like DejaVuSansMono doesn't pass.
    static const QRegularExpression house(u"^([A-Z]{6}\\+)?DejaVuSans(-Bold)? "_s);
    for (const QString& font : fonts)
        EXPECT_TRUE(house.match(font).hasMatch()) << font.toStdString();
}

TEST_F(SmallReport, TextExportsKeepTheCellsAndEscapeHtml)
{
    ASSERT_TRUE(exportTo(FR_TOOL.frxCSVExport1, file(u"r.csv"_s)));
    // Parsed back with the same separator, so the city's semicolon and quotes must have been
    // quoted properly: otherwise its row would have three fields, not two.
    const Rows csv = ParseDelimited(QString::fromUtf8(OnDisk(file(u"r.csv"_s))), u';');
    const Rows expected = {{kTrickyReportText},
                           {u"Miasto"_s, u"Ilość"_s},
                           {kCity, u"12.5"_s},
                           {u"kod"_s, u"007"_s},
                           {u"druga strona"_s}};
    EXPECT_EQ(csv, expected);

    ASSERT_TRUE(exportTo(FR_TOOL.frxSimpleTextExport1, file(u"r.txt"_s)));
    const QStringList lines =
        QString::fromUtf8(OnDisk(file(u"r.txt"_s))).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    // Plain text separates cells by tabs and quotes nothing, so the city is compared exactly as it
    // was given.
    EXPECT_EQ(lines[2].split(u'\t'), QStringList({kCity, u"12.5"_s}));

    ASSERT_TRUE(exportTo(FR_TOOL.frxHTMLExport1, file(u"r.html"_s)));
    const QString html = QString::fromUtf8(OnDisk(file(u"r.html"_s)));
    // The angle brackets and the ampersand are escaped, the apostrophes and square brackets are
    // left as they are.
    EXPECT_TRUE(html.contains(u"&lt;b&gt;'x'&lt;/b&gt; &amp; [Page]"_s)) << html.toStdString();
    EXPECT_FALSE(html.contains(u"<b>'x'"_s));
}

TEST_F(SmallReport, BlanksAroundAValueStayInThePageAndEveryExport)
{
    const QString padded = u"  a  "_s;
    // Replaces the value the fixture set under MIASTO, since both spellings name the same
    // variable.
    FR_TOOL.VAdd(&report, u"miasto"_s, padded);
    ASSERT_TRUE(report.PrepareReport());
    const std::vector<ReportTable> tables = ReportTables(report);
    ASSERT_GE(tables.size(), 2u);
    // Paragraphs are listed among the tables too: index 0 is the heading and index 1 the real
    // table, whose row 1 holds the city, below the captions.
    EXPECT_EQ(tables[1].rows.at(1), QStringList({padded, u"12.5"_s}));

    // The line breaks and indents of a layout are no part of a cell.
    TfrxReport indented;
    indented.SetLayout(u"<table>\n <tr>\n  <td>\n   [miasto]\n  </td>\n  <td> b  c </td>\n </tr>\n</table>\n"
                       "<p>\n  [miasto]\n</p>\n"_s);
    indented.SetVariable(u"miasto"_s, padded);
    ASSERT_TRUE(indented.PrepareReport());
    const std::vector<ReportTable> laidOut = ReportTables(indented);
    ASSERT_EQ(laidOut.size(), 2u);
    // Blanks typed in the layout collapse as in HTML, so " b  c " becomes "b c", while the blanks
    // that came with the variable stay on both sides.
    EXPECT_EQ(laidOut[0].rows.at(0), QStringList({padded, u"b c"_s}));
    EXPECT_EQ(laidOut[1].rows.at(0), QStringList({padded}));

    ASSERT_TRUE(exportTo(FR_TOOL.frxCSVExport1, file(u"r.csv"_s)));
    // Row 2 counts the heading as row 0 and the captions as row 1.
    EXPECT_EQ(ParseDelimited(QString::fromUtf8(OnDisk(file(u"r.csv"_s))), u';').at(2),
              QStringList({padded, u"12.5"_s}));
    ASSERT_TRUE(exportTo(FR_TOOL.frxSimpleTextExport1, file(u"r.txt"_s)));
    // Empty lines aren't skipped here, so index 2 also shows that no blank line stands before the
    // city's row.
    EXPECT_EQ(QString::fromUtf8(OnDisk(file(u"r.txt"_s))).split(u"\r\n"_s).at(2).split(u'\t'),
              QStringList({padded, u"12.5"_s}));
    ASSERT_TRUE(exportTo(FR_TOOL.frxXLSExport1, file(u"r.xlsx"_s)));
    // XlsxCells puts "s:" before a text cell and "n:" before a number; A3 is the third exported
    // row.
    EXPECT_EQ(XlsxCells(file(u"r.xlsx"_s)).value(u"A3"_s), u"s:"_s + padded);

    // Shown by whatever reads the HTML back, the blanks are still there.
    ASSERT_TRUE(exportTo(FR_TOOL.frxHTMLExport1, file(u"r.html"_s)));
    QTextDocument shown;
    shown.setHtml(QString::fromUtf8(OnDisk(file(u"r.html"_s))));
    // In the plain text each cell stands on its own line. With a line break required on both
    // sides, the blanks can be neither trimmed nor added to.
    EXPECT_TRUE(shown.toPlainText().contains(u'\n' + padded + u'\n')) << shown.toPlainText().toStdString();
}

TEST_F(SmallReport, SpreadsheetsGetNumbersAsNumbersAndCodesAsText)
{
    ASSERT_TRUE(exportTo(FR_TOOL.frxXLSExport1, file(u"r.xlsx"_s)));
    const QMap<QString, QString> xlsx = XlsxCells(file(u"r.xlsx"_s));
    EXPECT_EQ(xlsx.value(u"A1"_s), u"s:"_s + kTrickyReportText);
    EXPECT_EQ(xlsx.value(u"A3"_s), u"s:"_s + kCity);
    EXPECT_EQ(xlsx.value(u"B3"_s), u"n:12.5"_s);
    // As a number it would be shown as 7, so a figure with leading zeros has to stay text although
    // it consists of digits only.
    EXPECT_EQ(xlsx.value(u"B4"_s), u"s:007"_s);

    // OpenDocument: the kind of file first and stored, the cells in content.xml.
    const QString ods = file(u"r.ods"_s);
    ASSERT_TRUE(exportTo(FR_TOOL.frxODSExport1, ods));
    // A ZIP entry begins with a header of 30 bytes and then its name, so these eight bytes name
    // the first entry of the archive.
    EXPECT_EQ(OnDisk(ods).mid(30, 8), "mimetype");
    EXPECT_EQ(Unzipped(ods, u"mimetype"_s), "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_TRUE(Unzipped(ods, u"META-INF/manifest.xml"_s).contains("content.xml"));
    const QString office = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
    QXmlStreamReader content(Unzipped(ods, u"content.xml"_s));
    QStringList cells;
    while (!content.atEnd())
        if (content.readNext() == QXmlStreamReader::StartElement && content.name() == u"table-cell"_s) {
            const QString type = content.attributes().value(office, u"value-type"_s).toString();
            // The cell's text lies in a nested element, which readElementText treats as an error
            // unless told to include children. The call also moves the reader to the end of the
            // cell, so the loop goes on behind it.
            cells << type + u':' + content.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    EXPECT_FALSE(content.hasError()) << content.errorString().toStdString();
    EXPECT_EQ(cells, QStringList({u"string:"_s + kTrickyReportText, u"string:Miasto"_s, u"string:Ilość"_s,
                                  u"string:"_s + kCity, u"float:12.5"_s, u"string:kod"_s, u"string:007"_s,
                                  u"string:druga strona"_s}));

    ASSERT_TRUE(exportTo(FR_TOOL.frxXMLExport1, file(u"r.xml"_s)));
    QXmlStreamReader xml(OnDisk(file(u"r.xml"_s)));
    QList<QStringList> rows;
    QStringList names;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        names << xml.name().toString();
        // Each Row opens a new list and each Data is added to the list opened last, which gives
        // the cells back row by row.
        if (xml.name() == u"Row"_s) rows << QStringList();
        if (xml.name() == u"Data"_s) {
            EXPECT_EQ(xml.namespaceUri(), u"urn:schemas-microsoft-com:office:spreadsheet"_s);
            const QString type = xml.attributes()
                                     .value(u"urn:schemas-microsoft-com:office:spreadsheet"_s, u"Type"_s)
                                     .toString();
            rows.last() << type + u':' + xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Only start elements reach this list, so its first three show that Worksheet directly follows
    // Workbook and Table directly follows Worksheet.
    EXPECT_EQ(names.mid(0, 3), QStringList({u"Workbook"_s, u"Worksheet"_s, u"Table"_s}));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2], QStringList({u"String:"_s + kCity, u"Number:12.5"_s}));
    EXPECT_EQ(rows[3], QStringList({u"String:kod"_s, u"String:007"_s}));
}

TEST_F(SmallReport, RtfHoldsTheTableRowsAndEscapesItsText)
{
    ASSERT_TRUE(exportTo(FR_TOOL.frxRTFExport1, file(u"r.rtf"_s)));
    const QByteArray rtf = OnDisk(file(u"r.rtf"_s));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    // Groups balance, counting no escaped brace, and the outer one closes last.
    int depth = 0;
    qsizetype outerClosed = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Steps over the character after a backslash. That skips escaped braces and
            // backslashes; for a control word it skips just its first letter, which can't be a
            // brace.
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth == 0 && outerClosed < 0) {
            // Keeps the first place where the depth returns to 0. In "{a{b}c}" the inner brace
            // takes it from 2 to 1 and the last one, at index 6, to 0.
            outerClosed = i;
        }
    }
    // Trimming allows for line ends after the closing brace. Nothing is cut from the front, where
    // the signature has been checked already.
    EXPECT_EQ(outerClosed, rtf.trimmed().size() - 1);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(rtf.count("\\trowd"), 3);
    // Three rows of two cells. The line break in the pattern keeps \cellx, which sets a column's
    // edge, out of the count.
    EXPECT_EQ(rtf.count("\\cell\n"), 6);
    // 200 and 300 pixels at 96 per inch.
    EXPECT_TRUE(rtf.contains("\\cellx3000")) << rtf.constData();
    // RTF measures in twips, 1440 to the inch, thus 15 to a pixel: 200 pixels make 3000 and 300
    // make 4500. These are right edges, so the second is the sum of both widths.
    EXPECT_TRUE(rtf.contains("\\cellx4500"));
    // Escaped to 7-bit, the text reads back whole.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    QTextDocument read;
    ReadRtf(rtf, &read);
    EXPECT_TRUE(read.toPlainText().contains(kCity)) << read.toPlainText().toStdString();
    // None of these characters has a meaning in RTF, so they must appear unescaped.
    EXPECT_TRUE(rtf.contains("<b>'x'</b> & [Page]"));
}

TEST_F(SmallReport, OdtHoldsTheText)
{
    ASSERT_TRUE(exportTo(FR_TOOL.frxODTExport1, file(u"r.odt"_s)));
    const QString content = QString::fromUtf8(Unzipped(file(u"r.odt"_s), u"content.xml"_s));
    // XML lets a closing angle bracket stand unescaped in text, so both spellings are accepted.
    EXPECT_TRUE(content.contains(u"&lt;b&gt;'x'&lt;/b&gt; &amp; [Page]"_s) ||
                content.contains(u"&lt;b>'x'&lt;/b> &amp; [Page]"_s))
        << content.toStdString();
    EXPECT_TRUE(content.contains(u"druga strona"_s));
}

TEST_F(SmallReport, PicturesHoldEveryPage)
{
    ASSERT_TRUE(report.PrepareReport());
    const QImage page = report.PageImage(1);
    // 210 by 297 mm at 96 pixels per 25.4 mm give 793.7 by 1122.5, rounded to whole pixels.
    EXPECT_EQ(page.size(), QSize(794, 1123)); // A4 at 96 per inch

    ASSERT_TRUE(exportTo(FR_TOOL.frxJPEGExport1, file(u"r.jpg"_s)));
    // Two pages are few enough for one JPEG, with the pages stacked one below the other.
    EXPECT_EQ(QImage(file(u"r.jpg"_s)).size(), QSize(794, 2 * 1123));

    // TIFF: one image directory per page, read by following the chain.
    ASSERT_TRUE(exportTo(FR_TOOL.frxTIFFExport1, file(u"r.tif"_s)));
    const QList<TiffPage> pages = TiffPages(OnDisk(file(u"r.tif"_s)));
    ASSERT_EQ(pages.size(), 2);
    for (const TiffPage& p : pages) {
        EXPECT_EQ(p.image.size(), QSize(794, 1123));
        // White paper at the top-left corner, the heading's black text below it.
        EXPECT_EQ(p.image.pixel(0, 0), qRgb(255, 255, 255));
    }
    EXPECT_LT(qGray(Darkest(pages[0].image)), 64);
}

// A table of the page's width with a long text beside a dozen figures: the
// text gives way, every figure keeps its lines whole and its column the width
// of the widest, even a column of a set width.
TEST(ReportNumbers, NeverWrapAndTheirColumnIsAsWideAsTheWidest)
{
    TfrxReport report;
    QString html =
        u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><td>[opis]</td>"_s;
    // Each form has a place where a line could be broken wrongly: a minus sign, a blank between
    // thousands, a unit or a percent sign. One value holds a real line break, which has to stay.
    const QStringList values = {u"5473.01"_s,   u"696.00\n0.00"_s, u"-2399.78"_s,
                                u"1 234.00h"_s, u"12.5 %"_s,       u"7"_s};
    for (int c = 0; c < 12; ++c) {
        html += u"<td align=\"right\">[v%1]</td>"_s.arg(c);
        // Six values for twelve columns, so each is used twice: v6 gets 5473.01 again, like v0.
        report.SetVariable(u"v%1"_s.arg(c), values[c % values.size()]);
    }
    // The last column asks for 8 pixels, far less than its figure needs, so the set width has to
    // give way.
    report.SetLayout(html + u"<td width=\"8\">987654.32</td></tr></table>"_s);
    report.SetVariable(u"opis"_s, u"Bardzo długa nazwa obiektu, który ma wiele słów "_s.repeated(3));
    ASSERT_TRUE(report.PrepareReport());
    EXPECT_EQ(CutNumbers(report), QStringList());
    // With no table in the document value(0) gives null, the cast passes it on and the assertion
    // below stops the test.
    auto* table = qobject_cast<QTextTable*>(report.Document()->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    // Shows that the page really was too narrow. If everything fitted on one line, the check of
    // the figures above would prove nothing.
    EXPECT_GT(table->cellAt(0, 0).firstCursorPosition().block().layout()->lineCount(), 1)
        << "the text gave no way";
}

TEST(ReportLayout, ACollapsedBorderIsOneLineOnThePageAndWordsStayWhole)
{
    // Ten columns of long words fill the page, in white: the scans below
    // meet the borders alone.
    QString layout = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                     "style=\"border-collapse:collapse; border-color:#808080; border-style:solid\">"_s;
    for (int r = 0; r < 3; ++r) {
        layout += u"<tr>"_s;
        for (int c = 0; c < 10; ++c)
            layout += u"<td><span style=\"color:#ffffff\">POWAŻNA%1</span></td>"_s.arg(c);
        layout += u"</tr>"_s;
    }
    TfrxReport report;
    report.SetLayout(layout + u"</table>"_s);
    ASSERT_TRUE(report.PrepareReport());
    for (QTextBlock b = report.Document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().isEmpty()) {
            // More than one line in a cell would mean that its single word had been broken.
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        }
    }

    const QImage page = report.PageImage(1);
    // Margins are given in millimetres and the picture has 96 pixels to the inch, so a margin of
    // 10 mm lies at 37.8 pixels.
    const double left = report.PageLayout.margins(QPageLayout::Millimeter).left() * 96 / 25.4;
    const int contentRight = int(left + report.ContentSize().width());
    // A scan along the third row, under the third border line down the first
    // cell: each border it crosses is one line, and the last is on the page.
    int y = 0;
    // Goes down a column of pixels just inside the left border. The count grows only on a dark
    // pixel, because the second operand isn't evaluated otherwise, and y stays at the third one.
    for (int row = 0, x = int(left) + 3; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 200 && ++row == 3) break;
    // Moves off the horizontal border into the row itself, where only the vertical borders are
    // dark.
    y += 8;
    int widest = 0, run = 0, last = 0;
    for (int x = 0; x < page.width(); ++x) {
        // A pixel counts only if those two above and two below are dark as well, which is true of
        // a vertical line but not of a single dot.
        const bool dark = qGray(page.pixel(x, y)) < 200 && qGray(page.pixel(x, y + 2)) < 200 &&
                          qGray(page.pixel(x, y - 2)) < 200;
        run = dark ? run + 1 : 0;
        // The longest unbroken stretch of dark pixels. Two borders drawn side by side would make
        // it longer than the 2 pixels allowed below.
        widest = std::max(widest, run);
        if (dark) last = x;
    }
    EXPECT_LE(widest, 2);
    // The rightmost dark pixel has to be the table's right border: close to the edge of the
    // content, and not beyond it.
    EXPECT_GT(last, contentRight - 20);
    EXPECT_LE(last, contentRight);
}

TEST(ReportPictures, ManyPagesGiveAReadablePicturePerPage)
{
    // One picture of 59 pages would be taller than a JPEG can be.
    constexpr int kPages = 59;
    // 59 pages of 1123 pixels would be 66,257 pixels tall, over the 65,535 a JPEG can hold; 58
    // pages, at 65,134, would still fit.
    QString layout = u"<p>strona 1</p>"_s;
    for (int p = 2; p <= kPages; ++p)
        layout += u"<p style=\"page-break-before:always\">strona %1</p>"_s.arg(p);
    TfrxReport report;
    report.SetLayout(layout);
    QTemporaryDir dir;
    TfrxExportFilter jpeg{TfrxExportFilter::JPEG};
    jpeg.ShowDialog = false;
    jpeg.FileName = dir.filePath(u"raport.jpg"_s);
    ASSERT_TRUE(jpeg.Export(report)) << jpeg.FailureText.toStdString();
    ASSERT_EQ(report.PagesCount(), kPages);
    // When the pages are written apart, each name gets a number before its suffix and the plain
    // name isn't used.
    EXPECT_FALSE(QFile::exists(jpeg.FileName));
    for (const QString& name : {u"raport_01.jpg"_s, u"raport_30.jpg"_s, u"raport_59.jpg"_s}) {
        const QImage page(dir.filePath(name));
        EXPECT_EQ(page.size(), QSize(794, 1123)) << name.toStdString();
        EXPECT_LT(qGray(Darkest(page)), 64) << name.toStdString();
    }
    // One file for each page and nothing else in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), kPages);
}

TEST(ReportPictures, TiffSizeIsKnownBeforeWritingAndStopsShortOfItsOffsets)
{
    // Offsets are 32 bits: uncompressed A4 pages would pass them at about
    // 1,600 pages.
    const quint64 a4 = 794 * 1123 * 3;
    // A page takes 2,674,986 bytes uncompressed, so 1700 of them need about 4.55 billion, over the
    // 4,294,967,295 a 32-bit offset can reach, and 1500 need about 4.01 billion.
    EXPECT_GT(TiffFile::SizeOf(QList<quint64>(1700, a4)), TiffFile::MaxSize);
    EXPECT_LE(TiffFile::SizeOf(QList<quint64>(1500, a4)), TiffFile::MaxSize);

    // The size reckoned is the size written.
    TfrxReport report;
    report.SetLayout(u"<p>a</p><p style=\"page-break-before:always\">b</p>"_s);
    ASSERT_TRUE(report.PrepareReport());
    TiffFile tiff;
    ASSERT_TRUE(tiff.addPage(report.PageImage(1)));
    // Four bytes a pixel in memory but three in the file, and a row of 9 bytes that isn't a
    // multiple of four. Placed between two full pages, it also tests that the directory after it
    // is still found.
    QImage odd(3, 1, QImage::Format_RGB32);
    odd.fill(Qt::red);
    ASSERT_TRUE(tiff.addPage(odd));
    ASSERT_TRUE(tiff.addPage(report.PageImage(2)));
    const QByteArray bytes = tiff.bytes();
    EXPECT_EQ(quint64(bytes.size()), tiff.size());
    const QList<TiffPage> pages = TiffPages(bytes);
    ASSERT_EQ(pages.size(), 3);
    QList<quint64> strips;
    for (const TiffPage& p : pages)
        strips << p.stripBytes;
    // The same total reached from the strips' lengths alone, so the size can be foreseen without
    // building the file.
    EXPECT_EQ(TiffFile::SizeOf(strips), tiff.size());
    EXPECT_EQ(pages[1].image.size(), QSize(3, 1));
    EXPECT_EQ(pages[1].image.pixel(2, 0), qRgb(255, 0, 0));

    // Compressed, a page of a report takes little: thousands of pages fit.
    EXPECT_LT(TiffFile::SizeOf(QList<quint64>(5000, pages[0].stripBytes)), TiffFile::MaxSize / 100);
}

TEST(ReportObjects, PictureAndRichTextAreReplacedByNameAndMissingOnesIgnored)
{
    TfrxReport report;
    report.SetLayout(u"[@Logo][#opis]"_s);
    QLabel label;
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::red);
    label.setPixmap(pixmap);
    // The label's size differs from that of its 10 by 10 pixmap, so the checks can tell which of
    // the two the report takes.
    label.resize(40, 20);
    FR_TOOL.UpdateImage(&report, &label, u"logo"_s);
    FR_TOOL.UpdateImage(&report, &label, u"brak"_s);
    QTextEdit rich;
    rich.setHtml(u"<p><b>gruby</b> tekst</p>"_s);
    FR_TOOL.UpdateRich(&report, &rich, u"OPIS"_s);
    FR_TOOL.UpdateRich(&report, &rich, u"logo"_s); // a picture, not a rich text
    // Updating a picture that isn't in the layout must not create one.
    EXPECT_EQ(report.FindPicture(u"brak"_s), nullptr);

    const TfrxPictureView* logo = report.FindPicture(u"LOGO"_s);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(QSize(logo->width, logo->height), QSize(40, 20));
    EXPECT_TRUE(logo->highQuality);
    ASSERT_TRUE(report.PrepareReport());
    // The picture takes the control's size, drawn on the page.
    const QImage page = report.PageImage(1);
    // The content starts about 38 pixels from the page's edge. A point 35 to the right is red only
    // if the pixmap was stretched to 40 wide; the point 45 to the right lies outside.
    EXPECT_EQ(page.pixelColor(38 + 35, 38 + 10), QColor(Qt::red));
    EXPECT_NE(page.pixelColor(38 + 45, 38 + 10), QColor(Qt::red));
    const QTextDocument* doc = report.Document();
    EXPECT_TRUE(doc->toPlainText().contains(u"gruby tekst"_s));
    // A fragment is a run of text in one format, so "gruby" stands alone in one only if its format
    // differs from the rest. The flag stays false when no such fragment is found.
    bool bold = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == u"gruby"_s)
                bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
    EXPECT_TRUE(bold);
}

// Buttons are found by their tag, which holds the number of the action they start.
TXiButton* buttonTagged(QWidget* panel, int tag)
{
    for (auto* b : panel->findChildren<TXiButton*>())
        if (GetTag(b) == tag) return b;
    // ASSERT macros return without a value and can't be used in a function that returns one, so
    // the failure is only recorded here.
    ADD_FAILURE() << "no button " << tag;
    return nullptr;
}

// A list of rows from the database; the columns of the simple print are set
// as the column model sets them.
class SimplePrintTest : public ::testing::Test {
protected:
    void open(int rows)
    {
        // The transaction has to be started before the dataset is opened in it.
        tra.start();
        // The query makes its own rows, numbered from 1. ILOSC is n modulo 3 and so is 0 in every
        // third row. Firebird ends a recursion at 1024 levels, so the number of rows must stay
        // below that.
        ds.setSelectSql(
            u"with recursive r(n) as (select 1 from rdb$database union all "
            "select n + 1 from r where n < %1) "
            "select n as NR, 'poz ' || n as NAZWA, mod(n, 3) as ILOSC, "
            "'k4' as K4, 'k5' as K5, 'k6' as K6, 'k7' as K7, 'k8' as K8, 'k9' as K9, 'k10' as K10 "
            "from r"_s.arg(rows));
        ds.open();
    }

    void columns(int count)
    {
        static const char* const fields[] = {"NR", "NAZWA", "ILOSC", "K4", "K5",
                                             "K6", "K7",    "K8",    "K9", "K10"};
        sp.ccount = count;
        // The column list is filled from index 1, hence fields[n - 1]. Only the third column,
        // ILOSC, gets style 1.
        for (int n = 1; n <= count; ++n)
            sp.cc[size_t(n)] = {QString::fromLatin1(fields[n - 1]), u"Kol%1"_s.arg(n), 60,
                                quint8(n == 3 ? 1 : 0)};
        sp.header = kTrickyReportText;
        sp.header2 = u"druga"_s;
        sp.stopka = u"stopka"_s;
        // Called once all columns have their widths, because the last one takes up the rest: with
        // three columns of 60 it is expected to be 692 - 120 = 572.
        sp.TableWidth(692);
        sp.GenerateVariable();
    }

    // The printed table: the caption row first.
    ReportTable printedTable()
    {
        // The report is prepared here, so page counts and footers may be read only after this
        // call.
        EXPECT_TRUE(sp.frx->PrepareReport());
        for (const ReportTable& t : ReportTables(*sp.frx))
            if (!t.paragraph && t.rows.size() > 1) return t;
        ADD_FAILURE() << "no table printed";
        return {};
    }

    QTemporaryDir dir;
    // The order of these members matters: the transaction and the dataset are built on this
    // database and, being declared later, are destroyed before it.
    TempDatabase t;
    fb::Transaction tra{&t.db()};
    fb::DataSet ds{&t.db(), &tra};
    // Declared last, and so destroyed before the dataset linked to it.
    TKVX_FRX_SP sp;
};

TEST_F(SimplePrintTest, OnlyTheFirstEightColumnsArePrinted)
{
    open(2);
    sp.LinkDS(&ds);
    const struct {
        int count;
        int printed;
    } cases[] = {{1, 1}, {3, 3}, {10, 8}};
    for (const auto& c : cases) {
        columns(c.count);
        const ReportTable table = printedTable();
        // The caption row and the two rows of data.
        ASSERT_EQ(table.rows.size(), 3u) << c.count;
        EXPECT_EQ(table.rows[0].size(), c.printed) << c.count;
        EXPECT_EQ(table.rows[0].first(), u"Kol1"_s);
        EXPECT_EQ(table.rows[0].last(), u"Kol%1"_s.arg(c.printed));
        EXPECT_EQ(table.rows[1].first(), u"1"_s);
        // The last column fills the table to 692 pixels when it is printed.
        if (c.count <= 8) {
            // One column gets the whole 692 pixels, three leave 572 for the last. With ten set,
            // the last column isn't printed, so there is no filling to check.
            EXPECT_DOUBLE_EQ(table.widths.last(), 692 - 60 * (c.count - 1)) << c.count;
        }
    }
}

TEST_F(SimplePrintTest, ZerosAreHiddenAndStyleOneIsRightAligned)
{
    open(3);
    ds.setRecNo(1);
    sp.LinkDS(&ds);
    columns(3);
    const ReportTable table = printedTable();
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1], QStringList({u"1"_s, u"poz 1"_s, u"1"_s}));
    // 3 modulo 3 is 0, printed as an empty cell.
    EXPECT_EQ(table.rows[3], QStringList({u"3"_s, u"poz 3"_s, QString()}));
    // Printing goes through every row, so the dataset must be brought back to the record it stood
    // on.
    EXPECT_EQ(ds.recNo(), 1);

    const QTextDocument* doc = sp.frx->Document();
    QTextTable* printed = nullptr;
    // For a plain block currentFrame gives null and the cast fails, so only tables are looked at.
    // Four rows, the captions and three of data, pick the right one.
    for (auto it = doc->rootFrame()->begin(); !it.atEnd() && !printed; ++it)
        if (auto* tt = qobject_cast<QTextTable*>(it.currentFrame()); tt && tt->rows() == 4) printed = tt;
    ASSERT_NE(printed, nullptr);
    // Cells count from 0: the first row of data, third and second column.
    EXPECT_TRUE(printed->cellAt(1, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_FALSE(printed->cellAt(1, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
}

TEST_F(SimplePrintTest, LongListRepeatsItsHeaderAndNumbersEveryPage)
{
    open(150);
    sp.LinkDS(&ds);
    columns(3);
    const ReportTable table = printedTable();
    EXPECT_EQ(table.headerRows, 1);
    // The caption row is counted once here although it is drawn again on each page.
    EXPECT_EQ(table.rows.size(), 151u);
    const int pages = sp.frx->PagesCount();
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        EXPECT_EQ(sp.frx->FooterRightText(p), u"%1 z %2"_s.arg(p).arg(pages));
        EXPECT_EQ(sp.frx->FooterLeftText(p), u"stopka"_s);
    }
    // Every page starts its body with the caption row: the same pixels at the
    // top of the table's area on page 2 as at the top of page 3.
    const QImage two = sp.frx->PageImage(2), three = sp.frx->PageImage(3);
    EXPECT_EQ(two.copy(38, 39, 700, 17), three.copy(38, 39, 700, 17));
    // Forty pixels lower lie the rows of data, which must differ. This shows that the equal strips
    // above weren't merely the same page or blank paper.
    EXPECT_NE(two.copy(38, 38 + 40, 700, 18), three.copy(38, 38 + 40, 700, 18));
}

// A strip of buttons is as wide as they are, each as wide as its caption needs.
int buttonsWidth(const QWidget* strip)
{
    int width = 0;
    for (auto* b : strip->findChildren<TXiButton*>())
        width += b->width();
    return width;
}

TEST_F(SimplePrintTest, PrintShowsThePreviewWithItsButtons)
{
    open(150);
    sp.LinkDS(&ds);
    columns(2);
    // Set at the end of the handler: if the dialog never appeared, or an assertion left the
    // handler early, the checks inside would be missed without this flag.
    bool shown = false;
    // Registered before Print is called, because Print doesn't return until the dialog is closed.
    ModalDriver::whenModal<QDialog>([&](QDialog* w) {
        auto* preview = w->findChild<TfrxPreview*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pageCount(), sp.frx->PagesCount());
        EXPECT_EQ(GetTag(preview), 1);
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        ExpectWholeTexts(*w);
        QStringList buttons;
        for (auto* b : w->findChildren<TXiButton*>())
            buttons << QString::number(GetTag(b));
        EXPECT_EQ(buttons, QStringList({u"6"_s, u"5"_s, u"10"_s, u"9"_s, u"8"_s, u"4"_s, u"3"_s, u"1"_s,
                                        u"2"_s, u"0"_s}));
        QWidget* strip = w->findChild<QWidget*>(u"frxPreviewButtons"_s);
        EXPECT_EQ(strip->width(), buttonsWidth(strip));
        // The PDF button asks for the file; the name without a suffix gets ".pdf".
        ModalDriver::whenModal<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            // Typed without a suffix; the file is looked for as lista.pdf further down.
            QTest::keyClicks(name, dir.path() + u"/lista"_s);
            QTest::keyClick(name, Qt::Key_Return);
        });
        // This click opens the file dialog, so the handler for that dialog has to be in place
        // already.
        QTest::mouseClick(buttonTagged(w, TPreviewController::paPDF), Qt::LeftButton);
        shown = true;
        // Closes the preview, which lets Print return.
        w->reject();
    });
    sp.Print();
    EXPECT_TRUE(shown);
    const QStringList pages = PdfPageTexts(dir.path() + u"/lista.pdf"_s);
    ASSERT_EQ(pages.size(), sp.frx->PagesCount());
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(PdfTextHas(pages[p], u"%1 z %2"_s.arg(p + 1).arg(pages.size())))
            << pages[p].toStdString();
    EXPECT_TRUE(pages.first().contains(u"poz 1"_s));
    // The last row of the dataset on the last page shows that the list wasn't cut off.
    EXPECT_TRUE(pages.last().contains(u"poz 150"_s));
}

// A report of one page in a preview under its strip of buttons.
struct PreviewWindow {
    explicit PreviewWindow(bool simple)
    {
        report.SetLayout(u"<p>strona</p>"_s);
        panel->setFixedHeight(32);
        preview->resize(600, 500);
        // The report is only attached here; the preview has no pages until RefreshReport is
        // called.
        preview->SetReport(&report);
        controller = std::make_unique<TPreviewController>(preview, panel, simple);
    }

    // Declared first, so destroyed last: the controller goes first, then the window with the panel
    // and the preview it owns, and only then the report the preview refers to.
    TfrxReport report;
    QWidget window;
    // Owned by the window as its child, like the preview below, so neither is deleted by hand.
    QWidget* panel = new QWidget(&window);
    TfrxPreview* preview = new TfrxPreview(&window);
    std::unique_ptr<TPreviewController> controller;
};

TEST(PreviewController, AReportItsWindowHasNotMadeYetShowsNothing)
{
    PreviewWindow w(false);
    // The layout alone: a raw variable and a phrase marker.
    w.report.SetLayout(u"<p>[v_header]</p><p>[Data^L22]</p>"_s);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // Lets the window handle its first painting, the moment at which a preview could be led to
    // prepare the report by itself.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.report.Prepared());
    EXPECT_EQ(w.preview->pageCount(), 0);
    w.report.SetLayout(u"<p>strona</p>"_s);
    // Preparing is left to an explicit refresh, after which the one page is there.
    w.preview->RefreshReport();
    EXPECT_EQ(w.preview->pageCount(), 1);
}

TEST(PreviewController, ZoomChosenByTheUserSurvivesPreparingAgain)
{
    PreviewWindow w(true);
    QWidget* panel = w.panel;
    TfrxPreview* preview = w.preview;
    TPreviewController& controller = *w.controller;
    EXPECT_EQ(panel->findChildren<TXiButton*>().size(), 7);
    EXPECT_EQ(panel->width(), buttonsWidth(panel));
    w.window.show();
    preview->RefreshReport();
    controller.AfterCreate();
    EXPECT_EQ(GetTag(preview), 1);

    // The preview's tag remembers the choice: 0 for 100 %, 1 for page width, 2 for the whole page.
    // LastZoom has to bring back the matching mode.
    const struct {
        int button;
        int tag;
        QPrintPreviewWidget::ZoomMode mode;
    } cases[] = {{TPreviewController::paZoom100, 0, QPrintPreviewWidget::CustomZoom},
                 {TPreviewController::paWholePage, 2, QPrintPreviewWidget::FitInView},
                 {TPreviewController::paPageWidth, 1, QPrintPreviewWidget::FitToWidth}};
    for (const auto& c : cases) {
        QTest::mouseClick(buttonTagged(panel, c.button), Qt::LeftButton);
        EXPECT_EQ(GetTag(preview), c.tag);
        // Preparing anew starts at page width; LastZoom brings the user's back.
        preview->RefreshReport();
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        controller.LastZoom();
        EXPECT_EQ(preview->zoomMode(), c.mode) << c.button;
        if (c.tag == 0) {
            EXPECT_DOUBLE_EQ(preview->zoomFactor(), 1.0);
        }
    }

    QTest::mouseClick(buttonTagged(panel, TPreviewController::paZoom100), Qt::LeftButton);
    QTest::mouseClick(buttonTagged(panel, TPreviewController::paZoomIn), Qt::LeftButton);
    // One step changes the factor by 0.25, from 1.0 to 1.25; two steps out then lead through 1.0
    // to 0.75.
    EXPECT_DOUBLE_EQ(preview->zoomFactor(), 1.25);
    QTest::mouseClick(buttonTagged(panel, TPreviewController::paZoomOut), Qt::LeftButton);
    QTest::mouseClick(buttonTagged(panel, TPreviewController::paZoomOut), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(preview->zoomFactor(), 0.75);
}

TEST(PreviewController, CtrlWheelZoomsAndThePlainWheelScrolls)
{
    PreviewWindow w(false);
    // Turned on by a call of its own, before any wheel event is sent.
    w.controller->ZoomWithCtrlWheel();
    w.window.show();
    w.preview->RefreshReport();
    // A refresh leaves the preview at page width, where the factor depends on the window's size;
    // from 100 % the steps are known.
    w.controller->Action(TPreviewController::paZoom100);
    QGraphicsView* view = w.preview->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // The wheel events go to the viewport, the part of a scroll area that receives them under the
    // mouse.
    QWidget* pages = view->viewport();

    // 120 is one notch of a wheel, which makes one zoom step.
    TurnWheel(pages, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.preview->zoomFactor(), 1.25);
    TurnWheel(pages, -120, Qt::ControlModifier);
    TurnWheel(pages, -120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.preview->zoomFactor(), 0.75);

    // A whole A4 page at 100 % is taller than the preview.
    w.controller->Action(TPreviewController::paZoom100);
    QScrollBar* bar = view->verticalScrollBar();
    // Without room to scroll, the bar couldn't move and the check below would fail for the wrong
    // reason.
    ASSERT_GT(bar->maximum(), 0);
    const int top = bar->value();
    // A notch towards the user moves the page down, so the bar's value grows while the zoom stays
    // as it was.
    TurnWheel(pages, -120, Qt::NoModifier);
    EXPECT_GT(bar->value(), top);
    EXPECT_DOUBLE_EQ(w.preview->zoomFactor(), 1.0);
}

// The dark pixels of what the preview shows now.
int DarkPixels(QGraphicsView& view)
{
    // Grabbing draws the viewport there and then, so the count is of what is visible at this
    // moment and not of the whole report.
    const QImage shot = view.viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 64;
    return dark;
}

TEST(PreviewController, PagesAreDrawnFromTheReportAsTheyComeIntoSight)
{
    PreviewWindow w(false);
    // Large letters, because a whole page shrunk into a preview 500 pixels high would leave little
    // of normal text to count.
    QString layout = u"<p style=\"font-size:40px\">strona 1</p>"_s;
    for (int p = 2; p <= 3; ++p)
        layout += u"<p style=\"page-break-before:always; font-size:40px\">strona %1</p>"_s.arg(p);
    w.report.SetLayout(layout);
    w.window.show();
    w.preview->RefreshReport();
    w.controller->Action(TPreviewController::paWholePage);
    QGraphicsView* view = w.preview->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(w.preview->pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        // Each page is brought into sight in turn, so one drawn only at the start, or left blank
        // until later, would be noticed.
        w.preview->setCurrentPage(page);
        EXPECT_EQ(w.preview->currentPage(), page);
        EXPECT_GT(DarkPixels(*view), 50) << "page " << page << " shows no text";
    }
}

TEST(PreviewController, PdfThatCannotBeWrittenIsNamedWithTheReason)
{
    QTemporaryDir dir;
    // A file where a folder should be: not even the superuser writes there.
    QFile blocker(dir.filePath(u"plik.txt"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PreviewWindow w(false);
    w.window.show();
    w.preview->RefreshReport();

    MessageRecorder messages;
    for (const QString& path : {dir.filePath(u"plik.txt/raport.pdf"_s), dir.filePath(u"brak/raport.pdf"_s)}) {
        // Emptied for each path, so the count of one below belongs to this attempt alone.
        messages.shown.clear();
        // Set again on every pass, before the click that opens the file dialog.
        ModalDriver::whenModal<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(buttonTagged(w.panel, TPreviewController::paPDF), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u) << qPrintable(path);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        const QString prefix = u"Nie można zapisać pliku: "_s + path + u"<br>"_s;
        EXPECT_TRUE(messages.shown[0].second.startsWith(prefix)) << qPrintable(messages.shown[0].second);
        // Only the presence of a reason is checked, as its wording may differ from one system to
        // another.
        EXPECT_GT(messages.shown[0].second.size(), prefix.size()) << "the reason";
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
