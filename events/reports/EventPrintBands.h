#pragma once

// What the event printouts share: reading a printed row, the phrase labels and
// standard variables of a report, the HTML bands of a layout and the page of
// issued parts that the event sheet and the order summary end with.

#include <QString>
#include <QStringList>
#include <QVariant>

class TfrxReport;

namespace fb {
class DataSet;
}

namespace EventPrint {

QVariant RowValue(const fb::DataSet& ds, int row, const QString& field); // null for a missing field
int RowInt(const fb::DataSet& ds, int row, const QString& field);
double RowFloat(const fb::DataSet& ds, int row, const QString& field);
// A field as printed: dates in the house format, nothing for the zero date
// (a time not yet given) or a null, hours and amounts with two decimals.
QString RowText(const fb::DataSet& ds, int row, const QString& field);
QString Money(double value);

// Every "[text^Lnr]" label of a layout becomes a variable printing phrase nr
// of the active language.
void PutPhraseLabels(TfrxReport& report, const QString& layout);
// v_header := title, v_header2 empty, v_stopka the settings' footer text.
void PutStandardVariables(TfrxReport& report, const QString& title);
// The picture "barcode" of the report's layout shows the symbol of code.
void PutBarcode(TfrxReport& report, const QString& code);

extern const QString TitleBand;
extern const QString ListTable; // an open bordered table of the page's width
QString Cell(const QString& text, const QString& attributes = QString());
// A header row repeated on each page, its labels expanded by the report.
QString HeaderRow(const TfrxReport& r, const QStringList& labels);
QString Document(const QString& body);

// The issued-parts page: it starts a new page with the bar code, one line per
// row of rc (fields czesc, data, ile, cena) and the total of cena x ile.
extern const QString PartsHeading;
extern const QStringList PartsLabels;
QString PartsPageHtml(const TfrxReport& r, const fb::DataSet& rc);

} // namespace EventPrint
