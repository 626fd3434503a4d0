/*
 * Saves a laid-out report in one of eleven file formats, either through a save dialog or straight
 * to a given path. Export settles the path and hands over to WriteReport, which prepares the
 * report if needed and branches on the kind. PDF repaints the pages, JPEG and TIFF take page
 * pictures, HTML and ODT use the text document, and the others start from ReportTables. Writers
 * return false on failure and may fill in a reason, which Export turns into the user's message.
 * The filters live in the global FR_TOOL, so a file name or dialog setting left in one carries
 * over to its next use.
 */
#include "exports/ExportTable.h"
#include "exports/TiffFile.h"
#include "look/text/MiniHtml.h"
#include "reports/uKVXC_FRX.h"
#include "richtext/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QXmlStreamWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

TKVX_FR_Tool FR_TOOL;

namespace {

const QString kSheetName = u"Arkusz1"_s;

// Plain decimal numbers go to spreadsheets as numbers; codes with leading
// zeros and formatted amounts stay text.
ExportCell SheetCell(const QString& text)
{
    // At most 15 digits may stand before the point, as many as a double holds exactly, so a
    // 16-digit account number stays text with its digits intact. "12.50" and "-3" match; "007",
    // "1,5" and "1 234" do not.
    static const QRegularExpression number(u"^-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?$"_s);
    // The text travels beside the value: the Excel XML and ODS writers print the text, so "12.50"
    // keeps its final zero.
    if (number.match(text).hasMatch()) return {text, true, false, text.toDouble()};
    return {text};
}

// Every row of the report's tables and paragraphs, one after another.
ExportTable SheetOf(const std::vector<ReportTable>& tables)
{
    ExportTable sheet;
    // Rows keep their own lengths and nothing is put between tables. A paragraph becomes a row of
    // one cell, and every table starts again in the first column.
    for (const ReportTable& t : tables)
        for (const QStringList& row : t.rows) {
            std::vector<ExportCell> cells;
            for (const QString& text : row)
                cells.push_back(SheetCell(text));
            sheet.rows.push_back(std::move(cells));
        }
    return sheet;
}

// One line per row with tabs between the cells, ended the Windows way.
QString PlainText(const std::vector<ReportTable>& tables)
{
    QString text;
    for (const ReportTable& t : tables)
        for (const QStringList& row : t.rows) {
            QStringList cells = row;
            // A line break inside a cell would split its row in two, so it becomes a blank. This
            // works on a copy because the tables are const.
            for (QString& cell : cells)
                cell.replace(u'\n', u' ');
            text += cells.join(u'\t') + u"\r\n"_s;
        }
    return text;
}

// QSaveFile collects the output in a temporary file, and only commit puts it in place of the one
// at path.
bool WriteExcelXml(const QString& path, const ExportTable& sheet)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString ss = u"urn:schemas-microsoft-com:office:spreadsheet"_s;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(u"mso-application"_s, u"progid=\"Excel.Sheet\""_s);
    // Spreadsheet readers expect the elements unprefixed and the attributes
    // with "ss:", both in the one namespace.
    xml.writeStartElement(u"Workbook"_s);
    xml.writeAttribute(u"xmlns"_s, ss);
    xml.writeAttribute(u"xmlns:ss"_s, ss);
    xml.writeStartElement(u"Worksheet"_s);
    xml.writeAttribute(u"ss:Name"_s, kSheetName);
    xml.writeStartElement(u"Table"_s);
    for (const auto& row : sheet.rows) {
        xml.writeStartElement(u"Row"_s);
        for (const ExportCell& cell : row) {
            xml.writeStartElement(u"Cell"_s);
            xml.writeStartElement(u"Data"_s);
            // A number cell has passed SheetCell's pattern, so its text has a decimal point
            // whatever the user's locale, as the format needs.
            xml.writeAttribute(u"ss:Type"_s, cell.number ? u"Number"_s : u"String"_s);
            xml.writeCharacters(XmlText(cell.text));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // After a stream error commit is not reached, and QSaveFile drops its temporary file, leaving
    // an earlier file at path as it was.
    return !xml.hasError() && file.commit();
}

QByteArray OdsContent(const ExportTable& sheet)
{
    const QString office = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
    const QString table = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
    const QString text = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(office, u"office"_s);
    xml.writeNamespace(table, u"table"_s);
    xml.writeNamespace(text, u"text"_s);
    xml.writeStartElement(office, u"document-content"_s);
    xml.writeAttribute(office, u"version"_s, u"1.2"_s);
    xml.writeStartElement(office, u"body"_s);
    xml.writeStartElement(office, u"spreadsheet"_s);
    xml.writeStartElement(table, u"table"_s);
    xml.writeAttribute(table, u"name"_s, kSheetName);
    // The column count is that of the longest row, so rows of 1, 4 and 3 cells give 4. It starts
    // at 1 because the repeat count must be positive even for an empty sheet.
    size_t columns = 1;
    for (const auto& row : sheet.rows)
        columns = std::max(columns, row.size());
    xml.writeEmptyElement(table, u"table-column"_s);
    xml.writeAttribute(table, u"number-columns-repeated"_s, QString::number(columns));
    for (const auto& row : sheet.rows) {
        xml.writeStartElement(table, u"table-row"_s);
        for (const ExportCell& cell : row) {
            xml.writeStartElement(table, u"table-cell"_s);
            if (cell.number) {
                xml.writeAttribute(office, u"value-type"_s, u"float"_s);
                xml.writeAttribute(office, u"value"_s, cell.text);
            } else {
                xml.writeAttribute(office, u"value-type"_s, u"string"_s);
            }
            // Each line of a cell becomes a paragraph of its own. Empty text still splits into one
            // empty string, so the cell gets one empty paragraph.
            for (const QString& line : cell.text.split(u'\n'))
                xml.writeTextElement(text, u"p"_s, XmlText(line));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // This also closes the elements still open here: table, spreadsheet, body and
    // document-content.
    xml.writeEndDocument();
    return bytes;
}

// The media type given for "/" must be the same as the text of the mimetype entry that WriteOds
// adds. Another part put in the package needs its own entry here.
QByteArray OdsManifest()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n");
}

// Builds the package directly at path. A file already there is removed first and a package that
// fails is removed afterwards, so a failed export does not bring the former file back.
bool WriteOds(const QString& path, const ExportTable& sheet)
{
    QFile::remove(path);
    bool ok;
    {
        QuaZip zip(path);
        ok = zip.open(QuaZip::mdCreate);
        // Readers find the kind of file in the first entry, stored as it is.
        auto add = [&zip](const QString& name, const QByteArray& bytes, bool stored) {
            QuaZipFile out(&zip);
            // Method and level 0 store the bytes uncompressed. The entry is closed before its
            // error is read, because closing writes out the last compressed data and can itself
            // fail.
            return out.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                            stored ? 0 : Z_DEFAULT_COMPRESSION) &&
                   out.write(bytes) == bytes.size() && (out.close(), out.getZipError() == ZIP_OK);
        };
        // The order matters, since mimetype has to be the first entry. The chain stops at the
        // first entry that fails.
        ok = ok && add(u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet", true) &&
             add(u"META-INF/manifest.xml"_s, OdsManifest(), false) &&
             add(u"content.xml"_s, OdsContent(sheet), false);
        zip.close();
        // Closing writes the archive's directory, so an error can still turn up after every entry
        // went in well.
        ok = ok && zip.getZipError() == ZIP_OK;
    }
    if (!ok) QFile::remove(path);
    return ok;
}

// RTF measures in twips, 1440 to the inch.
int Twips(double pixels)
{
    // A pixel is 1/96 inch, so it makes 1440 / 96 = 15 twips: 100 pixels give 1500.
    return int(std::lround(pixels * 15.0));
}

// Writes the page set-up, then each paragraph or table in report order. Cells carry text and
// borders only; fonts and colours of the laid-out report are not taken over.
QByteArray Rtf(const TfrxReport& report, const std::vector<ReportTable>& tables)
{
    const QPageLayout& page = report.PageLayout;
    const QSizeF sheet = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = page.margins(QPageLayout::Millimeter);
    // Millimetres go through pixels to twips: a 10 mm margin is 37.8 pixels and so 567 twips, and
    // the 210 mm width of A4 is 11906.
    auto mm = [](double v) { return QByteArray::number(Twips(v * 96.0 / 25.4)); };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    rtf += "\\paperw" + mm(sheet.width()) + "\\paperh" + mm(sheet.height()) + "\\margl" + mm(m.left()) +
           "\\margr" + mm(m.right()) + "\\margt" + mm(m.top()) + "\\margb" + mm(m.bottom()) + "\n";
    // \brdrcf1 picks entry 1 of the colour table written next, the grey. The lone semicolon that
    // opens the table leaves entry 0 as the automatic colour.
    const QByteArray border = "\\brdrs\\brdrw10\\brdrcf1";
    rtf += "{\\colortbl;\\red128\\green128\\blue128;}\n";
    for (const ReportTable& t : tables) {
        if (t.paragraph) {
            // \fs counts half-points, so 20 is 10 point. A paragraph must have a row, while a row
            // without cells gives empty text.
            rtf += "\\pard\\plain\\f0\\fs20 " + RtfEscaped(t.rows.front().value(0)) + "\\par\n";
            continue;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            rtf += "\\trowd\\trgaph57";
            // Marks the leading rows that a word processor repeats at the top of each page.
            if (int(r) < t.headerRows) rtf += "\\trhdr";
            double right = 0;
            for (double w : t.widths) {
                // \cellx wants the cell's right edge, not its width, hence the running sum: widths
                // 100 and 50 give 1500 and 2250. Rounding the sum keeps rounding errors from
                // adding up across the row.
                right += w;
                rtf += "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" +
                       border + "\\cellx" + QByteArray::number(Twips(right));
            }
            rtf += "\n";
            // Each \cellx above is paired with one \cell here, so a row is expected to hold as
            // many cells as the table has widths.
            for (const QString& cell : t.rows[r])
                rtf += "\\pard\\intbl\\plain\\f0\\fs20 " + RtfEscaped(cell) + "\\cell\n";
            rtf += "\\row\n";
        }
        // The plain paragraph ends the table; without it the rows of a following table would run
        // on as part of this one.
        rtf += "\\pard\\par\n";
    }
    return rtf + "}\n";
}

const QString kNotPrepared = u"raport nie został przygotowany"_s;

bool WriteTiff(const TfrxReport& report, const QString& path, QString& reason)
{
    // Pages are drawn one at a time: only their compressed strips are kept.
    TiffFile tiff;
    // Pages count from 1. The file is written only after the last page is in, so a refused report
    // leaves path untouched.
    for (int p = 1; p <= report.PagesCount(); ++p)
        if (!tiff.addPage(report.PageImage(p))) {
            reason = u"plik TIFF byłby większy niż 4 GB, a większego ten format nie zapisze"_s;
            return false;
        }
    return WriteFile(path, tiff.bytes(), &reason);
}

// JPEG pictures end at 65,500 pixels a side.
constexpr int kJpegMaxSide = 65500;

// An empty result means the picture could not be encoded; callers test for that.
QByteArray Jpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "JPG", 90) ? bytes : QByteArray();
}

// The pages one under another in one picture while they fit in one; past
// that, a picture per page, named as the file chosen with the page number
// ("raport_01.jpg", "raport_02.jpg", ...). Nothing is left behind when a
// picture cannot be written.
bool WriteJpeg(const TfrxReport& report, const QString& path, QString& reason)
{
    const int pages = report.PagesCount();
    if (pages < 1) {
        reason = kNotPrepared;
        return false;
    }
    const QImage first = report.PageImage(1);
    // The first page's height stands for all of them. With pages 1123 pixels high, 58 make 65,134
    // and share one picture, while 59 make 66,257 and are written separately. The product is taken
    // in 64 bits so that a long report cannot overflow it.
    if (qint64(first.height()) * pages <= kJpegMaxSide) {
        QImage all(first.width(), first.height() * pages, QImage::Format_RGB32);
        all.setDotsPerMeterX(first.dotsPerMeterX());
        all.setDotsPerMeterY(first.dotsPerMeterY());
        {
            // The inner block ends the painter before the picture is encoded.
            QPainter painter(&all);
            painter.drawImage(0, 0, first);
            for (int p = 2; p <= pages; ++p)
                painter.drawImage(0, first.height() * (p - 1), report.PageImage(p));
        }
        const QByteArray bytes = Jpeg(all);
        return !bytes.isEmpty() && WriteFile(path, bytes, &reason);
    }
    const QFileInfo chosen(path);
    // completeBaseName drops only the last suffix, so "raport.v2.jpg" gives "raport.v2_1.jpg" and
    // so on, padded as below.
    const QString stem = chosen.dir().filePath(chosen.completeBaseName()) + u'_';
    const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
    // Numbers are padded to the length of the page count, so the names sort in page order: of 120
    // pages the first is "001".
    const int digits = int(QString::number(pages).size());
    QStringList written;
    for (int p = 1; p <= pages; ++p) {
        const QString name = stem + QString::number(p).rightJustified(digits, u'0') + suffix;
        const QByteArray bytes = Jpeg(p == 1 ? first : report.PageImage(p));
        if (bytes.isEmpty() || !WriteFile(name, bytes, &reason)) {
            for (const QString& done : std::as_const(written))
                QFile::remove(done);
            return false;
        }
        written << name;
    }
    return true;
}

// The whole PDF is made before the file is touched: a file that cannot be
// written keeps what it held.
bool WritePdf(TfrxReport& report, const QString& path, QString& reason)
{
    QByteArray bytes;
    {
        // The block destroys the PDF writer, then its buffer, before the bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setCreator(u"ORVO Kelmar Plexa"_s);
        if (!report.PrintTo(&pdf)) {
            reason = kNotPrepared;
            return false;
        }
    }
    return WriteFile(path, bytes, &reason);
}

bool WriteReport(TfrxExportFilter::Kind kind, TfrxReport& report, const QString& path, QString& reason)
{
    // A report already prepared is exported as it stands; only an unprepared one is laid out here.
    if (!report.Prepared() && !report.PrepareReport()) {
        reason = kNotPrepared;
        return false;
    }
    const QTextDocument* doc = report.Document();
    switch (kind) {
    case TfrxExportFilter::PDF:
        return WritePdf(report, path, reason);
    case TfrxExportFilter::HTML:
        return WriteFile(path, doc->toHtml().toUtf8(), &reason);
    case TfrxExportFilter::ODT: {
        // This writer sets no reason, nor do the XLSX, Excel XML and ODS ones, so their failure
        // message names just the file.
        QTextDocumentWriter writer(path, "odf");
        return writer.write(doc);
    }
    case TfrxExportFilter::CSV:
        return WriteFile(path, DelimitedText(SheetOf(ReportTables(report)), false, u';', u"\r\n"_s).toUtf8(),
                         &reason);
    case TfrxExportFilter::Text:
        return WriteFile(path, PlainText(ReportTables(report)).toUtf8(), &reason);
    case TfrxExportFilter::XLSX:
        return WriteXlsx(path, SheetOf(ReportTables(report)), false);
    case TfrxExportFilter::ExcelXML:
        return WriteExcelXml(path, SheetOf(ReportTables(report)));
    case TfrxExportFilter::ODS:
        return WriteOds(path, SheetOf(ReportTables(report)));
    case TfrxExportFilter::RTF:
        return WriteFile(path, Rtf(report, ReportTables(report)), &reason);
    case TfrxExportFilter::JPEG:
        return WriteJpeg(report, path, reason);
    case TfrxExportFilter::TIFF:
        return WriteTiff(report, path, reason);
    }
    return false;
}

} // namespace

