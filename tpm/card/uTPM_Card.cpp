/*
 * Shows a control card on a table and, in mode 2, lets the operator fill it. The definition text
 * is parsed by init into CR and drawn by toGrid; a separate call to fromJSdata then lays the saved
 * answers over it, and toJSdata turns the grid back into text and a fill state. While a card is
 * being filled, the tick boxes hold the truth; without boxes, the flags in CR do. Code that writes
 * to the grid blocks its signals, so the change handler reacts to the user's ticks and not to the
 * card's own drawing.
 */
#include "card/uTPM_Card.h"

#include "card/uTPM_CardGrid.h"
#include "look/text/RichTextDelegate.h"
#include "tool/uTPM_tool.h"

#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TpmGrid;

TTPM_Card::TTPM_Card(quint8 m, QTableWidget* sg) : QObject(sg), sgc(sg), mode(m)
{
    // The delegate is a child of the table, which deletes it; setting a delegate on a column does
    // not hand over ownership.
    auto* icons = new RichTextDelegate(sg);
    icons->setImages(&CreateTpmTool().Images());
    for (int c : {cRodzaj, cKiedy, cBhp})
        sg->setItemDelegateForColumn(c, icons);
    if (mode == 2) {
        sg->setStyleSheet(
            u"QTableWidget { selection-background-color: rgb(234, 234, 0); selection-color: black; }"_s);
        sg->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
        sg->setItemDelegateForColumn(cNazwa, new TpmCellEditDelegate(sg, 36));
        sg->setItemDelegateForColumn(cCmt, new TpmCellEditDelegate(sg, 36));
        connect(sg, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if ((item->column() == cOk || item->column() == cNok) && item->row() >= 1) {
                // Painting changes the background of the same two columns, which would raise
                // itemChanged again and re-enter this handler without end.
                const QSignalBlocker quiet(sgc);
                paintChecks(item->row());
            }
        });
    } else {
        sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

// Draws the definition and merely stores the answers, so fromJSdata has to be called afterwards to
// show them. The card-level settings are read but dropped, as this class has no use for them.
void TTPM_Card::init(const QString& jscfg, const QString& jsdata)
{
    js_conf = jscfg;
    js_data = jsdata;
    TTPM_card_set unused;
    row_count = TpmJson::ReadDefinition(TpmJson::Parse(jscfg), CR, unused);
    toGrid();
}

// A cell with a tick box is coloured by the box, one without by its flag in CR. If CR says OK but
// the user has cleared the box, the cell turns white. OK and NOK are judged separately, so both
// can be coloured.
void TTPM_Card::paintChecks(int row)
{
    const bool ok = Checked(sgc, cOk, row) || (!HasCheck(sgc, cOk, row) && CR[row].check_ok);
    const bool nok = Checked(sgc, cNok, row) || (!HasCheck(sgc, cNok, row) && CR[row].check_p);
    SetColor(sgc, cOk, row, ok ? TPMtool->color_green : clWhite);
    SetColor(sgc, cNok, row, nok ? TPMtool->color_red : clWhite);
}

void TTPM_Card::toGrid()
{
    const QSignalBlocker quiet(sgc);
    // One row more than there are tasks, because row 0 is the header; task n is therefore grid row
    // n.
    Prepare(sgc, row_count + 1, 11, 36);
    SetCol(sgc, cNr, 30, u"Nr"_s);
    SetCol(sgc, cOk, 46, u"OK"_s);
    SetCol(sgc, cNok, 46, u"NOK"_s);
    SetCol(sgc, 3, 4, {});
    SetCol(sgc, cRodzaj, 36, {});
    SetCol(sgc, cKiedy, 36, {});
    SetCol(sgc, cBhp, 36, {});
    SetCol(sgc, cKto, 80, u"Kto"_s);
    SetCol(sgc, cNazwa, 240, u"Zadanie^L529"_s);
    SetCol(sgc, cCmt, 310, u"Uwagi operatora^L1537"_s);
    SetCol(sgc, cOpis, 310, u"Opis zadania^L579"_s);
    for (int c : {cOk, cNok, cCmt})
        sgc->setColumnHidden(c, mode == 0);
    for (int r = 1; r <= row_count; ++r) {
        const TTPM_Card_rec_rec& row = CR[r];
        SetCell(sgc, cNr, r, QString::number(r));
        SetCell(sgc, cRodzaj, r, TTPMtool::icoTostr(row.rodzaj));
        SetCell(sgc, cKiedy, r, TTPMtool::icoTostr(TTPMtool::KiedyImage(row.kiedy)));
        if (row.bhp) SetCell(sgc, cBhp, r, TTPMtool::icoTostr(TTPMtool::kAttentionImage));
        SetCell(sgc, cKto, r, row.kto);
        SetCell(sgc, cNazwa, r, row.nazwa);
        SetCell(sgc, cOpis, r, row.opis);
        if (mode == 2) {
            SetCheck(sgc, cOk, r, row.check_ok);
            SetCheck(sgc, cNok, r, row.check_p);
            SetEditable(sgc, cNazwa, r, true);
            SetEditable(sgc, cCmt, r, true);
            SetColor(sgc, cCmt, r, TPMtool->color_editable);
        }
        // Comes after the boxes are set, since paintChecks asks whether a cell has one.
        if (mode >= 1) paintChecks(r);
    }
    sgc->resizeRowsToContents();
    // Fitting the rows to their contents also resized the header, which is put back to its fixed
    // height here.
    sgc->setRowHeight(0, 36);
}

// Empty answers leave the grid as toGrid drew it. The keys are built from the row number, so an
// answer belongs to a position in the card and not to a particular task.
void TTPM_Card::fromJSdata()
{
    if (js_data.isEmpty()) return;
    const QSignalBlocker quiet(sgc);
    const QJsonObject o = TpmJson::Parse(js_data);
    for (int n = 1; n <= row_count; ++n) {
        CR[n].check_ok = TpmJson::B(o, TpmJson::K("ok", n));
        CR[n].check_p = TpmJson::B(o, TpmJson::K("nok", n));
        if (mode == 2) {
            SetCheck(sgc, cOk, n, CR[n].check_ok);
            SetCheck(sgc, cNok, n, CR[n].check_p);
        }
        paintChecks(n);
        // Comments are kept in the grid alone; toJSdata reads them back from this column.
        SetCell(sgc, cCmt, n, TpmJson::S(o, TpmJson::K("cmt", n)));
    }
}

// Replaces js_data completely, writing rows 1 to row_count. CR is left as it was, even where a box
// now differs from it.
int TTPM_Card::toJSdata()
{
    QJsonObject o;
    QList<bool> ok, nok;
    for (int n = 1; n <= row_count; ++n) {
        ok << (HasCheck(sgc, cOk, n) ? Checked(sgc, cOk, n) : CR[n].check_ok);
        nok << (HasCheck(sgc, cNok, n) ? Checked(sgc, cNok, n) : CR[n].check_p);
        o.insert(TpmJson::K("ok", n), ok.last());
        o.insert(TpmJson::K("nok", n), nok.last());
        o.insert(TpmJson::K("cmt", n), Cell(sgc, cCmt, n));
    }
    js_data = TpmJson::Text(o);
    return TpmJson::FillState(ok, nok);
}

// Ticks OK on each task and leaves NOK as it is. The flag in CR is set too, because a card without
// boxes is saved from it, and the colour is set by hand because the blocked signals keep the
// change handler from painting.
void TTPM_Card::selectAll()
{
    const QSignalBlocker quiet(sgc);
    for (int n = 1; n <= row_count; ++n) {
        CR[n].check_ok = true;
        if (mode == 2) SetCheck(sgc, cOk, n, true);
        SetColor(sgc, cOk, n, TPMtool->color_green);
    }
}
