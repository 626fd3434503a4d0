#include "util/Quantity.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kScale = [] {
    double scale = 1;
    for (int i = 0; i < QuantityDecimals; ++i)
        scale *= 10;
    return scale;
}();
// Beyond this a double has no four decimals left to round, and the scaled
// value would not fit a 64-bit integer.
constexpr double kLargest = 9.0e14;

// x in whole ten-thousandths; none when x is too large (or not a number) to have them.
std::optional<long long> units(double x)
{
    if (!(std::fabs(x) < kLargest)) return std::nullopt;
    return std::llround(x * kScale);
}

} // namespace

double RoundQuantity(double x)
{
    const std::optional<long long> u = units(x);
    // Both integers are exact doubles: the quotient is the double nearest the decimal.
    return u ? double(*u) / kScale : x;
}

double QuantityDifference(double a, double b)
{
    const std::optional<long long> ua = units(a), ub = units(b);
    if (!ua || !ub) return RoundQuantity(a - b);
    return double(*ua - *ub) / kScale;
}

bool SameQuantity(double a, double b)
{
    return QuantitySign(QuantityDifference(a, b)) == 0;
}

int QuantitySign(double x)
{
    const double r = RoundQuantity(x);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}
