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
    QString LongTimeFormat = QStringLiteral("hh:mm:ss");
};

extern TFormatSettings FormatSettings;

// Sets the house formats: decimal '.', date "yyyy-mm-dd" with '-', short and
// long time "hh:nn:ss" with ':', whatever the machine's locale. The digit-group
// separator is taken from the system's regional settings. Qt's own number
// handling follows the decimal point too.
void ApplyHouseFormats();
