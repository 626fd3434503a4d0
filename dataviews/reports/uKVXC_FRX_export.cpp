#include "exports/ExportTable.h"
#include "look/text/MiniHtml.h"
#include "reports/uKVXC_FRX.h"
#include "richtext/RtfWriter.h"

#include <QBuffer>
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
#include <QtEndian>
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
    static const QRegularExpression number(u"^-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?$"_s);
    if (number.match(text).hasMatch()) return {text, true, false, text.toDouble()};
    return {text};
}

// Every row of the report's tables and paragraphs, one after another.
ExportTable SheetOf(const std::vector<ReportTable>& tables)
{
    ExportTable sheet;
    for (const ReportTable& t : tables)
        for (const QStringList& row : t.rows) {
            std::vector<ExportCell> cells;
            for (const QString& text : row)
                cells.push_back(SheetCell(text));
            sheet.rows.push_back(std::move(cells));
        }
    return sheet;
}

QString PlainText(const std::vector<ReportTable>& tables)
{
    QString text;
    for (const ReportTable& t : tables)
        for (const QStringList& row : t.rows) {
            QStringList cells = row;
            for (QString& cell : cells)
                cell.replace(u'\n', u' ');
            text += cells.join(u'\t') + u"\r\n"_s;
        }
    return text;
}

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
            xml.writeAttribute(u"ss:Type"_s, cell.number ? u"Number"_s : u"String"_s);
            xml.writeCharacters(XmlText(cell.text));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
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
            for (const QString& line : cell.text.split(u'\n'))
                xml.writeTextElement(text, u"p"_s, XmlText(line));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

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
            return out.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                            stored ? 0 : Z_DEFAULT_COMPRESSION) &&
                   out.write(bytes) == bytes.size() && (out.close(), out.getZipError() == ZIP_OK);
        };
        ok = ok && add(u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet", true) &&
             add(u"META-INF/manifest.xml"_s, OdsManifest(), false) &&
             add(u"content.xml"_s, OdsContent(sheet), false);
        zip.close();
        ok = ok && zip.getZipError() == ZIP_OK;
    }
    if (!ok) QFile::remove(path);
    return ok;
}

// RTF measures in twips, 1440 to the inch.
int Twips(double pixels)
{
    return int(std::lround(pixels * 15.0));
}

QByteArray Rtf(const TfrxReport& report, const std::vector<ReportTable>& tables)
{
    const QPageLayout& page = report.PageLayout;
    const QSizeF sheet = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = page.margins(QPageLayout::Millimeter);
    auto mm = [](double v) { return QByteArray::number(Twips(v * 96.0 / 25.4)); };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    rtf += "\\paperw" + mm(sheet.width()) + "\\paperh" + mm(sheet.height()) + "\\margl" + mm(m.left()) +
           "\\margr" + mm(m.right()) + "\\margt" + mm(m.top()) + "\\margb" + mm(m.bottom()) + "\n";
    const QByteArray border = "\\brdrs\\brdrw10\\brdrcf1";
    rtf += "{\\colortbl;\\red128\\green128\\blue128;}\n";
    for (const ReportTable& t : tables) {
        if (t.paragraph) {
            rtf += "\\pard\\plain\\f0\\fs20 " + RtfEscaped(t.rows.front().value(0)) + "\\par\n";
            continue;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            rtf += "\\trowd\\trgaph57";
            if (int(r) < t.headerRows) rtf += "\\trhdr";
            double right = 0;
            for (double w : t.widths) {
                right += w;
                rtf += "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" +
                       border + "\\cellx" + QByteArray::number(Twips(right));
            }
            rtf += "\n";
            for (const QString& cell : t.rows[r])
                rtf += "\\pard\\intbl\\plain\\f0\\fs20 " + RtfEscaped(cell) + "\\cell\n";
            rtf += "\\row\n";
        }
        rtf += "\\pard\\par\n";
    }
    return rtf + "}\n";
}

