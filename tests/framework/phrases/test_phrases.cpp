/*
 * Checks slang() at chosen numbers: filled ones give their exact Polish text, gaps and numbers out
 * of range an empty string.
 */
#include "core/uKVX_CORE.h"

#include <gtest/gtest.h>

TEST(BuiltInPhrases, FirstLastAndGaps)
{
    EXPECT_EQ(slang(1), QStringLiteral("Tak"));
    EXPECT_EQ(slang(199), QStringLiteral("aaaa"));
    EXPECT_EQ(slang(5), QStringLiteral("Anuluj  [ESC]"));
    EXPECT_EQ(slang(32), QStringLiteral("Marzec"));
    for (int nr : {0, 145, 188, 198, 2001, -1})
        EXPECT_TRUE(slang(nr).isEmpty()) << nr;
}
