#pragma once

// What the two dictionary pickers share: their grids, the bar that adds,
// edits and deletes the entries of a list, the bottom bar and the choice.

#include "FbDataSet.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class DictDialog;
class Panel;
class QHBoxLayout;
class QLabel;
class QWidget;
class TKXDBGrid;

namespace fb {
class Query;
} // namespace fb

namespace dict_window {

// The columns KOD (bold, fixed width), FRAZA and UWAGI of a dictionary list;
// a column whose caption is empty is hidden (the text column then keeps its
// own title). styl is the grid's look.
void SetupGrid(TKXDBGrid* grid, const QString& fraza, const QString& kod, const QString& uwagi, int styl);

// A grid named name over ds, in a window's column without margins (made on
// first use).
TKXDBGrid* MakeListGrid(QWidget* window, const QString& name, fb::DataSet* ds);

// Opens the list with the grid's redrawing suspended meanwhile. A dictionary's
// own list (byText) is put in the Polish order of its texts: the database's
// upper() on UTF-8 orders by character code, which puts "Ł" after "M". The
// first row shown is current, whatever row the database gave first.
void OpenList(fb::DataSet& ds, TKXDBGrid* grid, const QString& sql, const QVariantList& values, bool byText);

// What was typed into a filter box and the list column it looks in.
struct FilterBox {
    int column;
    QString typed;
};

// The rows matched as the database matches "upper(column) containing
// upper(:typed)": each box's text in upper case within the column's value in
// upper case, a row without a value matching no box. A box left empty sets no
// condition; without any, every row is shown.
fb::DataSet::Filter MatchingRows(const std::vector<FilterBox>& boxes);

// Return or Enter in w chooses, as a double click does.
void ChooseOnEnter(QWidget* w, const std::function<void()>& choose);

// One list whose entries a bar adds, edits and deletes.
struct EntryList {
    QWidget* window;
    fb::Query* q;
    fb::DataSet* ds;
    TKXDBGrid* grid;
    std::function<int()> typ; // the list's number
    // For the lower list of a two-level dictionary: the upper entry the list
    // belongs to now (none: nothing can be added or edited). Empty elsewhere.
    std::function<std::optional<int>()> owner;
    std::function<void()> reload;
};

// "Dodaj" and "Edytuj" open the entry window, which saves the entry; "Usuń"
// asks first. After a change the list is reloaded with the saved entry
// current and the grid focused.
Panel* MakeEntryBar(const EntryList& list);

// OK, Anuluj, optionally the button that stretches the window to the screen's
// height, then the labels Label3 and Label2 (made here).
QHBoxLayout* MakeBottomBar(DictDialog* w, bool stretchButton, const std::function<void()>& choose,
                           QLabel*& label3, QLabel*& label2);

// The current row of ds as the choice in DicData (code and sid when the list
// has them); false when the list is empty.
bool TakeChoice(const fb::DataSet& ds);

} // namespace dict_window
