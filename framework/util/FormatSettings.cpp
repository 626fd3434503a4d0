#include "util/FormatSettings.h"

#include <QLocale>

TFormatSettings FormatSettings;

namespace {

// Qt's own number handling (spin boxes, validators, QLocale().toString) follows
// the default locale, whose separators Qt cannot change, and no Polish locale
// writes "1.5". The default is therefore one whose decimal point is '.' and whose
// digit-group mark (’) is no key anyone presses, so that a pasted "1,5" is
// refused rather than read as 15 (the start pass makes a typed ',' the
// decimal point); digit groups are neither written nor accepted. Texts are still
// compared as Polish (fb::TextCollator).
QLocale numberLocale()
{
    QLocale numbers(QLocale::English, QLocale::Switzerland);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return numbers;
}

} // namespace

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
    for (int m = 1; m <= 12; ++m)
        FormatSettings.LongMonthNames[m - 1] = system.monthName(m);
    QLocale::setDefault(numberLocale());
}

QLocale CalendarLocale()
{
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return polish;
}
