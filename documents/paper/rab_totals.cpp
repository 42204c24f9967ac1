/*
 * Adds PPN, rounds half to even to cents, then cuts to thousands: 1234567.89 at 11% gives
 * 1370370.36, then 1370000.
 */
#include "documents/paper/rab_totals.h"

#include <cfenv>
#include <cmath>

double RoundHalfEven(double value) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

double RoundedRabTotal(double total, double ppnPersen) {
    const double withPpn = (ppnPersen / 100.0 + 1.0) * total;
    const double cents = RoundHalfEven(withPpn * 100.0) / 100.0;
    return std::trunc(cents / 1000.0) * 1000.0;
}
