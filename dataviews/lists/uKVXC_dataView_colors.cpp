/*
 * Stores colour rules in cfg.GridColColor and works out from them how a drawn cell looks. The
 * AddCF calls only record a rule; ApplyColorFormulas reads the rules anew for the cell it is
 * given, so a change shows the next time that cell is drawn. A formula number outside 1 to 10 is
 * dropped without a message. AddCFCopy takes what its source holds at that moment, so the source
 * must be filled first.
 */
#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/UKXDBGrid.h"

// Colour formulas: each one colours the cells of one column, by a fixed pair
// of colours or by a value of the row drawn.

namespace {

bool validFormula(quint8 nr)
{
    return nr >= 1 && nr <= 10;
}

} // namespace

// Colours, control field and carray entries set earlier stay in the formula, so AddCFArray may run
// before or after AddCFCA.
TColorFormulesR* TKVXC_DataView::setFormula(quint8 nr, quint8 mode, const QString& column)
{
    if (!validFormula(nr)) return nullptr;
    TColorFormulesR& f = cfg.GridColColor[nr];
    f.use = true;
    f.mode = mode;
    f.col = column;
    return &f;
}

void TKVXC_DataView::AddCFStatic(quint8 nr, const QString& column, TColor color, TColor bgcolor)
{
    // A static formula lives in the off pair, the one mode 0 reads.
    if (TColorFormulesR* f = setFormula(nr, 0, column)) {
        f->color_off = color;
        f->bgcolor_off = bgcolor;
    }
}

void TKVXC_DataView::AddCFSBool(quint8 nr, const QString& column, const QString& control_field, TColor color,
                                TColor bgcolor, TColor color_off, TColor bgcolor_off)
{
    if (TColorFormulesR* f = setFormula(nr, 1, column)) {
        f->field_control = control_field;
        f->color_on = color;
        f->bgcolor_on = bgcolor;
        f->color_off = color_off;
        f->bgcolor_off = bgcolor_off;
    }
}

void TKVXC_DataView::AddCFDL(quint8 nr, quint8 nrld, const QString& column, const QString& control_field)
{
    if (TColorFormulesR* f = setFormula(nr, 2, column)) {
        f->field_control = control_field;
        f->LDnr = nrld;
    }
}

void TKVXC_DataView::AddCFCA(quint8 nr, const QString& column, const QString& control_field)
{
    if (TColorFormulesR* f = setFormula(nr, 3, column)) f->field_control = control_field;
}

// Fills one colour pair and leaves mode and column alone; the pair shows only in mode 3, which
// AddCFCA sets.
void TKVXC_DataView::AddCFArray(quint8 nr, quint8 nrc, TColor color, TColor bgcolor)
{
    if (!validFormula(nr) || nrc > 10) return;
    TColorFormulesR& f = cfg.GridColColor[nr];
    f.use = true;
    f.carray[nrc] = {color, bgcolor};
}

void TKVXC_DataView::AddCFCopy(quint8 nr, quint8 from_nr, const QString& new_column)
{
    if (!validFormula(nr) || !validFormula(from_nr)) return;
    cfg.GridColColor[nr] = cfg.GridColColor[from_nr];
    cfg.GridColColor[nr].col = new_column;
    cfg.GridColColor[nr].use = true;
}

void TKVXC_DataView::SetColColor(const QString& aCol, TColor ccolor)
{
    dbgrid->changeColumn(aCol, [ccolor](TXColumn& c) { c.Title.Color = ToQColor(ccolor); });
}

void TKVXC_DataView::ApplyColorFormulas(TXDrawCell& cell) const
{
    if (!cell.Column) return;
    const fb::DataSet* ds = DSA->FDS;
    const QString column = cell.Column->FieldName.toUpper();
    // A missing dataset, an unknown field or a row outside the data counts as 0. That gives the
    // off colours in mode 1 and entry 0 in modes 2 and 3.
    const auto control = [&](const TColorFormulesR& f) {
        const int field = ds ? ds->fieldIndex(f.field_control) : -1;
        if (field < 0 || cell.Row < 0 || cell.Row >= ds->rowCount()) return qint64(0);
        return ds->value(cell.Row, field).toLongLong();
    };
    const auto set = [&cell](TColor font, TColor back) {
        cell.FontColor = ToQColor(font);
        cell.BrushColor = ToQColor(back);
    };
    // The loop goes on after a match, so the highest number wins: with static formulas 2 and 5 on
    // one column, the cell gets the colours of 5.
    for (int nr = 1; nr <= 10; ++nr) {
        const TColorFormulesR& f = cfg.GridColColor[nr];
        if (!f.use || f.col.toUpper() != column) continue;
        switch (f.mode) {
        case 0:
            set(f.color_off, f.bgcolor_off);
            break;
        case 1:
            if (control(f) != 0)
                set(f.color_on, f.bgcolor_on);
            else
                set(f.color_off, f.bgcolor_off);
            break;
        case 2: {
            const int value = int(control(f));
            set(KVX->LD->GetColor(f.LDnr, value, false), KVX->LD->GetColor(f.LDnr, value, true));
            break;
        }
        case 3: {
            // A value of 11 leaves the cell as it was, while a value from 0 to 10 whose pair was
            // not filled gives the default black on white.
            const qint64 value = control(f);
            if (value >= 0 && value <= 10)
                set(f.carray[size_t(value)].color, f.carray[size_t(value)].bgcolor);
            break;
        }
        default:
            break;
        }
    }
}
