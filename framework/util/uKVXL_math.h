#pragma once

#include <QtGlobal>
#include <concepts>
#include <type_traits>

// Percentages.
class TMyMath {
public:
    // czesc as a percentage of calosc; 0 when either is 0.
    double procent(qint64 calosc, qint64 czesc) const;
    double procent(double calosc, double czesc) const;
    // Other argument types would be ambiguous between the two above: integers
    // take the 64-bit form, anything with a floating-point value the double one.
    template <typename A, typename B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    double procent(A calosc, B czesc) const
    {
        if constexpr (std::integral<A> && std::integral<B>)
            return procent(qint64(calosc), qint64(czesc));
        else
            return procent(double(calosc), double(czesc));
    }
    // The part of calosc that prc percent make; 0 when either is 0.
    double procentF(double calosc, double prc) const;
    // vp lies within |Percent| percent of v, both ends included.
    bool IsInPercentRange(double v, double vp, double Percent) const;
};
