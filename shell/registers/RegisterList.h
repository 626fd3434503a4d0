#pragma once

#include <QString>
#include <functional>

class QWidget;
class TKVXC_DataObject;
class TKVXC_DataView;
class TKVXC_DataViewPhoto;
class TKVXC_DSA;
namespace fb {
class DataSet;
}

// How the register windows load their lists.
namespace register_list {

// Reloads a register's list on slot 1 of its view: the load timed, the
// row events held while setSql puts the statement into the dataset and it
// is opened, sorted and counted; scroll_after as in TKVXC_DSA::Enable.
// While the grid's order is statementOrder (the order the statement gives
// its rows, as the grid writes it) and the statement does end in that order,
// the rows are not sorted again in memory: the first screen shows before the
// last row is read.
void ReloadList(TKVXC_DataView& view, TKVXC_DataObject& model, bool scroll_after,
                const std::function<void(fb::DataSet&)>& setSql, const QString& statementOrder = {});

// Whether sql ends in an ORDER BY (outside any brackets) of the columns of
// order, written as the grid writes an order ("timeA DESC, id"): letter case,
// blanks and the columns' table aliases aside.
bool StatementOrdersBy(const QString& sql, const QString& order);

// The marker actions of a list on slot 1 (8 clears every marker, 9 flips the
// current row's): the marks are written, `reload` reloads the list and the
// row it was on is found again. Whether the database took the change or
// refused it (told to the user), the list then shows what it holds. False
// for any other action.
bool MarkerAction(TKVXC_DSA& dsa, int nr, const std::function<void()>& reload);

// The photo of the current record of dsa's slot 1 on a panel called name,
// 193 pixels wide and `height` high, on parent (which owns both): the photo's
// id is in column of table. After a photo is added, replaced or removed,
// afterEdit gets the changed record (0 when none).
TKVXC_DataViewPhoto* PhotoPanel(QWidget* parent, const QString& name, TKVXC_DSA* dsa, const QString& table,
                                const QString& column, int height, const std::function<void(int)>& afterEdit);

} // namespace register_list
