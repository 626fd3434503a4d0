#pragma once

#include "core/uKVX_CORE.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QTimer;
class TMultiFiltr;
class WorkTableModel;
class WorkTableView;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The work table: one row per object with open maintenance work, a column
// per kind of event with how many are open, the newest one's start and how
// long ago that was; with "+PM" also the oldest open planned order and
// formal-legal activity with the days left or overdue. The times move on
// every second from what was loaded; only a load reads the database.
// Docked as the fourth desktop tab.
class TORVOS_D_Table : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    // At most this many objects are read; the rest are left out.
    static constexpr int MaxRows = 10000;

    explicit TORVOS_D_Table(QWidget* parent = nullptr);
    ~TORVOS_D_Table() override;

    void FormBuild() override;
    // "start" opens the panel's query and starts the clock; "refresh" and
    // "time_refresh" reload.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // Reads the objects with open work. A failed read keeps the table shown
    // before and says why over it.
    void getData();
    // Draws the table again from what was read, with the times as of now.
    void toGrid();
    // The clock's tick: the table again unless a load is filling it.
    void tick();
    // Shows the event of a kind cell; with Shift edits it and reloads after a save.
    void openCell(int column, int row, bool shift);

    bool processdb = false; // a load is under way

    TMultiFiltr* MultiFiltr1; // department
    TMultiFiltr* MultiFiltr3; // index
    TMultiFiltr* MultiFiltr2; // line
    QCheckBox* CheckBox1;     // "+PM"
    QTimer* Timer1;
    QLabel* Label_error;
    WorkTableView* sg1;
    WorkTableModel* model;

private:
    QString select() const;

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
};
