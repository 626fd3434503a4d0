#pragma once

#include <QString>
#include <memory>

class StringGrid;

namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// Shows the change log of one event in a string grid: time, prefix, the
// change and who made it, oldest first.
class TORVOS_EVVLog {
public:
    // Lays the grid out over its parent and reads through a dataset of its own.
    explicit TORVOS_EVVLog(StringGrid* sg);
    ~TORVOS_EVVLog();

    // The lines of event idd; nothing happens for 0. A failed read leaves the
    // header alone (the user has been told).
    void GetData(int idd);

    // A stored change text as a cell shows it: as written, its parts on
    // lines of their own.
    static QString CellText(const QString& stored);

private:
    StringGrid* m_sg;
    std::unique_ptr<fb::Transaction> m_tra;
    std::unique_ptr<fb::DataSet> m_ds;
};
