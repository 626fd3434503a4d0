#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QLineEdit;
class StringGrid;
class TMultiFiltr;
class TXiButton;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The counter readings of many objects typed at once: the objects in use
// whose type has a counter, each with its reading as loaded and the new one
// typed through the calculator. "Zapisz" writes every changed reading with
// its history row; only users with the counters right may save.
class TASSET_Counters : public QDialog {
    Q_OBJECT
public:
    explicit TASSET_Counters(QWidget* parent = nullptr);
    ~TASSET_Counters() override;

    // One object of the grid (grid row = index + 1).
    struct Entry {
        int id = 0;
        double loaded = 0; // the reading as loaded; a save checks it is still so
        double value = 0;  // the new reading
        bool loadedNull = false;
    };

    // Reloads the grid from the filter and the search text.
    void GetData();
    // The calculator for the grid row's new reading, with the lower-value question.
    void EnterReading(int row);
    // Writes every changed reading, each with its history row as one unit. The
    // window closes when all were written; otherwise it names the rows that
    // failed, with their reasons, and keeps them.
    void Save();

    const std::vector<Entry>& Entries() const { return m_entries; }

    bool first = true;
    int maxr = 1; // one more than the last grid row used

    TMultiFiltr* MultiFiltr_wydzial;
    QLineEdit* Edit_find;
    TXiButton* XiButton_find_clear;
    StringGrid* sg1;
    TXiButton* XiButton_save;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void titles();
    void showRow(int row, const QString& name, const QString& symbol, int mode);
    void showNewValue(int row);
    // The row's reading and history row in one transaction: empty when
    // written, else the reason.
    QString saveEntry(const Entry& e);

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
    std::vector<Entry> m_entries;
};
