#pragma once

#include "dialogs/entry/GridEntryWindow.h"

#include <QStringList>
#include <memory>
#include <vector>

class QLineEdit;
class TMultiFiltr;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The counter readings of many objects typed at once: the objects in use
// whose type has a counter, each with its reading as loaded and the new one
// typed through the calculator. "Zapisz" writes every changed reading with
// its history row; only users with the counters right may save.
class TASSET_Counters : public GridEntryWindow {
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
    void GetData() override;
    // The calculator for the grid row's new reading, with the lower-value question.
    void EnterReading(int row);
    // Writes every changed reading, each with its history row as one unit
    // (only with the counters right).
    void Save() override;

    const std::vector<Entry>& Entries() const { return m_entries; }

    TMultiFiltr* MultiFiltr_wydzial;
    QLineEdit* Edit_find;
    TXiButton* XiButton_find_clear;

protected:
    void showEvent(QShowEvent* event) override;
    void enterRow(int row) override { EnterReading(row); }
    bool rowChanged(int row) const override;
    // The row's reading and history row in one transaction.
    QString saveRow(int row) override;

private:
    void titles();
    void showRow(int row, const QString& name, const QString& symbol, int mode);
    void showNewValue(int row);

    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
    std::vector<Entry> m_entries;
};
