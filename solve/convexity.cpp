#include "solve/convexity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace oredit::solve {

namespace {

// Entries come from single precision: a matrix meant to be singular may read as
// indefinite by a few units in the seventh digit. Shifting the diagonal by this part of
// the largest entry accepts those and still refuses any real negative curvature.
constexpr double kShift = 1e-6;
// The direction's entries below this part of its largest are left unnamed.
constexpr double kEntryShown = 1e-6;
constexpr std::size_t kEntriesNamed = 10;
// The power iterations that turn the first direction found towards the strongest one are
// bounded by work, so that a model of the largest size still answers at once.
constexpr double kIterationWork = 2e8;
constexpr int kMostIterations = 500;

// S = sign (Q + Q') / 2 on the variables used, dense and row-major.
struct SymmetricPart {
    std::vector<int> used;
    std::vector<double> a;
    double largest = 0;
    int k() const { return static_cast<int>(used.size()); }
    double at(int r, int c) const { return a[static_cast<std::size_t>(r) * used.size() + c]; }
};

SymmetricPart symmetricPart(const std::vector<double>& q, int n, bool maximise) {
    auto at = [&](int i, int j) { return q[static_cast<std::size_t>(i) * n + j]; };
    SymmetricPart s;
    for (int i = 0; i < n; ++i) {
        bool appears = false;
        for (int j = 0; j < n && !appears; ++j)
            appears = at(i, j) != 0 || at(j, i) != 0;
        if (appears) s.used.push_back(i);
    }
    const int k = s.k();
    const double sign = maximise ? -1.0 : 1.0;
    s.a.resize(static_cast<std::size_t>(k) * k);
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < k; ++c) {
            double v = sign * 0.5 * (at(s.used[r], s.used[c]) + at(s.used[c], s.used[r]));
            s.a[static_cast<std::size_t>(r) * k + c] = v;
            s.largest = std::max(s.largest, std::fabs(v));
        }
    return s;
}

// A Cholesky factorisation of a + shift I in place (the factor in the lower triangle by
// rows): it exists exactly when a has no eigenvalue below -shift. Returns the first pivot
// that is not positive, or -1. Row j of the factor before that pivot is L11^-1 a1j.
int failedPivot(std::vector<double>& a, int k, double shift) {
    for (int r = 0; r < k; ++r)
        a[static_cast<std::size_t>(r) * k + r] += shift;
    for (int j = 0; j < k; ++j) {
        double* rowJ = &a[static_cast<std::size_t>(j) * k];
        double d = rowJ[j];
        for (int t = 0; t < j; ++t)
            d -= rowJ[t] * rowJ[t];
        if (!(d > 0)) return j;
        d = std::sqrt(d);
        rowJ[j] = d;
        for (int i = j + 1; i < k; ++i) {
            double* rowI = &a[static_cast<std::size_t>(i) * k];
            double v = rowI[j];
            for (int t = 0; t < j; ++t)
                v -= rowI[t] * rowJ[t];
            rowI[j] = v / d;
        }
    }
    return -1;
}

// x = (-A11^-1 a1j, 1, 0): x' (S + shift I) x is the failed pivot, so x' S x < 0.
std::vector<double> pivotDirection(const std::vector<double>& factor, int k, int j) {
    auto l = [&](int r, int c) { return factor[static_cast<std::size_t>(r) * k + c]; };
    std::vector<double> x(static_cast<std::size_t>(k), 0.0);
    x[j] = 1;
    for (int t = j - 1; t >= 0; --t) {
        double v = -l(j, t);
        for (int i = t + 1; i < j; ++i)
            v -= l(i, t) * x[i];
        x[t] = v / l(t, t);
    }
    return x;
}

// Power iterations on sigma I - S (sigma bounds S's spectrum from above): each step lowers
// x' S x / x' x, towards the eigenvector of S's lowest eigenvalue.
void towardsStrongest(const SymmetricPart& s, std::vector<double>& x) {
    const int k = s.k();
    double sigma = 0;
    for (int r = 0; r < k; ++r) {
        double row = 0;
        for (int c = 0; c < k; ++c)
            row += std::fabs(s.at(r, c));
        sigma = std::max(sigma, row);
    }
    const int iterations =
        std::clamp(static_cast<int>(kIterationWork / (double(k) * k)), 1, kMostIterations);
    std::vector<double> y(x.size());
    for (int it = 0; it < iterations; ++it) {
        double norm = 0;
        for (int r = 0; r < k; ++r) {
            double v = sigma * x[r];
            for (int c = 0; c < k; ++c)
                v -= s.at(r, c) * x[c];
            y[r] = v;
            norm = std::max(norm, std::fabs(v));
        }
        if (!(norm > 0)) return;
        double moved = 0;
        for (int r = 0; r < k; ++r) {
            double v = y[r] / norm;
            moved = std::max(moved, std::fabs(v - x[r]));
            x[r] = v;
        }
        if (moved < 1e-12) return;
    }
}

}  // namespace

bool isConvexObjective(const std::vector<double>& q, int n, bool maximise) {
    SymmetricPart s = symmetricPart(q, n, maximise);
    if (s.k() == 0) return true;
    return failedPivot(s.a, s.k(), kShift * s.largest) < 0;
}

std::vector<RayEntry> negativeCurvature(const std::vector<double>& q,
                                        const std::vector<std::string>& names, bool maximise) {
    const int n = static_cast<int>(names.size());
    const SymmetricPart s = symmetricPart(q, n, maximise);
    std::vector<double> factor = s.a;
    const int j = failedPivot(factor, s.k(), kShift * s.largest);
    if (j < 0) return {};
    std::vector<double> x = pivotDirection(factor, s.k(), j);
    towardsStrongest(s, x);

    std::vector<int> order(x.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        order[r] = static_cast<int>(r);
    std::stable_sort(order.begin(), order.end(),
                     [&x](int a, int b) { return std::fabs(x[a]) > std::fabs(x[b]); });
    // Scaled so that the largest entry is 1.
    const double scale = x.empty() ? 0 : x[order.front()];
    std::vector<RayEntry> entries;
    for (int r : order) {
        const double v = x[r] / scale;
        if (entries.size() == kEntriesNamed || !(std::fabs(v) >= kEntryShown)) break;
        entries.push_back({names[s.used[r]], v});
    }
    return entries;
}

}  // namespace oredit::solve
