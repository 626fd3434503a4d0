#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <array>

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
    // January first. Qt's default locale is no Polish one, so a date written
    // with the month's name takes it from here.
    std::array<QString, 12> LongMonthNames;
};

extern TFormatSettings FormatSettings;

// Sets the house formats: decimal '.', date "yyyy-mm-dd" with '-', short and
// long time "hh:nn:ss" with ':', whatever the machine's locale. The digit-group
// separator and the month names are taken from the system's regional settings
// (the application puts its own language's names in later). Qt's own number
// handling follows the decimal point too.
void ApplyHouseFormats();

// The locale the calendars name months and weekdays in: Polish whatever the
// machine's, since the default locale is set for numbers only. It writes no
// digit groups, so a year reads "2024".
QLocale CalendarLocale();
