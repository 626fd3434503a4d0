#pragma once

#include <QString>

class QPlainTextEdit;
struct TRV;

// What the purchase-order windows share about an order's rows: the status
// list, the statement of an order with the names of who ordered and who
// approved it, the supplier block made from a firm, the order number and the
// amounts as the windows and the document show them.
namespace purchase {

// The statuses of an order: 0 entered, 1 approved, 2 sent and awaited, 3
// completed, 4 partly completed, 5 cancelled; the in-memory list of their texts.
inline constexpr int StatusList = 5;
inline constexpr int StatusSent = 2;
inline constexpr int StatusCompleted = 3;
inline constexpr int StatusPartlyCompleted = 4;
// The dictionaries of the currencies and of the payment methods.
inline constexpr int CurrencyDictionary = 34;
inline constexpr int PaymentDictionary = 35;
// The longest order number a user may type.
inline constexpr int NumberLength = 100;

// Order headers with `dodal` and `zatwierdzil`, the names of the ordering and
// the approving person; the caller adds the where. extraColumns (with a
// trailing comma) go first in the select list.
QString HeaderSql(const QString& extraColumns = {});

// The supplier block of a chosen firm: its name, two address lines, "NIP: "
// and the tax number when there is one, and the third address line.
QString SupplierBlock(const TRV& firm);

// The firm register as a chooser: a firm chosen becomes the supplier block
// and firm its id; true then. Cancelling leaves both as they were.
bool ChooseSupplier(QPlainTextEdit& block, int& firm);

// prefix, "/", the counter, "/", the year in four digits.
QString OrderNumber(const QString& prefix, qint64 counter, int year);

// An amount as the windows show it: "# ##0.00".
QString Amount(double value);

} // namespace purchase