QString TfrxExportFilter::DefaultExt() const
{
    // Indexed by Kind, so the order must follow the enum, from PDF at 0 to ODT at 10. A new kind
    // needs an entry at the same place here and in DialogFilter's names.
    static const char* const suffixes[] = {"pdf", "html", "xlsx", "xml", "rtf", "jpg",
                                           "tif", "txt",  "csv",  "ods", "odt"};
    return QString::fromLatin1(suffixes[kind]);
}

QString TfrxExportFilter::DialogFilter() const
{
    static const char* const names[] = {
        "Plik PDF", "Plik HTML",           "Plik Excela",          "Plik Excel XML",
        "Plik RTF", "Obraz JPEG",          "Obraz TIFF",           "Plik tekstowy",
        "Plik CSV", "Arkusz OpenDocument", "Dokument OpenDocument"};
    // For PDF this gives "Plik PDF (*.pdf)".
    return QString::fromUtf8(names[kind]) + u" (*."_s + DefaultExt() + u')';
}

bool TfrxExportFilter::Export(TfrxReport& report)
{
    // Cleared first, so that a cancelled dialog does not leave the text of an earlier failure.
    FailureText.clear();
    QString path = FileName;
    if (ShowDialog) {
        path = QFileDialog::getSaveFileName(nullptr, QString(), FileName, DialogFilter());
        if (path.isEmpty()) return false;
        // A name typed without a suffix gets the default one: "raport" becomes "raport.pdf". The
        // result is remembered, and the next dialog opens on it. Without the dialog FileName is
        // used exactly as given.
        if (QFileInfo(path).suffix().isEmpty()) path += u'.' + DefaultExt();
        FileName = path;
    }
    if (path.isEmpty()) return false;
    QString reason;
    if (WriteReport(kind, report, path, reason)) return true;
    // The path and the reason are escaped because the message is mini-HTML, in which a "&" or "<"
    // would be read as markup. Only the line break between them is real markup.
    FailureText = u"Nie można zapisać pliku: "_s + MiniHtml::Escape(path);
    if (!reason.isEmpty()) FailureText += u"<br>"_s + MiniHtml::Escape(reason);
    return false;
}

