#pragma once

#include "dialogs/entry/GridEntryWindow.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QLineEdit;
class TKVXC_DSA;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The counted stock of the consumables the parts register lists (its list as
// the filters show it, parts marked consumable or issued by stocktaking): each
// count typed through the calculator, and on "Zapisz" every changed part saved
// on its own. A count below the stock books the shortfall as a stocktaking
// issue; every changed count becomes the part's stock. The caller sets dsa,
// shows the window and reloads its list when Tag is 10 or wrote is set.
class TPARTS_RC_IA : public GridEntryWindow {
    Q_OBJECT
public:
    explicit TPARTS_RC_IA(QWidget* parent = nullptr);
    ~TPARTS_RC_IA() override;

    // One part of the grid (grid row = index + 1).
    struct txcdata {
        int id = 0;
        double old = 0;     // the stock as listed; a save checks it is still so
        double counted = 0; // the new stock
        double cena = 0;
        QVariant listed; // the stock column as read (NULL stays NULL for the check)
    };

    // Fills the grid from the register's list, all of it.
    void GetData() override;

    const std::vector<txcdata>& xdata() const { return m_xdata; }

    TKVXC_DSA* dsa = nullptr; // the register's list (slot 1)
    bool wrote = false;       // some part was saved: the register's list is stale

    QLineEdit* Edit_rpodmiot;

protected:
    // The calculator for the row's count.
    void enterRow(int row) override;
    bool rowChanged(int row) const override;
    // The part's count in one transaction with the issue of a shortfall.
    QString saveRow(int row) override;

private:
    void titles();
    void showCount(int row);

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
    std::vector<txcdata> m_xdata;
};
