/*
 * Turns an ExportTable into delimited text, HTML or an XLSX workbook, and writes finished bytes to
 * disk. The text and HTML builders return strings built from each cell's text, which callers
 * encode and pass to WriteFile or put on the clipboard. WriteXlsx takes the value of number cells
 * instead and makes its file itself, through function pointers that XlsxWriter resolves on first
 * use and keeps for the life of the program.
 */
#include "exports/ExportTable.h"

#include <QFile>
#include <QLibrary>
#include <QSaveFile>
#include <type_traits>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line of cells joined by sep, each quoted where it holds sep, a quote or a
// line break (quotes doubled).
QString DelimitedLine(const QStringList& cells, QChar sep)
{
    QStringList out;
    out.reserve(cells.size());
    for (const QString& cell : cells) {
        if (cell.contains(sep) || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
            QString quoted = cell;
            // With ';' as sep, the cell a;"b" goes out as "a;""b""".
            quoted.replace(u"\""_s, u"\"\""_s);
            out << u'"' + quoted + u'"';
        } else {
            out << cell;
        }
    }
    return out.join(sep);
}

QStringList Texts(const std::vector<ExportCell>& row)
{
    QStringList texts;
    texts.reserve(qsizetype(row.size()));
    for (const ExportCell& cell : row)
        texts << cell.text;
    return texts;
}

} // namespace

// The last line gets lineEnd too, so an empty table without header gives an empty string. Numbers
// go out as their cell text, which keeps the decimal separator chosen when the cell was made.
QString DelimitedText(const ExportTable& t, bool header, QChar sep, const QString& lineEnd)
{
    QString text;
    if (header) text += DelimitedLine(t.captions, sep) + lineEnd;
    for (const auto& row : t.rows)
        text += DelimitedLine(Texts(row), sep) + lineEnd;
    return text;
}

// The caption row is written even for a table without rows. The result is a fragment: HtmlPage
// wraps it for a file, the clipboard takes it bare.
QString HtmlTable(const ExportTable& t)
{
    QString html = u"<table border=\"1\">\n<tr>"_s;
    for (const QString& caption : t.captions)
        html += u"<th>"_s + caption.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>\n"_s;
    for (const auto& row : t.rows) {
        html += u"<tr>"_s;
        for (const ExportCell& cell : row)
            html += (cell.number ? u"<td align=\"right\">"_s : u"<td>"_s) + cell.text.toHtmlEscaped() +
                    u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    return html + u"</table>\n"_s;
}

QString HtmlPage(const QString& title, const ExportTable& t)
{
    return u"<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>"_s + title.toHtmlEscaped() +
           u"</title></head>\n<body>\n"_s + HtmlTable(t) + u"</body>\n</html>\n"_s;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // The order matters: only commit puts the new content in place of the old file. After a failed
    // open or a short write it is not reached, and the QSaveFile drops its temporary file when it
    // goes out of scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    if (reason) *reason = file.errorString();
    return false;
}

// XML 1.0 allows no control characters but tab and line breaks.
QString XmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Both halves of a surrogate pair are above 0x20, so characters beyond 16 bits pass whole.
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') out += c;
    return out;
}

// libxlsxwriter calls minizip's zip functions, which QuaZip (linked by the
// framework) exports too, under the same names with other arguments: linked
// into the program, the writer would call QuaZip's and crash. Loaded on its own
// with deep binding, it calls the minizip it was built with.
namespace {

// The decltype operands are not evaluated: each pointer gets its exact signature from the header
// without the program needing the symbol at link time.
struct XlsxWriterLibrary {
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&workbook_close) close = nullptr;

    bool loaded() const
    {
        // One unresolved function makes the whole library count as missing, so WriteXlsx needs no
        // check before each call.
        return workbookNew && addWorksheet && addFormat && setNumFormat && writeString && writeNumber &&
               close;
    }
};

const XlsxWriterLibrary& XlsxWriter()
{
    // Runs once, on the first call. A failed load is kept as well: later exports return false
    // without trying again.
    static const XlsxWriterLibrary lib = [] {
        XlsxWriterLibrary l;
        // The version comes from the header the pointer types are taken from, so both describe the
        // same interface. The library stays loaded when this QLibrary object is destroyed, which
        // keeps the resolved pointers valid.
        QLibrary library(u"xlsxwriter"_s, QString::fromLatin1(LXW_SOVERSION));
        library.setLoadHints(QLibrary::DeepBindHint);
        if (!library.load()) {
            qWarning("XLSX writer not loaded: %s", qPrintable(library.errorString()));
            return l;
        }
        auto resolve = [&library](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.resolve(name));
        };
        resolve(l.workbookNew, "workbook_new");
        resolve(l.addWorksheet, "workbook_add_worksheet");
        resolve(l.addFormat, "workbook_add_format");
        resolve(l.setNumFormat, "format_set_num_format");
        resolve(l.writeString, "worksheet_write_string");
        resolve(l.writeNumber, "worksheet_write_number");
        resolve(l.close, "workbook_close");
        return l;
    }();
    return lib;
}

} // namespace

bool WriteXlsx(const QString& path, const ExportTable& t, bool header)
{
    const XlsxWriterLibrary& x = XlsxWriter();
    if (!x.loaded()) return false;
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* book = x.workbookNew(name.constData());
    if (!book) return false;
    lxw_worksheet* sheet = x.addWorksheet(book, nullptr);
    lxw_format* twoDecimals = x.addFormat(book);
    x.setNumFormat(twoDecimals, "0.00");
    bool ok = sheet != nullptr;
    // The current sheet row, shared by reference with writeText, which writes to whatever row r
    // stands on.
    lxw_row_t r = 0;
    auto writeText = [&](lxw_col_t c, const QString& text) {
        // An empty text writes no cell and counts as success. The result replaces ok, so both
        // loops test ok before each call and stop at the first failure.
        ok = text.isEmpty() || x.writeString(sheet, r, c, text.toUtf8().constData(), nullptr) == LXW_NO_ERROR;
    };
    if (ok && header) {
        for (qsizetype c = 0; ok && c < t.captions.size(); ++c)
            writeText(lxw_col_t(c), t.captions[c]);
        ++r;
    }
    for (size_t i = 0; ok && i < t.rows.size(); ++i, ++r) {
        const auto& row = t.rows[i];
        for (size_t c = 0; ok && c < row.size(); ++c) {
            const ExportCell& cell = row[c];
            // The spreadsheet gets a real number: a decimal cell of 1234.5 is stored as 1234.5 and
            // shown as 1234.50, whatever separator its text has.
            if (cell.number)
                ok = x.writeNumber(sheet, r, lxw_col_t(c), cell.value,
                                   cell.decimal ? twoDecimals : nullptr) == LXW_NO_ERROR;
            else
                writeText(lxw_col_t(c), cell.text);
        }
    }
    // Closing writes the file; it frees the workbook whatever happened before.
    ok = x.close(book) == LXW_NO_ERROR && ok;
    // Covers a failed cell as well as a failed close, since either can leave an incomplete
    // workbook at path.
    if (!ok) QFile::remove(path);
    return ok;
}
