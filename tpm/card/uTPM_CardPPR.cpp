/*
 * Shows a list of problems, causes and solutions in a grid with two memos and converts it to and
 * from JSON text. The constructor sets the grid up for reading (mode 1) or editing, init keeps the
 * text and dresses the grid, and fromJSdata then has to be called to fill in the stored values.
 * toJSdata goes the other way and rebuilds jsppr from what the grid and memos show.
 */
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "tool/uTPM_tool.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TpmGrid;

TTPM_PPR::TTPM_PPR(int md, QTableWidget* sg, QPlainTextEdit* m1, QPlainTextEdit* m2)
    : QObject(sg), sgp(sg), mode(md), memo1(m1), memo2(m2)
{
    Prepare(sg, kRows + 1, 5, 70);
    sg->setRowHeight(0, 18);
    if (mode == 1) {
        sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sg->setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        sg->setStyleSheet(
            u"QTableWidget { selection-background-color: rgb(234, 234, 0); selection-color: black; }"_s);
        sg->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
        // The delegates are children of the grid, so they live as long as it does.
        for (int c = 1; c <= 3; ++c)
            sg->setItemDelegateForColumn(c, new TpmCellEditDelegate(sg, 70));
    }
}

void TTPM_PPR::init(const QString& sj)
{
    jsppr = sj;
    toGrid();
}

void TTPM_PPR::toGrid()
{
    SetCol(sgp, 0, 30, u"l.p."_s);
    SetCol(sgp, 1, 320, u"Problem^L1538"_s);
    SetCol(sgp, 2, 320, u"Przyczyna^L1539"_s);
    SetCol(sgp, 3, 320, u"Rozwiazanie^L1540"_s);
    SetCol(sgp, 4, mode == 0 ? 50 : 4, {});
    for (int r = 1; r < sgp->rowCount(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            SetEditable(sgp, c, r, mode == 0);
            if (mode == 0) SetColor(sgp, c, r, TPMtool->color_editable);
        }
        // The cellWidget test keeps a repeated init from building the buttons again. onEditButton
        // is looked up at the click, so it may be set after init; by then AddButton has made the
        // clicked row current.
        if (mode == 0 && !sgp->cellWidget(r, 4))
            AddButton(sgp, 4, r, u"Edit"_s, 30, 25, [this] {
                if (onEditButton) onEditButton();
            });
    }
    Renumber(sgp);
}

void TTPM_PPR::fromJSdata()
{
    const QJsonObject o = TpmJson::Parse(jsppr);
    use_row_count = std::clamp(TpmJson::I(o, u"urc"_s), 0, kRows);
    // The reading grid shrinks to the used rows and the header, so urc 3 gives four rows; the
    // editing grid keeps its spare rows for new entries.
    if (mode == 1) sgp->setRowCount(use_row_count + 1);
    for (int n = 1; n <= use_row_count; ++n) {
        SetCell(sgp, 1, n, TpmJson::S(o, TpmJson::K("pa", n)));
        SetCell(sgp, 2, n, TpmJson::S(o, TpmJson::K("pb", n)));
        SetCell(sgp, 3, n, TpmJson::S(o, TpmJson::K("pc", n)));
    }
    if (mode == 1) {
        sgp->resizeRowsToContents();
        // Fitting rows to their contents changes the header row too, so its height is set again.
        sgp->setRowHeight(0, 18);
    }
    memo1->setPlainText(TpmJson::S(o, u"me1"_s));
    memo2->setPlainText(TpmJson::S(o, u"me2"_s));
    Renumber(sgp);
}

int TTPM_PPR::toJSdata()
{
    jsppr.clear();
    use_row_count = 0;
    QJsonObject o;
    for (int n = 1; n < sgp->rowCount(); ++n) {
        // An empty first column ends the list. With rows 1, 2 and 4 filled and row 3 empty, urc
        // becomes 2 and row 4 is not stored.
        if (Cell(sgp, 1, n).isEmpty()) break;
        o.insert(TpmJson::K("pa", n), Cell(sgp, 1, n));
        o.insert(TpmJson::K("pb", n), Cell(sgp, 2, n));
        o.insert(TpmJson::K("pc", n), Cell(sgp, 3, n));
        ++use_row_count;
    }
    o.insert(u"urc"_s, use_row_count);
    o.insert(u"me1"_s, memo1->toPlainText());
    o.insert(u"me2"_s, memo2->toPlainText());
    jsppr = TpmJson::Text(o);
    return 0;
}

void TTPM_PPR::buttonAction(int tag)
{
    MoveCurrentRow(sgp, tag);
}
