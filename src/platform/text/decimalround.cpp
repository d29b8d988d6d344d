#include "platform/text/decimalround.h"

#include <cfenv>
#include <cmath>

namespace {

// 10^n for n decimals (none below zero): exact up to 10^27, as far as the 64 bits of a long
// double's significand hold five to the n-th; beyond, the nearest, and infinity past its range.
long double PowerOfTen(int n)
{
    constexpr int kExact = 27;
    if (n > kExact)
        return std::pow(10.0L, static_cast<long double>(n));
    long double f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    return f;
}

double Scaled(long double whole, long double f)
{
    return static_cast<double>(whole / f);
}

// Wide enough to hold the product of two doubles (2 x 53 significant bits) and 100 times it
// without rounding.
#if defined(__SIZEOF_FLOAT128__)
using Wide = __float128;
#else
using Wide = long double;
#endif

} // namespace

double RoundHalfEven(double x, int n)
{
    const long double f = PowerOfTen(n);
    const long double product = static_cast<long double>(x) * f;
    // From 2^63 on a long double holds whole numbers only: x has no digit that far past the
    // point, so it stays as it is. At 19 decimals and more that is every x from 1 on, and far
    // more decimals than any double holds (past 10^4932) leave every x alone; infinity and
    // NaN stay as they are too.
    constexpr long double kWhole = 9223372036854775808.0L; // 2^63
    if (!(std::fabs(product) < kWhole))
        return x;
    // nearbyintl follows the current rounding mode, which is round-to-nearest-even unless
    // somebody changed it; make sure of it for this one call.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double whole = std::nearbyintl(product);
    std::fesetround(saved);
    return Scaled(whole, f);
}

double RoundProductHalfEven(double a, double b, int n)
{
    const long double f = PowerOfTen(n);
    const Wide scaled = static_cast<Wide>(a) * static_cast<Wide>(b) * static_cast<Wide>(f);
    // Beyond the range of a whole 64-bit number (and for NaN) the product is far from any
    // half cent that a double could tell apart.
    constexpr Wide kLimit = 9.0e18;
    if (!(scaled < kLimit && scaled > -kLimit))
        return RoundHalfEven(a * b, n);
    long long whole = static_cast<long long>(scaled); // towards zero
    const Wide rest = scaled - static_cast<Wide>(whole); // exact
    const Wide half = static_cast<Wide>(0.5);
    const bool odd = (whole & 1) != 0;
    if (rest > half || (rest == half && odd))
        ++whole;
    else if (rest < -half || (rest == -half && odd))
        --whole;
    return Scaled(static_cast<long double>(whole), f);
}
