#pragma once

// Stocks and the quantities issued, counted and ordered are kept at four
// decimals: a sum of doubles such as 0.3 - 0.1 - 0.2 would otherwise leave
// -2.8e-17 in the store, a part "below zero" that nobody can see. Every write
// of a quantity rounds through here, every comparison of two quantities
// compares at this precision. The database rounds the same way (ROUND(x, 4)
// in the parts' triggers), so that a change made in SQL is kept exact too.
constexpr int QuantityDecimals = 4;

// x at four decimals: the double nearest to the decimal value, as a stored
// quantity holds it (5 - 3 x 0.1 gives 4.7, 0.3 - 0.1 - 0.2 gives 0). Halves
// go away from zero, as the database's ROUND does.
double RoundQuantity(double x);

// a - b at four decimals, worked out in whole ten-thousandths.
double QuantityDifference(double a, double b);

// a and b are one quantity at four decimals.
bool SameQuantity(double a, double b);

// -1, 0 or 1 as x at four decimals is below, at or above zero.
int QuantitySign(double x);
