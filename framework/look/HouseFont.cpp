#include "look/HouseFont.h"

#include <QApplication>
#include <QFont>

QString HouseFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString HouseMonoFontFamily()
{
    return QStringLiteral("DejaVu Sans Mono");
}

void ApplyHouseFont()
{
    QApplication::setFont(QFont(HouseFontFamily(), 9));
}
