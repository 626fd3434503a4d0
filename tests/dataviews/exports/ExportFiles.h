#pragma once

// Exported files read back: delimited text, zip entries and XLSX sheets (PDF
// text: PdfText.h).

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

using Rows = QList<QStringList>;

// RFC 4180 read back: quoted fields may hold the separator, doubled quotes
// and line breaks.
Rows ParseDelimited(const QString& text, QChar sep);

// One entry of a zip archive; empty when the archive or entry is missing.
QByteArray Unzipped(const QString& archive, const QString& name);

// An XLSX sheet's cells by reference ("B2"): shared strings resolved, numbers
// as written, each marked "s:" or "n:" by its type.
QMap<QString, QString> XlsxCells(const QString& path);
// The number format of each cell of an XLSX sheet that has one other than
// "General", by reference: its format code ("0.00").
QMap<QString, QString> XlsxNumberFormats(const QString& path);

