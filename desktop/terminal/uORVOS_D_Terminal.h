#pragma once

#include "core/uKVX_CORE.h"
#include "terminal/TerminalEvents.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class StringGrid;
class TerminalEventsView;
class TfrxReport;
class TMultiFiltr;
class TORVOS_EVV;
class TCalendarSelect;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The shop-floor terminal: the plant's machines with one-touch buttons to
// report a failure or an operation request or print a blank work order, the
// selected machine's recent history and coming PM work, confirmations of
// finished work, and every open request and event as a large card (failure
// requests blink). Nobody stays logged in: each action that writes asks for a
// login and logs out afterwards. The only desktop tab in terminal mode.
class TORVOS_D_Terminal : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    // Columns of the machine grid.
    enum Column {
        ColMargin,
        ColId,
        ColSymbol,
        ColName,
        ColDepartment,
        ColFirstEvent,
        ColFailure,
        ColOperation,
        ColWorkOrder,
        ColCount
    };

    explicit TORVOS_D_Terminal(QWidget* parent = nullptr);
    ~TORVOS_D_Terminal() override;

    void FormBuild() override;
    // "start" opens the panel's query and the history list; "refresh" and
    // "time_refresh" reload the events, then the machines.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // The open events, then the machines.
    void refreshAll();
    void get_current();
    void get_maszyny();
    // The history and schedule of the machine in the current row.
    void showMachine();
    // The row buttons: 6 failure request, 7 operation request, 8 work order.
    void rowButton(int col, int row);
    // The confirmation of the history row: formal, or with asPP by production.
    void confirm(bool asPP);
    // Whether a history row may be confirmed now.
    static bool MayConfirm(int ok, int confirmed, int mode);
    void enableConfirmations();
    // The blink tick: the cards are painted again, nothing is read.
    void blink();

    TerminalEvents events;
    QStringList m_name; // "[symbol] name" of each machine row
    std::vector<int> machineIds;
    bool sqltpocess = false; // the events are being read
    bool flash = false;
    std::unique_ptr<TORVOS_EVV> viewEVH;   // history of the machine
    std::unique_ptr<TORVOS_EVV> viewEVHAR; // its coming PM work
    // Shows the work order; tests write it to a file instead.
    std::function<void(TfrxReport&)> showReport;

    QLineEdit* Edit_search;
    QPushButton* XiButton_clear;
    TMultiFiltr* MultiFiltr1; // department
    TMultiFiltr* MultiFiltr2; // machine index
    TMultiFiltr* MultiFiltr3; // production line
    QPushButton* XiButton_kontakty;
    QWidget* Panel_legend;
    QPushButton* XiButton_fp;
    QPushButton* XiButton_pp;
    QLabel* Image_counts;
    QTabWidget* PageControl1;
    StringGrid* sgm; // machines
    QTabWidget* PageControl2;
    QWidget* Panel_history;
    QWidget* Panel_schedule;
    TerminalEventsView* sge; // events
    QLabel* Label_error;
    QTimer* Timer_flash;

private:
    void build();
    QWidget* buildLeft();
    void pageChanged();
    void paintCounts();
    // The search lines common to both selects.
    void addSearch(TCalendarSelect& s) const;
    int currentMachine() const;
    void request(bool failure, int row);
    // While a login dialog or a window is open the panel takes no other action.
    bool m_acting = false;

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
};