// Sets the variables that the simple print's title band and footer refer to. The title band is
// filled in during preparation, so call this before it.
void TKVX_FR_Tool::SetStdVariable(TfrxReport* fx, const QString& header, const QString& header2,
                                  const QString& stopka)
{
    VAdd(fx, u"v_header"_s, header);
    VAdd(fx, u"v_header2"_s, header2);
    VAdd(fx, u"v_stopka"_s, stopka);
}

void TKVX_FR_Tool::VAdd(TfrxReport* fx, const QString& Vname, const QString& Vdata)
{
    if (fx) fx->SetVariable(Vname, Vdata);
}

bool TKVX_FR_Tool::SaveAsPDF(TfrxReport* fx, const QString& fn)
{
    if (!fx) return false;
    frxPDFExport1.FileName = fn;
    // Laid out anew every time, since Export alone would reuse pages prepared before the latest
    // variables were set.
    fx->PrepareReport();
    // The dialog is turned off for this one call and always turned back on after it. FileName
    // keeps fn, and after a failure the filter's FailureText holds the message.
    frxPDFExport1.ShowDialog = false;
    const bool ok = frxPDFExport1.Export(*fx);
    frxPDFExport1.ShowDialog = true;
    return ok;
}

void TKVX_FR_Tool::UpdateImage(TfrxReport* fx, const QLabel* img, const QString& aname)
{
    TfrxPictureView* p = fx && img ? fx->FindPicture(aname) : nullptr;
    if (!p) return;
    // The label's size, not the pixmap's, sets the printed size: a label of 200 by 80 prints at
    // 200 by 80 pixels of 1/96 inch, whatever the picture measures. A side of 0 would mean the
    // picture's own.
    p->width = img->width();
    p->height = img->height();
    p->picture = img->pixmap().toImage();
    p->highQuality = true;
}

void TKVX_FR_Tool::UpdateRich(TfrxReport* fx, const QTextEdit* R, const QString& aname)
{
    // The null checks come before the lookup, so a missing report, editor or object leaves
    // everything unchanged.
    TfrxRichView* r = fx && R ? fx->FindRich(aname) : nullptr;
    if (r) r->html = R->document()->toHtml();
}
