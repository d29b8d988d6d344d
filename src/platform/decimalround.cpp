#include "platform/decimalround.h"

#include <cfenv>
#include <cmath>

double RoundHalfEven(double x, int n)
{
    long long f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    const long double product = static_cast<long double>(x) * static_cast<long double>(f);
    // nearbyintl follows the current rounding mode, which is round-to-nearest-even unless
    // somebody changed it; make sure of it for this one call.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double whole = std::nearbyintl(product);
    std::fesetround(saved);
    return static_cast<double>(whole / static_cast<long double>(f));
}
