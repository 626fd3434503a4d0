#include "util/FormatSettings.h"

#include <QLocale>

TFormatSettings FormatSettings;

void ApplyHouseFormats()
{
    const QLocale system = QLocale::system();
    FormatSettings.ThousandSeparator = system.groupSeparator();
    FormatSettings.LongTimeFormat = QStringLiteral("hh:mm:ss");
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.DateSeparator = QLatin1Char('-');
    FormatSettings.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    FormatSettings.TimeSeparator = QLatin1Char(':');
    FormatSettings.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    // Texts are Polish whatever the machine's locale: lists sort them so.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}
