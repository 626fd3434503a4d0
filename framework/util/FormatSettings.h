#pragma once

#include <QChar>
#include <QString>

// The process-wide number, date and time formats every text of the framework
// is written with. The start pass fixes the house formats once for the whole run.
// Date and time formats are kept in Qt's spelling ("yyyy-MM-dd", "hh:mm:ss").
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QString ThousandSeparator = QStringLiteral(","); // the system's digit-group separator
    QChar DateSeparator = QLatin1Char('-');
    QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortTimeFormat = QStringLiteral("hh:mm:ss");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss"); // left as the system gives it
};

extern TFormatSettings FormatSettings;

// Sets the house formats: decimal '.', date "yyyy-mm-dd" with '-', short time
// "hh:nn:ss" with ':'. The long time format and the digit-group separator are
// taken from the system's regional settings. Qt's own number handling follows
// the decimal point too, and ',' typed into a number field is taken for it.
void ApplyHouseFormats();
