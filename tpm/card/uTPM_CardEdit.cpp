/*
 * Edits the definition of a control card on a grid with a fixed number of task rows. JStoCR parses
 * js_conf into CR and ECFG and has ToGrid draw them; from then on the edits live in the grid, with
 * the choices behind pictures kept as codes in hidden columns. CRtoJS reads the grid back through
 * Row and writes js_conf. Calling ToGrid after edits would redraw from CR and lose what is in the
 * grid alone, so save with CRtoJS first.
 */
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "core/uKVX_CORE.h"
#include "look/text/RichTextDelegate.h"
#include "tool/uTPM_tool.h"

#include <QTableWidget>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace TpmGrid;

namespace TpmGrid {

void MoveCurrentRow(QTableWidget* sg, int tag)
{
    const int row = sg->currentRow();
    const int last = sg->rowCount() - 1;
    const int to = tag == 0 ? row - 1 : row + 1;
    // Refuses moves that would touch the header or leave the table. With 24 tasks, row 1 up gives
    // 0 and row 24 down gives 25, and both are ignored; without a current row, row is -1.
    if (row >= 1 && to >= 1 && to <= last) {
        SwapRows(sg, row, to);
        // The selection follows the moved task, so repeated moves carry the same one along. A
        // current column of 0 or -1 becomes 1, which keeps the cursor off the number column.
        sg->setCurrentCell(to, std::max(sg->currentColumn(), 1));
    }
    Renumber(sg);
}

} // namespace TpmGrid

TTPM_CardEdit::TTPM_CardEdit(QTableWidget* sg) : QObject(sg), sge(sg)
{
    sg->setStyleSheet(
        u"QTableWidget { selection-background-color: rgb(234, 234, 0); selection-color: black; }"_s);
    sg->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    auto* icons = new RichTextDelegate(sg);
    icons->setImages(&CreateTpmTool().Images());
    sg->setItemDelegateForColumn(cRodzaj, icons);
    sg->setItemDelegateForColumn(cKiedy, icons);
    sg->setItemDelegateForColumn(cBhp, icons);
    sg->setItemDelegateForColumn(cNazwa, new TpmCellEditDelegate(sg, 36));
    sg->setItemDelegateForColumn(cOpis, new TpmCellEditDelegate(sg, 36));
    connect(sg, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Skips the header and cells that have no tick box yet.
        if (item->column() != cBhp || item->row() < 1 || !(item->flags() & Qt::ItemIsUserCheckable)) return;
        const bool on = item->checkState() == Qt::Checked;
        // showBhp writes to the very cell that raised the signal, so without the blocker the
        // handler would call itself.
        const QSignalBlocker quiet(sge);
        showBhp(item->row(), on);
    });
    ToGrid();
}

// Writes the picture and its code together. Row reads the code, so changing the picture alone
// would not be saved.
void TTPM_CardEdit::showKind(int row, int kind)
{
    SetCell(sge, cRodzaj, row, TTPMtool::icoTostr(kind));
    SetCell(sge, cRodzajCode, row, QString::number(kind));
}

void TTPM_CardEdit::showTiming(int row, int kind)
{
    SetCell(sge, cKiedy, row, TTPMtool::icoTostr(TTPMtool::KiedyImage(kind)));
    // Stores the kind itself, not the picture number that KiedyImage derives from it.
    SetCell(sge, cKiedyCode, row, QString::number(kind));
}

void TTPM_CardEdit::showBhp(int row, bool on)
{
    SetCheck(sge, cBhp, row, on);
    SetColor(sge, cBhp, row, on ? TPMtool->color_red : clWhite);
    SetCell(sge, cBhpCode, row, on ? u"1"_s : u"0"_s);
}

// Builds the record from the hidden codes and visible texts. An empty or non-numeric code becomes
// 0, because toInt returns 0 when it cannot convert.
TTPM_Card_rec_rec TTPM_CardEdit::Row(int row) const
{
    TTPM_Card_rec_rec r;
    r.nazwa = Cell(sge, cNazwa, row);
    r.opis = Cell(sge, cOpis, row);
    r.kto_id = Cell(sge, cKtoId, row).toInt();
    r.kto = Cell(sge, cKto, row);
    r.rodzaj = quint8(Cell(sge, cRodzajCode, row).toInt());
    r.kiedy = quint8(Cell(sge, cKiedyCode, row).toInt());
    r.bhp = Cell(sge, cBhpCode, row) == u"1"_s;
    return r;
}

