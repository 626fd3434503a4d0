#include "util/FormatSettings.h"

#include <QLocale>
#include <QRegularExpression>

TFormatSettings FormatSettings;

namespace {

// Qt spells the long time format with a time-zone part ("t") in most locales;
// the framework's texts show the clock time only.
QString withoutTimeZone(QString qtFormat)
{
    qtFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
    return qtFormat.trimmed();
}

} // namespace

void ApplyHouseFormats()
{
    const QLocale system = QLocale::system();
    FormatSettings.ThousandSeparator = system.groupSeparator();
    FormatSettings.LongTimeFormat = withoutTimeZone(system.timeFormat(QLocale::LongFormat));
    FormatSettings.DecimalSeparator = QLatin1Char('.');
    FormatSettings.DateSeparator = QLatin1Char('-');
    FormatSettings.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    FormatSettings.TimeSeparator = QLatin1Char(':');
    FormatSettings.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    // Texts are Polish whatever the machine's locale: lists sort them so.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}
