#pragma once

#include "reports/uKVXC_FRX.h"

#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>

// The check every printout test runs on the report it shows, as the fit check
// does on a window: no text of its pages or page footers still holds a phrase
// marker "^L" (a caption whose phrase was never looked up). Prepares the
// report when it is not.
inline void ExpectPhrasesLookedUp(TfrxReport& report)
{
    if (!report.Prepared()) {
        ASSERT_TRUE(report.PrepareReport());
    }
    QStringList texts{report.Document()->toPlainText()};
    for (int page = 1; page <= report.PagesCount(); ++page)
        texts << report.FooterLeftText(page) << report.FooterRightText(page);
    const QLatin1String marker("^L");
    for (const QString& text : texts)
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + marker.size()))
            ADD_FAILURE() << "phrase marker printed: "
                          << qPrintable(text.mid(std::max<qsizetype>(0, at - 40), 48).simplified());
}

// The report written to a PDF file as a printer gets it, and checked as
// above; false when nothing was written.
inline bool SaveCheckedPdf(TfrxReport& report, const QString& path)
{
    if (!FR_TOOL.SaveAsPDF(&report, path)) return false;
    ExpectPhrasesLookedUp(report);
    return true;
}
