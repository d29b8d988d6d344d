#include "platform/text/decimalround.h"

#include <cfenv>
#include <cmath>

namespace {

long long PowerOfTen(int n)
{
    long long f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    return f;
}

double Scaled(long double whole, long long f)
{
    return static_cast<double>(whole / static_cast<long double>(f));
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
    const long long f = PowerOfTen(n);
    const long double product = static_cast<long double>(x) * static_cast<long double>(f);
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
    const long long f = PowerOfTen(n);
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
