/*
 * Reads exported files back so that tests can compare their content. The two XLSX readers fetch
 * the sheet, shared strings and styles out of the zip by entry name, walk each with a stream
 * reader and key their results by cell reference. A lookup that finds nothing yields an empty
 * value, though in XlsxCells a malformed or absent sheet is recorded as a test failure. The
 * delimited parser works alone, on text already in memory.
 */
#include "exports/ExportFiles.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace Qt::Literals::StringLiterals;

// A row is added only at its line feed, so the text has to end with one for its last row to
// appear. With a semicolon as separator, the line a;"b;c" gives one row of two cells, a and b;c.
Rows ParseDelimited(const QString& text, QChar sep)
{
    Rows rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The pair has to be tested before the single quote, or the first of two would close
            // the cell. The extra step past the second keeps it from being read again.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == sep) {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            if (cell.endsWith(u'\r')) cell.chop(1);
            rows << (row << cell);
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    return rows;
}

QByteArray Unzipped(const QString& archive, const QString& name)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QString> XlsxCells(const QString& path)
{
    QStringList shared;
    QXmlStreamReader strings(Unzipped(path, u"xl/sharedStrings.xml"_s));
    // A cell refers to a shared string by its position, so the texts are kept in document order.
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t"_s)
            shared << strings.readElementText();
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(Unzipped(path, u"xl/worksheets/sheet1.xml"_s));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        if (sheet.name() == u"c"_s) {
            ref = sheet.attributes().value(u"r"_s).toString();
            type = sheet.attributes().value(u"t"_s).toString();
        } else if (sheet.name() == u"v"_s) {
            const QString v = sheet.readElementText();
            // ref and type still hold the attributes of the enclosing c element. Value 3 with type
            // s is the fourth shared string; a cell of another type, or of none, is marked as a
            // number.
            cells[ref] = type == u"s"_s ? u"s:"_s + shared.value(v.toInt()) : u"n:"_s + v;
        }
    }
    EXPECT_FALSE(sheet.hasError()) << sheet.errorString().toStdString();
    return cells;
}

QMap<QString, QString> XlsxNumberFormats(const QString& path)
{
    // The built-in codes a writer may refer to by number alone.
    QMap<int, QString> codes{{1, u"0"_s}, {2, u"0.00"_s}, {3, u"#,##0"_s}, {4, u"#,##0.00"_s}};
    QList<int> styles; // the number format of each cell style
    QXmlStreamReader xml(Unzipped(path, u"xl/styles.xml"_s));
    // A cell's s attribute indexes the xf elements of cellXfs alone. Counting xf elements found
    // elsewhere in the styles would shift the positions.
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs"_s) inCellStyles = false;
        if (!xml.isStartElement()) continue;
        const auto attribute = [&xml](const QString& name) {
            return xml.attributes().value(name).toString();
        };
        if (xml.name() == u"numFmt"_s)
            codes[attribute(u"numFmtId"_s).toInt()] = attribute(u"formatCode"_s);
        else if (xml.name() == u"cellXfs"_s)
            inCellStyles = true;
        else if (inCellStyles && xml.name() == u"xf"_s)
            styles << attribute(u"numFmtId"_s).toInt();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QMap<QString, QString> formats;
    QXmlStreamReader sheet(Unzipped(path, u"xl/worksheets/sheet1.xml"_s));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != u"c"_s) continue;
        // A cell without an s attribute converts to 0 and so takes the first style.
        const int style = sheet.attributes().value(u"s"_s).toInt();
        // Format 0 is General and leaves the cell out. A format number without a known code shows
        // as a question mark.
        if (const int format = styles.value(style); format != 0)
            formats[sheet.attributes().value(u"r"_s).toString()] = codes.value(format, u"?"_s);
    }
    return formats;
}

