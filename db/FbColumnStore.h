#pragma once

// Private to the access layer: the storage behind a dataset's columns, one
// value per row, compact for the columns a register leaves empty.

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace fb::detail {

// A block of oldBytes resized to newBytes (0: freed), its content kept.
// Large blocks are pages of their own, grown by remapping: a column's
// doublings neither copy it nor leave the blocks it outgrew as holes in the
// heap, which the process would keep resident.
void* ResizeColumnBlock(void* block, size_t oldBytes, size_t newBytes);

// How many of a block's capacityBytes may be written without waiting on the
// system, once at least neededBytes may: readyBytes are already. The pages of
// a large block are made a little ahead of the rows, in one call each time
// rather than a fault a page (which cost a tenth of a long list's load).
size_t PrepareColumnBytes(void* block, size_t capacityBytes, size_t readyBytes, size_t neededBytes);

// The values of one column, grown by ResizeColumnBlock. While every value is
// zero nothing is stored: a register's many columns that no row fills cost no
// memory, and their rows no writes.
template <typename T> class ColumnValues {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ColumnValues() = default;
    ColumnValues(const ColumnValues&) = delete;
    ColumnValues& operator=(const ColumnValues&) = delete;
    ~ColumnValues() { clear(); }

    void push_back(T value)
    {
        if (!m_data && isZero(value)) {
            ++m_size;
            return;
        }
        if (m_size >= m_ready) makeRoom(m_size + 1);
        m_data[m_size++] = value;
    }
    // Appends n values as they are, zeros or not.
    void append(const T* values, size_t n)
    {
        if (n == 0) return;
        if (m_size + n > m_ready) makeRoom(m_size + n);
        std::memcpy(m_data + m_size, values, n * sizeof(T));
        m_size += n;
    }
    T operator[](size_t i) const { return m_data ? m_data[i] : T{}; }
    const T* data() const { return m_data; }
    // Replaces value i (below size()).
    void set(size_t i, T value)
    {
        if (!m_data) {
            if (isZero(value)) return;
            reserve(std::max<size_t>(m_size, 1024));
        }
        m_data[i] = value;
    }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    void clear()
    {
        ResizeColumnBlock(std::exchange(m_data, nullptr), m_capacity * sizeof(T), 0);
        m_size = m_capacity = m_ready = 0;
    }
    void shrink_to_fit()
    {
        if (m_data) reserve(m_size);
    }

private:
    static bool isZero(T value)
    {
        const T zero{};
        return std::memcmp(&value, &zero, sizeof value) == 0;
    }

    // Room for `needed` values: the capacity doubled when they pass it, and
    // the pages they fall on made.
    void makeRoom(size_t needed)
    {
        if (needed > m_capacity) reserve(std::max<size_t>(needed * 2, 1024));
        m_ready =
            PrepareColumnBytes(m_data, m_capacity * sizeof(T), m_ready * sizeof(T), needed * sizeof(T)) /
            sizeof(T);
    }

    // Storage starts with the zeros of the rows counted before it.
    void reserve(size_t capacity)
    {
        if (capacity == m_capacity && m_data) return;
        if (capacity == 0) {
            clear();
            return;
        }
        const bool starting = !m_data;
        m_data = static_cast<T*>(ResizeColumnBlock(m_data, m_capacity * sizeof(T), capacity * sizeof(T)));
        m_capacity = capacity;
        m_ready = std::min(m_ready, m_capacity);
        if (starting) std::memset(static_cast<void*>(m_data), 0, m_size * sizeof(T));
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_ready = 0; // values that may be written without a page fault, at most the capacity
};

// One flag per row, 64 to a word; nothing stored until a flag is set.
class RowFlags {
public:
    void push_back(bool flag)
    {
        if ((m_rows & 63) == 0) m_words.push_back(0);
        if (flag) m_words.set(m_rows >> 6, m_words[m_rows >> 6] | bit(m_rows));
        ++m_rows;
    }
    bool operator[](size_t row) const { return (m_words[row >> 6] & bit(row)) != 0; }
    size_t capacityBytes() const { return m_words.capacity() * sizeof(quint64); }
    void shrink_to_fit() { m_words.shrink_to_fit(); }

private:
    static quint64 bit(size_t row) { return quint64(1) << (row & 63); }

    ColumnValues<quint64> m_words;
    size_t m_rows = 0;
};

// Where each row's bytes end in its column's arena: four bytes a row while
// the arena stays within 4 GiB, eight from the row that passes it on.
class ByteEnds {
public:
    void push_back(qint64 end)
    {
        if (m_wide.size() == 0 && end <= qint64(std::numeric_limits<quint32>::max())) {
            m_narrow.push_back(quint32(end));
            return;
        }
        if (m_wide.size() == 0) {
            for (size_t i = 0; i < m_narrow.size(); ++i)
                m_wide.push_back(m_narrow[i]);
            m_narrow.clear();
        }
        m_wide.push_back(end);
    }
    qint64 operator[](size_t row) const { return m_wide.size() ? m_wide[row] : qint64(m_narrow[row]); }
    size_t capacityBytes() const
    {
        return m_narrow.capacity() * sizeof(quint32) + m_wide.capacity() * sizeof(qint64);
    }
    void shrink_to_fit()
    {
        m_narrow.shrink_to_fit();
        m_wide.shrink_to_fit();
    }

private:
    ColumnValues<quint32> m_narrow;
    ColumnValues<qint64> m_wide;
};

} // namespace fb::detail
