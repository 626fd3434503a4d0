#pragma once

// What every printout builds alike: reading a printed row, the phrase labels
// and the bar code of a report, and the HTML bands of a layout (headings,
// label lines, the title, bordered lists and their cells).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

class TfrxReport;

namespace fb {
class DataSet;
}

namespace PrintBands {

QVariant RowValue(const fb::DataSet& ds, int row, const QString& field); // null for a missing field
int RowInt(const fb::DataSet& ds, int row, const QString& field);
double RowFloat(const fb::DataSet& ds, int row, const QString& field);
// A field as printed: dates in the house format, the zero date (a time not yet
// given) as the lists show it, nothing for a null, hours and amounts with two
// decimals.
QString RowText(const fb::DataSet& ds, int row, const QString& field);
QString Money(double value);
// A field of the list's own, or else what calc works out for the row (the
// list's calculated fields when the rows come without them).
using RowCalc = std::function<QVariant(const fb::DataSet& ds, int physicalRow, const QString& field)>;
QString FieldText(const fb::DataSet& ds, int row, const QString& field, const RowCalc& calc);
// The fields of a row under their own names as the report's variables.
void PutRowVariables(TfrxReport& report, const fb::DataSet& ds, int row, const QStringList& fields);
// Whether any of the fields of the row holds a text.
bool AnyText(const fb::DataSet& ds, int row, const QStringList& fields);
// The EAN-13 code of the row: the one stored in field when valid, else made
// from its id.
QString BarcodeOf(const fb::DataSet& ds, int row, const QString& field = QStringLiteral("barcode"));

// Every "[text^Lnr]" label of a layout becomes a variable printing phrase nr
// of the active language.
void PutPhraseLabels(TfrxReport& report, const QString& layout);
// The picture `picture` of the report's layout shows the symbol of code.
void PutBarcode(TfrxReport& report, const QString& code, const QString& picture = QStringLiteral("barcode"));

// A section heading of a card.
QString Heading(const QString& text);
// Label and value lines of a table without borders, the values bold.
QString FieldLines(const QList<std::pair<QString, QString>>& lines);

extern const QString TitleBand;
extern const QString ListTable; // an open bordered table of the page's width
QString Cell(const QString& text, const QString& attributes = QString());
// A header row repeated on each page, its labels expanded by the report. A
// label given a width in widths (pixels; 0 or none: as the table shares it
// out) keeps its column that wide.
QString HeaderRow(const TfrxReport& r, const QStringList& labels, const QList<int>& widths = {});
// The width of a column whose header label reads on one line, in pixels.
int OneLineHeaderWidth(const TfrxReport& r, const QString& label);
QString Document(const QString& body);
// A table cell holding an empty box to tick by hand.
extern const QString TickBoxCell;

} // namespace PrintBands
