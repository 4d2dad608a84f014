#include "fixedform/coefformat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "host/modelcodes.h"

namespace oredit {

namespace {

constexpr int kCell = 8;

// A single-precision value as decimal digits: value = 0.d1 d2 ... dn x 10^point (d1 != 0).
// The digits are the shortest ones that read back as the same single, so rounding works on
// the number as it would have been typed, not on its binary tail. Below the normal range a
// single holds too few bits for that: its shortest text can have fewer digits than a cell
// shows (2^-149 reads back from "1E-45"), so there the digits are those of its exact value.
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal toDecimal(float a) {
    char buf[64];
    auto res = a < std::numeric_limits<float>::min()
                   ? std::to_chars(buf, buf + sizeof buf, static_cast<double>(a),
                                   std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
    Decimal d;
    std::size_t i = 0;
    for (; i < t.size() && t[i] != 'e'; ++i)
        if (t[i] >= '0' && t[i] <= '9') d.digits.push_back(t[i]);
    int exponent = 0;
    if (i + 1 < t.size()) {
        std::size_t from = i + 1 + (t[i + 1] == '+' ? 1 : 0);
        std::from_chars(t.data() + from, t.data() + t.size(), exponent);
    }
    d.point = exponent + 1;
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the decimal digits; a carry
// out of the first digit raises the point. keep <= 0 leaves nothing or a single "1".
void roundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep < 0 ? 0 : keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

// Digit `k` counted from the first (0-based); places past the kept digits are zeros.
char digitAt(const Decimal& d, int k) {
    if (k < 0 || k >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(k)];
}

// "+#.#E+##": one digit either side of the point. The exponent of a single always has at
// most two digits (its range, subnormals included, is 1E-45 to 3.4E+38).
std::string exponentText(float v) {
    Decimal d = toDecimal(std::fabs(v));
    roundDigits(d, 2);
    int exponent = d.point - 1;
    std::string out(1, std::signbit(v) ? '-' : '+');
    out += digitAt(d, 0);
    out += '.';
    out += digitAt(d, 1);
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int e = std::abs(exponent);
    if (e > 99) e = 99;
    out += static_cast<char>('0' + e / 10);
    out += static_cast<char>('0' + e % 10);
    return out;
}

// A fixed picture with `places` digit places before the point and `decimals` after; the
// sign stands right before the first printed digit, unused leading places are blanks.
std::string fixedText(float v, int places, int decimals) {
    Decimal d = toDecimal(std::fabs(v));
    if (v == 0) d = Decimal{};
    roundDigits(d, d.point + decimals);
    std::string whole;
    for (int k = 0; k < d.point; ++k)
        whole += digitAt(d, k);
    if (whole.empty() && places > 0) whole.push_back('0');
    std::string fraction;
    for (int k = 0; k < decimals; ++k)
        fraction += digitAt(d, d.point + k);
    if (static_cast<int>(whole.size()) > places) return exponentText(v);  // cannot happen
    std::string out(static_cast<std::size_t>(places) - whole.size(), ' ');
    out += std::signbit(v) ? '-' : '+';
    out += whole;
    if (decimals > 0) out += '.' + fraction;
    return out;
}

struct Row {
    float atLeast;
    int places;
    int decimals;
};
// The fixed pictures, largest magnitudes first; the thresholds are singles and are chosen
// so that the rounded value always fits its picture.
constexpr Row kRows[] = {
    {99999.9f, 7, 0}, {9999.99f, 5, 1}, {999.999f, 4, 2}, {99.9999f, 3, 3},
    {9.99999f, 2, 4}, {.999999f, 1, 5}, {0.0f, 0, 6},
};

std::string nonZeroText(double value) {
    if (std::isnan(value)) return "     NaN";
    // Values beyond the single range are held at its largest value.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) value = kMax;
    if (value < -kMax) value = -kMax;
    float v = static_cast<float>(value);
    float a = std::fabs(v);
    if (a >= 9999999.0f || (a < 1E-05f && v != 0)) return exponentText(v);
    for (const Row& r : kRows)
        if (a >= r.atLeast) return fixedText(v, r.places, r.decimals);
    return fixedText(v, 0, 6);
}

}  // namespace

std::string coefficientText(double value, EditingState editingState) {
    if (value == 0) {
        if (editingState == EditingState::NewModel) return std::string(kCell, '_');
        if (editingState == EditingState::KeepBlanks) return "       0";
        return "+0";
    }
    return nonZeroText(value);
}

std::string mpsCoefficientText(double value, EditingState editingState) {
    if (value == 0) return "         0";
    return coefficientText(value, editingState);
}

char relationSymbol(int code) {
    switch (shownRelation(code)) {
        case Relation::Less:
            return static_cast<char>(243);
        case Relation::Greater:
            return static_cast<char>(242);
        case Relation::Equal:
            break;
    }
    return '=';
}

void showCoefficient(Session& s, double value, int row, int column) {
    s.con.locate(row, column);
    s.con.print(coefficientText(value, s.rec.editingState));
}

void showMpsCoefficient(Session& s, double value, int row, int column) {
    s.con.locate(row, column);
    s.con.print(mpsCoefficientText(value, s.rec.editingState));
}

void showRelation(Session& s, int code, int row, int column) {
    s.con.locate(row, column);
    s.con.print(std::string(1, relationSymbol(code)));
}

}  // namespace oredit
