#include "util/uKVXL_math.h"

#include <algorithm>
#include <cmath>

double TMyMath::procent(qint64 calosc, qint64 czesc) const
{
    if (calosc == 0 || czesc == 0) return 0;
    // In floating point: czesc * 100 must not overflow a 64-bit integer.
    return double(czesc) * 100.0 / double(calosc);
}

double TMyMath::procent(double calosc, double czesc) const
{
    if (calosc == 0 || czesc == 0) return 0;
    return czesc * 100 / calosc;
}

double TMyMath::procentF(double calosc, double prc) const
{
    if (calosc == 0 || prc == 0) return 0;
    return prc * (calosc / 100);
}

bool TMyMath::IsInPercentRange(double v, double vp, double Percent) const
{
    const double a = std::fabs(Percent) / 100;
    // For a negative v the bound made with (1 - a) is the upper one.
    const double b1 = v * (1 - a);
    const double b2 = v * (1 + a);
    return std::min(b1, b2) <= vp && vp <= std::max(b1, b2);
}
