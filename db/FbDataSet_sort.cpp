// The in-memory sort. Each row's value in each sort column is read once per
// sort, not at every comparison: texts become collation keys, other values are
// kept as read and compared as before. Keys are sorted eight bytes at a time,
// held beside the row numbers being sorted, so that comparisons seldom reach
// into the keys themselves; only rows whose keys begin alike go on to the next
// eight bytes, and only rows equal in one column go on to the next column.

#include "FbCollationKeys.h"
#include "FbDataSet.h"

#include <algorithm>
#include <thread>

namespace fb {

namespace {

// Rows below which another thread would cost more than it saves.
constexpr size_t kRowsPerThread = 16384;
// Keys measured before a block makes room for the rest.
constexpr size_t kRowsToMeasure = 1024;

// A row being sorted: its place in the unsorted view, and eight bytes of its
// key in the column being sorted (big-endian, zero-padded) with how many of
// them belong to the key.
struct Entry {
    quint64 chunk;
    quint32 place;
    quint32 bytes;
};

bool ChunkBefore(const Entry& a, const Entry& b)
{
    return a.chunk != b.chunk ? a.chunk < b.chunk : a.bytes < b.bytes;
}

// A row's collation key in one of its column's blocks of keys.
struct Key {
    const unsigned char* data;
    size_t size;
};

// Makes the keys of the rows at places first to last into block, pointing
// keys[place] at each. Null has the empty key; the empty text's key comes
// before any other text's, as the collator puts it before any other. Stops at
// the first value that is no text, handing it over in other; returns its place
// (last when there is none).
size_t ReadKeys(const DataSet& ds, const std::vector<int>& rows, int column, size_t first, size_t last,
                std::vector<unsigned char>& block, Key* keys, QVariant& other)
{
    enum : unsigned char { Empty = 1, Text = 2 };
    const CollationKeys collation(TextCollator());
    size_t place = first;
    for (; place < last; ++place) {
        QVariant v = ds.physicalValue(rows[place], column);
        if (v.isValid() && v.typeId() != QMetaType::QString) {
            other = std::move(v);
            break;
        }
        const size_t start = block.size();
        if (v.isValid()) {
            const QString text = v.toString();
            block.push_back(text.isEmpty() ? Empty : Text);
            collation.append(text, block);
        }
        keys[place].size = block.size() - start;
        // Room for the rest as the first keys measure them, so that the block
        // seldom moves.
        if (place - first + 1 == kRowsToMeasure)
            block.reserve(block.size() * (last - first) / kRowsToMeasure * 9 / 8);
    }
    // The block grows no more: its keys stay where they are, one after another.
    const unsigned char* data = block.data();
    for (size_t p = first; p < place; ++p) {
        keys[p].data = data;
        data += keys[p].size;
    }
    return place;
}

// One sort column's values of the rows being sorted, by their place in the
// unsorted view.
class SortColumn {
public:
    // Reads the column's value of each row once. A stored text column's keys
    // are made on several threads, each into its own block; any other column
    // is read in this thread (calculations may not be safe elsewhere): as keys
    // while its values are texts or null, as values from the first other value
    // on.
    SortColumn(const DataSet& ds, const std::vector<int>& rows, const DataSet::SortKey& key, bool storedText)
        : m_descending(key.descending), m_keys(rows.size())
    {
        const size_t threads = std::max(1U, std::thread::hardware_concurrency());
        const size_t slices = storedText ? std::clamp<size_t>(rows.size() / kRowsPerThread, 1, threads) : 1;
        m_blocks.resize(slices);
        QVariant other;
        const auto slice = [&](size_t i) {
            return ReadKeys(ds, rows, key.column, rows.size() * i / slices, rows.size() * (i + 1) / slices,
                            m_blocks[i], m_keys.data(), other);
        };
        std::vector<std::jthread> workers;
        for (size_t i = 1; i < slices; ++i)
            workers.emplace_back(slice, i);
        const size_t stop = slice(0);
        workers.clear();
        // Only a column read as one slice can hold other values than texts.
        if (stop < rows.size() / slices) readValues(ds, rows, key.column, stop, std::move(other));
    }

    bool descending() const { return m_descending; }
    bool texts() const { return m_texts; }

