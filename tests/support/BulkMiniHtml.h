#pragma once

#include <QString>
#include <algorithm>
#include <vector>

// Long mini-HTML texts of about `size` characters, each built to make a careless
// converter repeat work or output per line, cell or tag.
struct BulkMiniHtml {
    const char* name;
    QString text;
};

inline std::vector<BulkMiniHtml> BulkMiniHtmlTexts(qsizetype size)
{
    // The unit repeated to fill the size, or a share of it.
    const auto fill = [size](const QString& unit, qsizetype share = 1) {
        return unit.repeated(std::max<qsizetype>(1, size / share / unit.size()));
    };
    const QString wideFace = QStringLiteral("<font face=\"%1\">").arg(QString(64, QLatin1Char('F')));
    return {
        {"LeftOpenAcrossLines", fill(QStringLiteral("<b>x<br>"))},
        {"EveryKindLeftOpenAcrossLines",
         fill(QStringLiteral("<b><i><u><s><font color=clRed size=9 face=Arial><a href=\"x\">x<br>"))},
        {"LeftOpenAcrossIndents", fill(QStringLiteral("<b><font color=clRed>x<ind=5>"))},
        {"ClosedUnderOthers",
         fill(QStringLiteral("<i>"), 3) + fill(QStringLiteral("<b>"), 3) + fill(QStringLiteral("</i>x"), 3)},
        {"LinkAcrossIndents", QStringLiteral("<a href=\"%1\">").arg(QString(size / 2, QLatin1Char('h'))) +
                                  fill(QStringLiteral("x<ind=1>"), 2)},
        {"FontChangesInsideAWideFont", wideFace + fill(QStringLiteral("<font size=2>x</font>"))},
        {"TagWithManyAttributes",
         QStringLiteral("<font ") + fill(QStringLiteral("size=9 ")) + QStringLiteral(">x")},
        {"BrokenTagsAndEntities", fill(QStringLiteral("<\"<'<x&#99999999;&&amp;>"))},
    };
}
