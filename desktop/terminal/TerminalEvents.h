#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

// One open request or event of the terminal's events grid.
struct Ttdata {
    bool use = false;
    quint8 mode = 0; // event kind
    quint8 ex = 0;   // request variant: 1 failure request, 2 operation request
    QString name;    // title
    QString evname;  // kind name
    QString evstate; // state name
    int ev_id = 0;
    QString m_nazwa;
    QString m_oznaczenie; // symbol
    int m_id = 0;
    int m_abc = 0;
    QDateTime timeA; // reported
    QDateTime timeB; // work started; invalid while not
};

// The open events of one load, in the order the terminal lists them (requests,
// failures, defects, operations, warnings, modernisations; newest first
// within a kind), as many as there are, with the count per kind and each
// machine's first one.
class TerminalEvents {
public:
    void clear();
    // Rows must come in the listing order: a machine's first one stays its first.
    void add(Ttdata row);

    const std::vector<Ttdata>& rows() const { return m_rows; }
    int count(int kind) const { return kind >= 0 && kind < int(m_sums.size()) ? m_sums[size_t(kind)] : 0; }
    // The open event that stands for the machine in its row, nullptr without one.
    const Ttdata* firstOpenEvent(int machineId) const;

private:
    std::vector<Ttdata> m_rows;
    std::array<int, 11> m_sums{}; // sumaev: open events per kind
    QHash<int, int> m_first;      // machine id -> index of its first row
};
