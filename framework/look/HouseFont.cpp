/*
 * Names the two font families in one place and builds the fixed-pitch font and the application's
 * default font from them.
 */
#include "look/HouseFont.h"

#include <QApplication>

QString HouseFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString HouseMonoFontFamily()
{
    return QStringLiteral("DejaVu Sans Mono");
}

QFont HouseMonoFont(int points)
{
    QFont font(HouseMonoFontFamily(), points);
    // Steers the substitute towards fixed pitch when the family is absent.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void ApplyHouseFont()
{
    QApplication::setFont(QFont(HouseFontFamily(), HouseFontPoints));
}
