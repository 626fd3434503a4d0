/*
 * Gathers the faults of a laid-out report as readable strings, so an empty list means that none
 * was found. CutNumbers looks through the lines of each block for broken numbers, then CheckFrames
 * descends from the root frame and has CheckTable measure the tables. All of them append to the
 * same list.
 */
#pragma once

// What a prepared report's pages must never show, measured on the report's
// own layout (whatever fonts a machine has): a number broken over two lines
// ("696.0" over "0") or running out of its cell over the next one or off the
// page.

#include "reports/uKVXC_FRX.h"

#include <QAbstractTextDocumentLayout>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <functional>

namespace ReportFacesDetail {

// Separators count as part of a number, so a break right before or after a decimal point is found
// too.
inline bool InNumber(QChar c)
{
    return c.isDigit() || c == u'.' || c == u',';
}

// The blocks of a cell, first to last.
inline void ForEachBlock(const QTextTableCell& cell, const std::function<void(const QTextBlock&)>& visit)
{
    for (QTextBlock b = cell.firstCursorPosition().block();
         b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next())
        visit(b);
}

inline void CheckTable(const QTextDocument& doc, QTextTable& table, double pageRight, QStringList& faults)
{
    const QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    // The last column has no neighbour to limit it, so the nearer of the table's edge and the
    // page's edge does.
    const double tableRight = std::min(layout.frameBoundingRect(&table).right(), pageRight);
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // A merged cell is returned for every position it covers; it is measured once, at its
            // top left.
            if (cell.row() != r || cell.column() != c) continue;
            const int next = c + cell.columnSpan();
            const double limit =
                next < table.columns()
                    ? layout.blockBoundingRect(table.cellAt(r, next).firstCursorPosition().block()).left()
                    : tableRight;
            ForEachBlock(cell, [&](const QTextBlock& block) {
                const QTextLayout* lines = block.layout();
                const double left = layout.blockBoundingRect(block).left();
                for (int i = 0; lines && i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    const QString text = block.text().mid(line.textStart(), line.textLength());
                    const bool digits =
                        std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
                    // The natural width is what the text really takes up. The half unit absorbs
                    // rounding: with a limit of 100, text ending at 100.4 passes and at 100.6 is
                    // reported.
                    if (digits && left + line.x() + line.naturalTextWidth() > limit + 0.5)
                        faults << QStringLiteral("past its cell: ") + text.trimmed();
                }
            });
        }
}

inline void CheckFrames(const QTextDocument& doc, QTextFrame& frame, double pageRight, QStringList& faults)
{
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) CheckTable(doc, *table, pageRight, faults);
        // A table is a frame as well, so this also reaches tables nested in its cells.
        CheckFrames(doc, *child, pageRight, faults);
    }
}

} // namespace ReportFacesDetail

// Each number the report's pages show broken or out of its cell, with how.
inline QStringList CutNumbers(const TfrxReport& report)
{
    using namespace ReportFacesDetail;
    QStringList faults;
    const QTextDocument* doc = report.Document();
    if (!doc) return faults;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const QString text = b.text();
        // Starts at the second line, as a break needs a line before it. For "696.00" broken at 5,
        // both neighbours are digits and "696.0|0" is reported.
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            if (at > 0 && at < text.size() && InNumber(text[at - 1]) && InNumber(text[at]))
                faults << QStringLiteral("wrapped: ") + text.left(at) + u'|' + text.mid(at);
        }
    }
    CheckFrames(*doc, *doc->rootFrame(), report.ContentSize().width(), faults);
    return faults;
}