void TTPM_CardEdit::SetRow(int row, const TTPM_Card_rec_rec& rec)
{
    if (row < 1 || row > kTpmCardRows) return;
    const QSignalBlocker quiet(sge);
    SetCell(sge, cNazwa, row, rec.nazwa);
    SetCell(sge, cOpis, row, rec.opis);
    SetCell(sge, cKtoId, row, QString::number(rec.kto_id));
    SetCell(sge, cKto, row, rec.kto);
    showKind(row, rec.rodzaj);
    showTiming(row, rec.kiedy);
    showBhp(row, rec.bhp);
    // Of the record, just these two fields are copied to CR; the rest stays in the grid until
    // CRtoJS reads it.
    CR[row].rodzaj = rec.rodzaj;
    CR[row].kiedy = rec.kiedy;
    sge->resizeRowToContents(row);
    // Fitting to the text may shrink the row below the height that the others start with, so 36 is
    // kept as the minimum.
    if (sge->rowHeight(row) < 36) sge->setRowHeight(row, 36);
}

void TTPM_CardEdit::ToGrid()
{
    const QSignalBlocker quiet(sge);
    Prepare(sge, kTpmCardRows + 1, 15, 36);
    SetCol(sge, cNr, 30, u"Nr"_s);
    SetCol(sge, cKto, 80, u"Kto"_s);
    SetCol(sge, cKtoButton, 28, {});
    SetCol(sge, 3, 4, {});
    SetCol(sge, cRodzaj, 80, u"Zadanie^L529"_s);
    SetCol(sge, cKiedy, 80, u"Kiedy^L1586"_s);
    SetCol(sge, cBhp, 38, TTPMtool::icoTostr(TTPMtool::kAttentionImage));
    SetCol(sge, cNazwa, 240, u"Zadanie^L529"_s);
    SetCol(sge, cOpis, 310, u"Opis / uwagi^L1587"_s);
    SetCol(sge, cEdit, 50, u"Edit"_s);
    // Column 10 has no name in the enum and is hidden along with the four code columns.
    for (int c = 10; c <= 14; ++c) {
        sge->setColumnWidth(c, 0);
        sge->setColumnHidden(c, true);
    }
    for (int r = 1; r <= kTpmCardRows; ++r) {
        const TTPM_Card_rec_rec& row = CR[r];
        SetCell(sge, cKto, r, row.kto);
        SetCell(sge, cKtoId, r, QString::number(row.kto_id));
        showKind(r, row.rodzaj);
        showTiming(r, row.kiedy);
        showBhp(r, row.bhp);
        SetCell(sge, cNazwa, r, row.nazwa);
        SetCell(sge, cOpis, r, row.opis);
        for (int c : {cNazwa, cOpis}) {
            SetEditable(sge, c, r, true);
            SetColor(sge, c, r, TPMtool->color_editable);
        }
        // The button handlers work on the grid's current row at the time of the click, not on r,
        // so they rely on the clicked row being the current one.
        AddButton(sge, cKtoButton, r, u".."_s, 26, 25, [this] {
            const int id = KVX->DIC->GetId(41);
            if (id == 0) return; // a cancelled pick keeps the performer
            SetCell(sge, cKtoId, sge->currentRow(), QString::number(id));
            SetCell(sge, cKto, sge->currentRow(), KVX->DIC->RET.Return_Field);
        });
        AddButton(sge, cRodzaj, r, u".."_s, 20, 30, [this] {
            const int kind = TPMtool->MenuZadanie(&TPMtool->Images());
            // A negative answer means that nothing was chosen; 0 is a valid kind and is stored.
            if (kind >= 0) showKind(sge->currentRow(), kind);
        });
        AddButton(sge, cKiedy, r, u".."_s, 20, 30, [this] {
            const int kind = TPMtool->MenuKiedy(&TPMtool->Images());
            if (kind >= 0) showTiming(sge->currentRow(), kind);
        });
        AddButton(sge, cEdit, r, u"Edit"_s, 30, 25, [this] {
            // Checked at the click, so the callback may be assigned after the grid has been built.
            if (onEditButton) onEditButton();
        });
    }
    Renumber(sge);
}

void TTPM_CardEdit::JStoCR()
{
    use_row_count = TpmJson::ReadDefinition(TpmJson::Parse(js_conf), CR, ECFG);
    // A definition without rows opens with room for twelve.
    if (use_row_count == 0) use_row_count = 12;
    ToGrid();
}

void TTPM_CardEdit::CRtoJS()
{
    js_conf.clear();
    use_row_count = 0;
    QJsonObject o;
    for (int n = 1; n <= kTpmCardRows; ++n) {
        CR[n].use = false;
        // The first row without a task name ends the card. With names in rows 1, 2 and 4, rows 1
        // and 2 are saved, the count is 2 and row 4 is left out.
        if (Cell(sge, cNazwa, n).isEmpty()) break;
        TpmJson::WriteRow(o, n, Row(n));
        ++use_row_count;
    }
    // Written after the loop, because the count is not final before it.
    TpmJson::WriteCardSet(o, ECFG, use_row_count);
    js_conf = TpmJson::Text(o);
}

void TTPM_CardEdit::buttonAction(int tag)
{
    // Swapping rows rewrites their cells, tick boxes included, which must not reach the change
    // handler halfway through. CR is not reordered; the new order enters js_conf with CRtoJS.
    const QSignalBlocker quiet(sge);
    MoveCurrentRow(sge, tag);
}
