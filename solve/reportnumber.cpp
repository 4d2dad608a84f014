// Numbers as the report shows them: what a person reads, not the solver's last bits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solve/report.h"

namespace oredit::solve {

namespace {

// Integer variables show whole up to here; beyond it a double holds no fraction anyway
// and the exponent form is shorter.
constexpr double kWholeLimit = 1e15;
// Fixed form from 10^kFixedLowest up to below 10^kFixedEnd.
constexpr int kFixedLowest = -5;
constexpr int kFixedEnd = 7;

std::string exponentForm(const std::string& digits, int exponent) {
    std::string body = digits.substr(0, 1);
    if (digits.size() > 1) body += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return body + e;
}

// The value is 0.d1d2... x 10^(exponent + 1), digits without trailing zeros.
std::string fixedForm(const std::string& digits, int exponent) {
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string reportNumber(double v, const NumberStyle& style) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (!(std::fabs(v) >= style.zeroBelow) || v == 0) return "0";
    if (style.whole && std::fabs(v) < kWholeLimit) {
        const double r = std::round(v);
        if (r == 0) return "0";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", r);
        return buf;
    }
    // The digits after rounding decide the form: 9999999.5 rounds to 1E+07.
    const int digits = std::clamp(style.digits, 1, 17);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
    std::string mantissa;
    const char* p = buf;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9') mantissa.push_back(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    const bool fixed = exponent >= kFixedLowest && exponent < kFixedEnd;
    return (v < 0 ? "-" : "") +
           (fixed ? fixedForm(mantissa, exponent) : exponentForm(mantissa, exponent));
}

double columnZero(const std::vector<double>& column) {
    double largest = 1;
    for (double v : column)
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    return 1e-9 * largest;
}

}  // namespace oredit::solve
