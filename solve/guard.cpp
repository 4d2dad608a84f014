#include "solve/guard.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace oredit::solve {

namespace {

// A size as the listing writes large numbers: the shortest digits, "E", sign, two or
// more exponent digits ("1E+26", "-2.5E+13").
std::string sizeText(double v) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("?");
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

bool within(double v, double limit) {
    return std::fabs(v) <= limit;  // false for NaN
}

// Why `v`, which is not within `limit`, cannot be solved with: `what` names the value.
std::string refusal(const std::string& what, double v, double limit) {
    if (std::isnan(v)) return what + " is not a number.";
    if (std::isinf(v)) return what + " is infinite.";
    return what + ", " + sizeText(v) + ", is beyond " + sizeText(limit) + ".";
}

std::optional<std::string> objectiveRefusal(const Problem& p) {
    const bool goals = p.objectiveKind == ObjectiveKind::Goals;
    for (std::size_t g = 0; g < p.objectives.size(); ++g) {
        const std::vector<double>& coef = p.objectives[g].coef;
        for (int j = 0; j < p.n; ++j) {
            if (within(coef[j], kCostLimit)) continue;
            std::string what =
                goals ? "the coefficient of " + p.names[j] + " in goal " + std::to_string(g + 1)
                      : "the objective coefficient of " + p.names[j];
            return refusal(what, coef[j], kCostLimit);
        }
    }
    return std::nullopt;
}

std::optional<std::string> constraintRefusal(const Problem& p) {
    for (int j = 0; j < p.n; ++j)
        for (int k = p.colStart[j]; k < p.colStart[j + 1]; ++k) {
            if (within(p.value[k], kCoefficientLimit)) continue;
            return refusal(
                "the coefficient of " + p.names[j] + " in constraint " + p.rowNames[p.rowIndex[k]],
                p.value[k], kCoefficientLimit);
        }
    for (int i = 0; i < p.m; ++i) {
        if (within(p.rhs[i], kRhsLimit)) continue;
        return refusal("the right-hand side of constraint " + p.rowNames[i], p.rhs[i], kRhsLimit);
    }
    return std::nullopt;
}

std::optional<std::string> quadraticRefusal(const Problem& p) {
    if (p.quad.empty()) return std::nullopt;
    for (int i = 0; i < p.n; ++i)
        for (int j = 0; j < p.n; ++j) {
            double q = p.quad[static_cast<std::size_t>(i) * p.n + j];
            if (within(q, kQuadraticLimit)) continue;
            // Written as the objective line writes the term: X1**2, X1*X2.
            std::string term = p.names[i] + (i == j ? "**2" : "*" + p.names[j]);
            return refusal("the objective coefficient of " + term, q, kQuadraticLimit);
        }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> valueBeyondLimits(const Problem& p) {
    for (auto check : {objectiveRefusal, quadraticRefusal, constraintRefusal})
        if (auto r = check(p)) return r;
    // A lower bound of minus infinity and an upper one of plus infinity are none.
    for (int j = 0; j < p.n; ++j) {
        if (p.colLower[j] != -kInfinity && !within(p.colLower[j], kBoundLimit))
            return refusal("the lower bound of " + p.names[j], p.colLower[j], kBoundLimit);
        if (p.colUpper[j] != kInfinity && !within(p.colUpper[j], kBoundLimit))
            return refusal("the upper bound of " + p.names[j], p.colUpper[j], kBoundLimit);
    }
    return std::nullopt;
}

}  // namespace oredit::solve
