#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Each page's text as poppler's pdftotext reads it: laid out as on the page,
// or with every run of blanks and line breaks read as one blank.
inline QStringList PdfPageTexts(const QString& path, bool layout = false)
{
    QProcess tool;
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (layout) arguments.prepend(QStringLiteral("-layout"));
    tool.start(QStringLiteral("pdftotext"), arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    if (!layout)
        for (QString& page : pages)
            page = page.simplified();
    return pages;
}
