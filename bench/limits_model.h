// A fixed-column MPS model at the store's limits, shared by the benchmarks and modelbench:
// 1000 rows and 1000 columns (n + m = 2000 names), 30 coefficients a column (30000), every
// column with an objective entry and every third with an upper bound; about 1.2 MB.
#pragma once

#include <cstdio>
#include <string>

namespace oredit::bench {

inline std::string limitsModelMps() {
    constexpr int n = 1000, m = 1000, perColumn = 30;
    std::string t = "NAME          GENERATED\nROWS\n N  COST\n";
    for (int i = 1; i <= m; ++i)
        t += " L  R" + std::to_string(i) + "\n";
    t += "COLUMNS\n";
    char buf[80];
    for (int j = 1; j <= n; ++j) {
        std::snprintf(buf, sizeof buf, "    X%-7d  %-8s  %12g\n", j, "COST", 1.0 + j % 17);
        t += buf;
        for (int k = 0; k < perColumn; ++k) {
            int row = (j + 33 * k) % m + 1;
            std::snprintf(buf, sizeof buf, "    X%-7d  R%-7d  %12g\n", j, row,
                          0.125 * ((j * (k + 3)) % 97 + 1));
            t += buf;
        }
    }
    t += "RHS\n";
    for (int i = 1; i <= m; ++i) {
        std::snprintf(buf, sizeof buf, "    RHS       R%-7d  %12g\n", i, 100.0 + i);
        t += buf;
    }
    t += "BOUNDS\n";
    for (int j = 1; j <= n; j += 3) {
        std::snprintf(buf, sizeof buf, " UP BND       X%-7d  %12g\n", j, 50.0 + j);
        t += buf;
    }
    t += "ENDATA\n";
    return t;
}

}  // namespace oredit::bench
