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

}  // namespace

bool isConvexObjective(const std::vector<double>& q, int n, bool maximise) {
    auto at = [&](int i, int j) { return q[static_cast<std::size_t>(i) * n + j]; };
    std::vector<int> used;
    for (int i = 0; i < n; ++i) {
        bool appears = false;
        for (int j = 0; j < n && !appears; ++j)
            appears = at(i, j) != 0 || at(j, i) != 0;
        if (appears) used.push_back(i);
    }
    int k = static_cast<int>(used.size());
    if (k == 0) return true;
    // S = sign (Q + Q') / 2 on the variables used, then a Cholesky factorisation of
    // S + shift I: it exists exactly when S has no eigenvalue below -shift.
    double sign = maximise ? -1.0 : 1.0;
    std::vector<double> a(static_cast<std::size_t>(k) * k);
    double largest = 0;
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < k; ++c) {
            double v = sign * 0.5 * (at(used[r], used[c]) + at(used[c], used[r]));
            a[static_cast<std::size_t>(r) * k + c] = v;
            largest = std::max(largest, std::fabs(v));
        }
    double shift = kShift * largest;
    for (int r = 0; r < k; ++r)
        a[static_cast<std::size_t>(r) * k + r] += shift;
    for (int j = 0; j < k; ++j) {
        double* rowJ = &a[static_cast<std::size_t>(j) * k];
        double d = rowJ[j];
        for (int t = 0; t < j; ++t)
            d -= rowJ[t] * rowJ[t];
        if (!(d > 0)) return false;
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
    return true;
}

}  // namespace oredit::solve
