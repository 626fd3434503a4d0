// A column's values as a long list grows it past the size from which its
// block is pages of its own, made ahead of the rows: every value stays where
// it was written, through the growth and the trim at the end of the read.

#include "FbColumnStore.h"

#include <gtest/gtest.h>
#include <string>

using fb::detail::ColumnValues;

namespace {

// A value of row i that no two neighbouring rows share; zero for the rows a
// column left empty at first.
qint64 valueOf(size_t i, size_t emptyRows)
{
    return i < emptyRows ? 0 : qint64(i) * 1000003 + 7;
}

} // namespace

TEST(ColumnStore, ValuesStayThroughGrowthPastTheMappedSizeAndTheTrim)
{
    // 3 MB and 1 MB of values, the first rows empty before any is stored.
    for (const size_t rows : {size_t(400'000), size_t(131'073)}) {
        SCOPED_TRACE(rows);
        const size_t emptyRows = 1000;
        ColumnValues<qint64> values;
        for (size_t i = 0; i < rows; ++i)
            values.push_back(valueOf(i, emptyRows));
        values.shrink_to_fit();
        ASSERT_EQ(values.size(), rows);
        EXPECT_EQ(values.capacity(), rows);
        size_t wrong = 0;
        for (size_t i = 0; i < rows; ++i)
            wrong += values[i] != valueOf(i, emptyRows);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(ColumnStore, TextsAppendedPastTheMappedSizeReadBackWhole)
{
    ColumnValues<char> arena;
    std::string expected;
    for (int i = 0; i < 200'000; ++i) {
        const std::string text = "Wiersz " + std::to_string(i) + (i % 7 == 0 ? std::string(60, 'x') : "");
        arena.append(text.data(), text.size());
        expected += text;
    }
    arena.shrink_to_fit();
    ASSERT_EQ(arena.size(), expected.size());
    EXPECT_EQ(std::string(arena.data(), arena.size()), expected);
}