// Baseline TIFF, uncompressed RGB, one image file directory per page.
QByteArray Tiff(const std::vector<QImage>& pages)
{
    QByteArray out("II*\0\0\0\0\0", 8);
    auto put16 = [&out](qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&out](qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    qsizetype nextLink = 4; // where the offset of the next directory goes
    for (const QImage& page : pages) {
        const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
        const quint32 w = quint32(rgb.width()), h = quint32(rgb.height());
        const qsizetype pixels = out.size();
        for (int y = 0; y < rgb.height(); ++y)
            out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(w) * 3);
        if (out.size() % 2) out.append('\0');
        const qsizetype extra = out.size(); // bits per sample, then the two resolutions
        out.append(24, '\0');
        put16(extra, 8);
        put16(extra + 2, 8);
        put16(extra + 4, 8);
        put32(extra + 8, 96);
        put32(extra + 12, 1);
        put32(extra + 16, 96);
        put32(extra + 20, 1);
        struct Entry {
            quint16 tag, type;
            quint32 count, value;
        };
        const Entry entries[] = {
            {256, 4, 1, w},
            {257, 4, 1, h},
            {258, 3, 3, quint32(extra)},
            {259, 3, 1, 1},
            {262, 3, 1, 2},
            {273, 4, 1, quint32(pixels)},
            {277, 3, 1, 3},
            {278, 4, 1, h},
            {279, 4, 1, w * h * 3},
            {282, 5, 1, quint32(extra + 8)},
            {283, 5, 1, quint32(extra + 16)},
            {296, 3, 1, 2},
        };
        const qsizetype ifd = out.size();
        put32(nextLink, quint32(ifd));
        out.append(2 + 12 * qsizetype(std::size(entries)) + 4, '\0');
        put16(ifd, quint16(std::size(entries)));
        qsizetype at = ifd + 2;
        for (const Entry& e : entries) {
            put16(at, e.tag);
            put16(at + 2, e.type);
            put32(at + 4, e.count);
            // A short held in the entry sits in its first two bytes.
            if (e.type == 3 && e.count == 1)
                put16(at + 8, quint16(e.value));
            else
                put32(at + 8, e.value);
            at += 12;
        }
        nextLink = at;
    }
    return out;
}

std::vector<QImage> PageImages(const TfrxReport& report)
{
    std::vector<QImage> pages;
    for (int p = 1; p <= report.PagesCount(); ++p)
        pages.push_back(report.PageImage(p));
    return pages;
}

// All pages one under another in one picture.
QImage StackedPages(const std::vector<QImage>& pages)
{
    if (pages.empty()) return {};
    QImage all(pages.front().width(), pages.front().height() * int(pages.size()), QImage::Format_RGB32);
    all.setDotsPerMeterX(pages.front().dotsPerMeterX());
    all.setDotsPerMeterY(pages.front().dotsPerMeterY());
    QPainter painter(&all);
    for (size_t i = 0; i < pages.size(); ++i)
        painter.drawImage(0, pages.front().height() * int(i), pages[i]);
    return all;
}

const QString kNotPrepared = u"raport nie został przygotowany"_s;

// The whole PDF is made before the file is touched: a file that cannot be
// written keeps what it held.
bool WritePdf(TfrxReport& report, const QString& path, QString& reason)
{
    QByteArray bytes;
    {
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
    case TfrxExportFilter::JPEG: {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && StackedPages(PageImages(report)).save(&file, "JPG", 90) &&
               file.commit();
    }
    case TfrxExportFilter::TIFF:
        return WriteFile(path, Tiff(PageImages(report)), &reason);
    }
    return false;
}

} // namespace

QString TfrxExportFilter::DefaultExt() const
{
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
    return QString::fromUtf8(names[kind]) + u" (*."_s + DefaultExt() + u')';
}

bool TfrxExportFilter::Export(TfrxReport& report)
{
    FailureText.clear();
    QString path = FileName;
    if (ShowDialog) {
        path = QFileDialog::getSaveFileName(nullptr, QString(), FileName, DialogFilter());
        if (path.isEmpty()) return false;
        if (QFileInfo(path).suffix().isEmpty()) path += u'.' + DefaultExt();
        FileName = path;
    }
    if (path.isEmpty()) return false;
    QString reason;
    if (WriteReport(kind, report, path, reason)) return true;
    FailureText = u"Nie można zapisać pliku: "_s + MiniHtml::Escape(path);
    if (!reason.isEmpty()) FailureText += u"<br>"_s + MiniHtml::Escape(reason);
    return false;
}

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
    fx->PrepareReport();
    frxPDFExport1.ShowDialog = false;
    const bool ok = frxPDFExport1.Export(*fx);
    frxPDFExport1.ShowDialog = true;
    return ok;
}

void TKVX_FR_Tool::UpdateImage(TfrxReport* fx, const QLabel* img, const QString& aname)
{
    TfrxPictureView* p = fx && img ? fx->FindPicture(aname) : nullptr;
    if (!p) return;
    p->width = img->width();
    p->height = img->height();
    p->picture = img->pixmap().toImage();
    p->highQuality = true;
}

void TKVX_FR_Tool::UpdateRich(TfrxReport* fx, const QTextEdit* R, const QString& aname)
{
    TfrxRichView* r = fx && R ? fx->FindRich(aname) : nullptr;
    if (r) r->html = R->document()->toHtml();
}
