#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One cell of an exported table: its text, and for numbers the value that
// spreadsheets get instead of the text.
struct ExportCell {
    QString text;
    bool number = false;
    bool decimal = false; // a number whose cell shows two decimals of its value
    double value = 0;
};

// A table on its way to a file: the captions and the rows.
struct ExportTable {
    QStringList captions;
    std::vector<std::vector<ExportCell>> rows;
};

// The table as lines of cells joined by sep, each quoted where it holds sep, a
// quote or a line break (quotes doubled).
QString DelimitedText(const ExportTable& t, bool header, QChar sep, const QString& lineEnd);

// Replaces the file only once all of it is written; a file it could not
// write stays as it was, and reason (when given) gets the system's words why.
bool WriteFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// XML 1.0 allows no control characters but tab and line breaks.
QString XmlText(const QString& text);

// An XLSX workbook of one sheet; false (and no file) when the writer library
// is missing or a write fails.
bool WriteXlsx(const QString& path, const ExportTable& t, bool header);

// The table as an HTML table, every text escaped; numbers right-aligned.
QString HtmlTable(const ExportTable& t);
// A whole UTF-8 HTML page holding the table under the given title.
QString HtmlPage(const QString& title, const ExportTable& t);
