#pragma once

#include "reports/uKVXC_FRX.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

// The rows of a laid-out sheet: the top of each row's first cell and the
// pages each row's texts stand on.
struct SheetRow {
    double top;
    std::set<int> pages;
};

// A label sheet as its report lays it out: its text, the rows of each of its
// tables (a page's), its pages, the height of a page's body and of each block.
struct LaidOutLabels {
    QString text;
    std::vector<std::vector<SheetRow>> tables;
    int pages = 0;
    double bodyHeight = 0;
    std::vector<double> blockHeights;
};

inline LaidOutLabels LayOutLabels(TfrxReport& sheet)
{
    LaidOutLabels s;
    EXPECT_TRUE(sheet.PrepareReport());
    const QTextDocument& doc = *sheet.Document();
    QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    s.text = doc.toPlainText();
    s.pages = sheet.PagesCount();
    s.bodyHeight = doc.pageSize().height();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        s.blockHeights.push_back(layout.blockBoundingRect(b).height());
    const auto pageOf = [&s](double y) { return int(std::floor(y / s.bodyHeight)); };
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        std::vector<SheetRow>& rows = s.tables.emplace_back();
        for (int row = 0; row < table->rows(); ++row) {
            SheetRow r{layout.blockBoundingRect(table->cellAt(row, 0).firstCursorPosition().block()).top(),
                       {}};
            for (int column = 0; column < table->columns(); ++column)
                for (auto it = table->cellAt(row, column).begin(); !it.atEnd(); ++it) {
                    const QRectF box = layout.blockBoundingRect(it.currentBlock());
                    r.pages.insert(pageOf(box.top()));
                    r.pages.insert(pageOf(box.bottom() - 0.01));
                }
            rows.push_back(r);
        }
    }
    return s;
}

// A sheet of labels in columns keeps its band: each page holds the whole
// rows that fit, on the band's pitch from its first row, none split across
// pages; on tape (one label a page) no label passes its band.
inline void ExpectBandKept(const LaidOutLabels& s, double band, int columns, int labels, bool tape)
{
    if (tape) {
        EXPECT_EQ(s.pages, labels);
        for (const double h : s.blockHeights)
            EXPECT_LE(h, band);
        return;
    }
    const int sheetRows = (labels + columns - 1) / columns;
    const int rowsPerPage = int(s.bodyHeight / band);
    ASSERT_GT(sheetRows, rowsPerPage) << "a full page and more";
    int row = 0;
    for (size_t page = 0; page < s.tables.size(); ++page) {
        SCOPED_TRACE(page);
        const std::vector<SheetRow>& rows = s.tables[page];
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(int(rows.size()), std::min(rowsPerPage, sheetRows - row));
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_NEAR(rows[k].top - rows[0].top, double(k) * band, 0.6) << k;
            EXPECT_EQ(rows[k].pages, std::set<int>{int(page)}) << k;
        }
        row += int(rows.size());
    }
    EXPECT_EQ(row, sheetRows);
    EXPECT_EQ(s.pages, int(s.tables.size()));
}
