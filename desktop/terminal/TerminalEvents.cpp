/*
 * Collects the open events of one load row by row, keeping the counts per kind and the machine
 * index in step with the row list.
 */
#include "terminal/TerminalEvents.h"

void TerminalEvents::clear()
{
    m_rows.clear();
    m_sums.fill(0);
    m_first.clear();
}

void TerminalEvents::add(Ttdata row)
{
    // A kind of 11 or more is listed but not counted.
    if (row.mode < m_sums.size()) ++m_sums[row.mode];
    row.use = true;
    if (!m_first.contains(row.m_id)) m_first.insert(row.m_id, int(m_rows.size()));
    m_rows.push_back(std::move(row));
}

const Ttdata* TerminalEvents::firstOpenEvent(int machineId) const
{
    const auto it = m_first.constFind(machineId);
    return it == m_first.cend() ? nullptr : &m_rows[size_t(*it)];
}
