#include "solve/optimality.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace oredit::solve {

namespace {

// A value within this of a bound, relative, sits at it.
constexpr double kAtBound = 1e-7;
// The equations of an active set are solved densely: up to this many unknowns.
constexpr int kMostUnknowns = 2500;
// A pivot below this part of the matrix's largest entry makes the equations singular.
constexpr double kSingular = 1e-12;

bool at(double value, double bound) {
    return std::fabs(bound) < kInfinity &&
           std::fabs(value - bound) <= kAtBound * (1 + std::fabs(bound));
}

// Where a column or row whose solver holds it non-basic sits: its bound, if the value is
// at that bound; NaN when it counts as free.
double heldAt(ClpSimplex::Status st, double lower, double upper, double value) {
    if (lower == upper) return lower;
    const bool nonbasic = st == ClpSimplex::atLowerBound || st == ClpSimplex::atUpperBound ||
                          st == ClpSimplex::isFixed;
    if (!nonbasic) return std::nan("");
    if (at(value, lower) && st != ClpSimplex::atUpperBound) return lower;
    if (at(value, upper) && st != ClpSimplex::atLowerBound) return upper;
    return std::nan("");
}

// Dense LU with partial pivoting of the n x n matrix `a` (row-major), in place.
bool factor(std::vector<double>& a, int n, std::vector<int>& pivot) {
    double largest = 0;
    for (double v : a)
        largest = std::max(largest, std::fabs(v));
    if (!(largest > 0)) return false;
    pivot.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        int best = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(a[static_cast<std::size_t>(r) * n + k]) >
                std::fabs(a[static_cast<std::size_t>(best) * n + k]))
                best = r;
        pivot[k] = best;
        double* rowK = &a[static_cast<std::size_t>(k) * n];
        if (best != k) std::swap_ranges(rowK, rowK + n, &a[static_cast<std::size_t>(best) * n]);
        const double d = rowK[k];
        if (!(std::fabs(d) > kSingular * largest)) return false;
        for (int r = k + 1; r < n; ++r) {
            double* rowR = &a[static_cast<std::size_t>(r) * n];
            const double f = rowR[k] / d;
            rowR[k] = f;
            if (f == 0) continue;
            for (int c = k + 1; c < n; ++c)
                rowR[c] -= f * rowK[c];
        }
    }
    return true;
}

void solveFactored(const std::vector<double>& a, int n, const std::vector<int>& pivot,
                   std::vector<double>& b) {
    for (int k = 0; k < n; ++k) {
        std::swap(b[k], b[pivot[k]]);
        for (int r = k + 1; r < n; ++r)
            b[r] -= a[static_cast<std::size_t>(r) * n + k] * b[k];
    }
    for (int k = n - 1; k >= 0; --k) {
        double v = b[k];
        for (int c = k + 1; c < n; ++c)
            v -= a[static_cast<std::size_t>(k) * n + c] * b[c];
        b[k] = v / a[static_cast<std::size_t>(k) * n + k];
    }
}

// The unknowns of an active set: the free columns, then the active rows' duals.
struct ActiveSet {
    std::vector<int> freeColumns, activeRows;
    std::vector<int> columnPlace, rowPlace;  // -1: not an unknown
    std::vector<double> x;                   // the held columns at their bounds
    std::vector<double> rowLimit;            // per active row, the limit it is held at
    int size() const { return static_cast<int>(freeColumns.size() + activeRows.size()); }
};

ActiveSet activeSetOf(const QpModel& q, const QpPoint& pt) {
    const Problem& p = *q.p;
    ActiveSet s;
    s.columnPlace.assign(static_cast<std::size_t>(p.n), -1);
    s.rowPlace.assign(static_cast<std::size_t>(p.m), -1);
    s.x = pt.x;
    for (int j = 0; j < p.n; ++j) {
        const double held = heldAt(pt.columns[j], p.colLower[j], p.colUpper[j], pt.x[j]);
        if (std::isnan(held)) {
            s.columnPlace[j] = static_cast<int>(s.freeColumns.size());
            s.freeColumns.push_back(j);
        } else {
            s.x[j] = held;
        }
    }
    const std::vector<double> act = p.activities(pt.x);
    for (int i = 0; i < p.m; ++i) {
        const double held = heldAt(pt.rows[i], p.rowLower(i), p.rowUpper(i), act[i]);
        if (std::isnan(held)) continue;
        s.rowPlace[i] = static_cast<int>(s.freeColumns.size() + s.activeRows.size());
        s.activeRows.push_back(i);
        s.rowLimit.push_back(held);
    }
    return s;
}

// The residual of the active set's equations at (x, y): for a free column j,
// -(c + Hx - A'y)_j; for an active row i, its limit less its activity.
std::vector<double> residual(const QpModel& q, const ActiveSet& s, const std::vector<double>& x,
                             const std::vector<double>& y) {
    const Problem& p = *q.p;
    std::vector<double> r(static_cast<std::size_t>(s.size()));
    const std::vector<double> d = reducedCosts(q, x, y);
    for (int j : s.freeColumns)
        r[s.columnPlace[j]] = -d[j];
    const std::vector<double> act = p.activities(x);
    for (std::size_t a = 0; a < s.activeRows.size(); ++a) {
        const int i = s.activeRows[a];
        r[s.rowPlace[i]] = s.rowLimit[a] - act[i];
    }
    return r;
}