    // Bytes 8 * depth onwards of the row's key.
    void readChunk(Entry& e, size_t depth) const
    {
        const Key& key = m_keys[e.place];
        const size_t start = std::min(8 * depth, key.size);
        e.bytes = quint32(std::min<size_t>(key.size - start, 8));
        e.chunk = 0;
        for (size_t i = 0; i < 8; ++i)
            e.chunk = (e.chunk << 8) | (i < e.bytes ? key.data[start + i] : 0);
    }

    // The values' order, for columns of other values than texts.
    bool valueBefore(const Entry& a, const Entry& b) const
    {
        const int c = CompareValues(m_values[a.place], m_values[b.place]);
        return m_descending ? c > 0 : c < 0;
    }

private:
    // The column holds other values than texts, first at place: compared as
    // values, the rows before it read again only when there were texts.
    void readValues(const DataSet& ds, const std::vector<int>& rows, int column, size_t place, QVariant first)
    {
        m_texts = false;
        const bool textsSeen = !m_blocks.front().empty();
        m_blocks = {};
        m_keys = {};
        m_values.reserve(rows.size());
        for (size_t before = 0; before < place; ++before)
            m_values.push_back(textsSeen ? ds.physicalValue(rows[before], column) : QVariant());
        m_values.push_back(std::move(first));
        for (size_t after = place + 1; after < rows.size(); ++after)
            m_values.push_back(ds.physicalValue(rows[after], column));
    }

    bool m_descending;
    bool m_texts = true;
    // Texts: each row's key, in blocks of one slice of the rows each.
    std::vector<std::vector<unsigned char>> m_blocks;
    std::vector<Key> m_keys;
    // Other values as read.
    std::vector<QVariant> m_values;
};

using Iterator = std::vector<Entry>::iterator;

// Calls next for each run of neighbours that are equal by before.
template <typename Before, typename Next>
void ForEachRun(Iterator first, Iterator last, Before before, Next next)
{
    while (first != last) {
        Iterator end = first + 1;
        while (end != last && !before(*first, *end))
            ++end;
        if (end - first > 1) next(first, end);
        first = end;
    }
}

// Rows still to be put in order among themselves: equal in the columns before
// column and in its key's bytes before 8 * depth.
struct Run {
    Iterator first;
    Iterator last;
    size_t column;
    size_t depth;
};

// Sorts the rows from first to last. Runs wait in a list rather than on the
// call stack, as keys may begin alike for any length.
void SortRows(const std::vector<SortColumn>& columns, Iterator first, Iterator last)
{
    std::vector<Run> runs{{first, last, 0, 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        if (run.column == columns.size()) {
            // Equal rows keep their order.
            std::sort(run.first, run.last, [](const Entry& a, const Entry& b) { return a.place < b.place; });
            continue;
        }
        const SortColumn& c = columns[run.column];
        if (!c.texts()) {
            const auto before = [&c](const Entry& a, const Entry& b) { return c.valueBefore(a, b); };
            std::sort(run.first, run.last, before);
            ForEachRun(run.first, run.last, before, [&](Iterator f, Iterator l) {
                runs.push_back({f, l, run.column + 1, 0});
            });
            continue;
        }
        for (Iterator e = run.first; e != run.last; ++e)
            c.readChunk(*e, run.depth);
        const auto before = [&c](const Entry& a, const Entry& b) {
            return c.descending() ? ChunkBefore(b, a) : ChunkBefore(a, b);
        };
        std::sort(run.first, run.last, before);
        ForEachRun(run.first, run.last, before, [&](Iterator f, Iterator l) {
            // Keys that go on are compared further; keys that ended are equal.
            runs.push_back(f->bytes == 8 ? Run{f, l, run.column, run.depth + 1}
                                         : Run{f, l, run.column + 1, 0});
        });
    }
}

} // namespace

void DataSet::sortView()
{
    std::vector<SortColumn> columns;
    columns.reserve(m_sort.size());
    for (const SortKey& key : m_sort) {
        const bool stored = size_t(key.column) < m_columns.size();
        columns.emplace_back(*this, m_view, key, stored && IsTextType(fieldDef(key.column).type));
    }

    std::vector<Entry> entries(m_view.size());
    for (quint32 place = 0; place < entries.size(); ++place)
        entries[place].place = place;
    SortRows(columns, entries.begin(), entries.end());

    std::vector<int> sorted;
    sorted.reserve(m_view.size());
    for (const Entry& e : entries)
        sorted.push_back(m_view[e.place]);
    m_view.swap(sorted);
}

} // namespace fb
