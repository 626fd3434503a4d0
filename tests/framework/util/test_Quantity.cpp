/*
 * Checks rounding, sign, difference and equality of quantities at four decimals. Results are
 * compared exactly, without a tolerance, since the rounded value must be the very double that the
 * decimal literal gives.
 */
#include "util/Quantity.h"

#include <gtest/gtest.h>

// Sums of doubles are kept at four decimals: the double nearest the decimal,
// so that a stored stock compares equal to the number typed.
TEST(Quantity, RoundsToTheDoubleNearestTheFourDecimalValue)
{
    const struct {
        const char* what;
        double value, rounded;
    } cases[] = {
        {"5 - 3 x 0.1", 5 - 0.1 - 0.1 - 0.1, 4.7},
        {"0.3 - 0.1 - 0.2", 0.3 - 0.1 - 0.2, 0},
        {"0.1 + 0.2", 0.1 + 0.2, 0.3},
        {"a fifth decimal", 1.23456, 1.2346},
        {"a half away from zero", -0.00005, -0.0001},
        {"below the last decimal", 0.00004, 0},
        {"a whole number", 3000000000.0, 3000000000.0},
        {"too large for decimals", 1e300, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundQuantity(c.value), c.rounded);
    }
    // In doubles this sum is about -2.8e-17, so the sign has to be taken after rounding; the
    // smallest step, 0.0001, still counts.
    EXPECT_EQ(QuantitySign(0.3 - 0.1 - 0.2), 0);
    EXPECT_EQ(QuantitySign(-0.0001), -1);
    EXPECT_EQ(QuantitySign(0.0001), 1);
}

TEST(Quantity, DifferencesAndComparisonsAreMadeAtFourDecimals)
{
    EXPECT_EQ(QuantityDifference(0.3, 0.1), 0.2);
    EXPECT_EQ(QuantityDifference(5, 0.3), 4.7);
    EXPECT_EQ(QuantityDifference(4.700000000000001, 4.7), 0);
    EXPECT_TRUE(SameQuantity(4.700000000000001, 4.7));
    EXPECT_TRUE(SameQuantity(0.3 - 0.1 - 0.2, 0));
    // One unit in the fourth decimal is already a difference.
    EXPECT_FALSE(SameQuantity(4.7, 4.7001));
}