// The matrix of the equations: [H_FF, -A_AF'; A_AF, 0].
std::vector<double> kktMatrix(const QpModel& q, const ActiveSet& s) {
    const Problem& p = *q.p;
    const int n = s.size();
    std::vector<double> k(static_cast<std::size_t>(n) * n, 0.0);
    for (int j : s.freeColumns)
        for (int l : s.freeColumns)
            k[static_cast<std::size_t>(s.columnPlace[j]) * n + s.columnPlace[l]] = q.hAt(j, l);
    for (int j : s.freeColumns)
        for (int e = p.colStart[j]; e < p.colStart[j + 1]; ++e) {
            const int place = s.rowPlace[p.rowIndex[e]];
            if (place < 0) continue;
            k[static_cast<std::size_t>(s.columnPlace[j]) * n + place] = -p.value[e];
            k[static_cast<std::size_t>(place) * n + s.columnPlace[j]] = p.value[e];
        }
    return k;
}

}  // namespace

QpModel qpModel(const Problem& p, double sign) {
    QpModel q;
    q.p = &p;
    q.c.resize(static_cast<std::size_t>(p.n));
    for (int j = 0; j < p.n; ++j)
        q.c[j] = sign * p.objectives.front().coef[j];
    q.h.assign(static_cast<std::size_t>(p.n) * p.n, 0.0);
    if (p.quad.empty()) return q;
    for (int i = 0; i < p.n; ++i)
        for (int j = 0; j < p.n; ++j)
            q.h[static_cast<std::size_t>(i) * p.n + j] =
                sign * (p.quad[static_cast<std::size_t>(i) * p.n + j] +
                        p.quad[static_cast<std::size_t>(j) * p.n + i]);
    return q;
}

std::vector<double> reducedCosts(const QpModel& q, const std::vector<double>& x,
                                 const std::vector<double>& rowDual) {
    const Problem& p = *q.p;
    std::vector<double> d(q.c);
    for (int j = 0; j < p.n; ++j) {
        double v = 0;
        const double* row = &q.h[static_cast<std::size_t>(j) * p.n];
        for (int k = 0; k < p.n; ++k)
            v += row[k] * x[k];
        for (int e = p.colStart[j]; e < p.colStart[j + 1]; ++e)
            v -= p.value[e] * rowDual[p.rowIndex[e]];
        d[j] += v;
    }
    return d;
}

double optimalityViolation(const QpModel& q, const QpPoint& pt) {
    const Problem& p = *q.p;
    double scale = 1;
    for (int j = 0; j < p.n; ++j) {
        double hx = 0, ay = 0;
        for (int k = 0; k < p.n; ++k)
            hx += q.hAt(j, k) * pt.x[k];
        for (int e = p.colStart[j]; e < p.colStart[j + 1]; ++e)
            ay += p.value[e] * pt.rowDual[p.rowIndex[e]];
        scale = std::max({scale, std::fabs(q.c[j]), std::fabs(hx), std::fabs(ay)});
    }
    double worst = 0;
    // Feasible, and each price of the right sign: >= 0 at a lower limit, <= 0 at an upper,
    // 0 between them; anything at a fixed value.
    auto check = [&](double value, double lower, double upper, double price) {
        if (!std::isfinite(value) || !std::isfinite(price)) {
            worst = kInfinity;
            return;
        }
        if (value < lower) worst = std::max(worst, (lower - value) / (1 + std::fabs(lower)));
        if (value > upper) worst = std::max(worst, (value - upper) / (1 + std::fabs(upper)));
        const bool atLower = at(value, lower), atUpper = at(value, upper);
        if (atLower && atUpper) return;
        const double wrong = atLower ? -price : atUpper ? price : std::fabs(price);
        worst = std::max(worst, wrong / scale);
    };
    const std::vector<double> d = reducedCosts(q, pt.x, pt.rowDual);
    for (int j = 0; j < p.n; ++j)
        check(pt.x[j], p.colLower[j], p.colUpper[j], d[j]);
    const std::vector<double> act = p.activities(pt.x);
    for (int i = 0; i < p.m; ++i)
        check(act[i], p.rowLower(i), p.rowUpper(i), pt.rowDual[i]);
    return worst;
}

bool polishOnActiveSet(const QpModel& q, QpPoint& pt) {
    const ActiveSet s = activeSetOf(q, pt);
    const int n = s.size();
    if (n == 0 || n > kMostUnknowns || s.activeRows.size() > s.freeColumns.size()) return false;
    std::vector<double> k = kktMatrix(q, s);
    std::vector<int> pivot;
    if (!factor(k, n, pivot)) return false;
    std::vector<double> x = s.x, y(static_cast<std::size_t>(q.p->m), 0.0);
    // Newton steps on linear equations: the first solves them, the others take off what
    // rounding left.
    for (int step = 0; step < 3; ++step) {
        std::vector<double> r = residual(q, s, x, y);
        solveFactored(k, n, pivot, r);
        for (int j : s.freeColumns)
            x[j] += r[s.columnPlace[j]];
        for (int i : s.activeRows)
            y[i] += r[s.rowPlace[i]];
    }
    for (double v : x)
        if (!std::isfinite(v)) return false;
    for (double v : y)
        if (!std::isfinite(v)) return false;
    pt.x = std::move(x);
    pt.rowDual = std::move(y);
    return true;
}

}  // namespace oredit::solve
