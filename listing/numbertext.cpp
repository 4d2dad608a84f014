#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "listing/listing.h"

namespace oredit {

std::string plainNumberText(double value) {
    // Rounding the value itself (not a single-precision copy of it) to seven digits gives
    // the same text for every stored value and keeps 1/30 at 3.333333E-02.
    double f = value;
    if (std::isnan(f) || f == 0.0) return " 0";
    // Values beyond single precision show as the largest single value.
    const double largest = std::numeric_limits<float>::max();
    if (std::fabs(f) > largest) f = std::copysign(largest, f);
    bool negative = f < 0.0;
    char buf[32];
    // Seven significant digits: d.dddddde+XX.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(f));
    std::string digits;
    const char* p = buf;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int k = static_cast<int>(digits.size());
    int e = exp10 + 1;  // magnitude is 0.d1..dk times 10^e

    std::string body;
    if ((e > 0 && e <= 7) || (e <= 0 && k - e <= 7)) {
        if (e <= 0) {
            body = "." + std::string(static_cast<std::size_t>(-e), '0') + digits;
        } else if (e >= k) {
            body = digits + std::string(static_cast<std::size_t>(e - k), '0');
        } else {
            body = digits.substr(0, static_cast<std::size_t>(e)) + "." +
                   digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        body = digits.substr(0, 1);
        if (k > 1) body += "." + digits.substr(1);
        int x = e - 1;
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
        body += ex;
    }
    return (negative ? "-" : " ") + body;
}

}  // namespace oredit
