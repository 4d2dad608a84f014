// A seeded random fixed-column MPS model with standard 8-character names, for timing readers
// against other tools: `rows` rows R0000001.., `columns` columns C0000001.., `nonzeros`
// coefficients spread evenly over the columns (distinct random rows within a column, one
// entry a line), an objective entry for every column and an upper bound on every third
// column. At 1000 x 1000 x 30000 it is the store's limits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace oredit::bench {

struct RandomModelSize {
    int rows = 1000;
    int columns = 1000;
    int nonzeros = 30000;
};

// The same text for the same seed on every machine: the draws come from a fixed 64-bit
// generator (splitmix64), not from a library distribution.
inline std::string randomModelMps(std::uint64_t seed, RandomModelSize size = {}) {
    auto draw = [&seed]() {
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    auto below = [&draw](int n) {
        return static_cast<int>(draw() % static_cast<std::uint64_t>(n));
    };
    // A value of up to 6 significant digits, as a modelling tool writes them.
    auto value = [&](char* out, std::size_t room) {
        double v = (below(2000000) - 1000000) / 1000.0;
        if (v == 0.0) v = 1.0;
        std::snprintf(out, room, "%.6g", v);
    };
    const int m = size.rows, n = size.columns;
    std::string t;
    t.reserve(static_cast<std::size_t>(size.nonzeros + n + m + n / 3) * 40 + 4096);
    t += "NAME          RANDOM\nROWS\n N  COST\n";
    char line[96], number[32];
    const char types[3] = {'L', 'G', 'E'};
    for (int i = 1; i <= m; ++i) {
        std::snprintf(line, sizeof line, " %c  R%07d\n", types[below(3)], i);
        t += line;
    }
    t += "COLUMNS\n";
    std::vector<char> taken(static_cast<std::size_t>(m) + 1, 0);
    std::vector<int> picked;
    for (int j = 1; j <= n; ++j) {
        const int count = std::min(m, size.nonzeros / n + (j <= size.nonzeros % n ? 1 : 0));
        value(number, sizeof number);
        std::snprintf(line, sizeof line, "    C%07d  COST      %12s\n", j, number);
        t += line;
        picked.clear();
        while (static_cast<int>(picked.size()) < count) {
            int row = below(m) + 1;
            if (taken[static_cast<std::size_t>(row)]) continue;
            taken[static_cast<std::size_t>(row)] = 1;
            picked.push_back(row);
        }
        for (int row : picked) {
            taken[static_cast<std::size_t>(row)] = 0;
            value(number, sizeof number);
            std::snprintf(line, sizeof line, "    C%07d  R%07d  %12s\n", j, row, number);
            t += line;
        }
    }
    t += "RHS\n";
    for (int i = 1; i <= m; ++i) {
        value(number, sizeof number);
        std::snprintf(line, sizeof line, "    RHS       R%07d  %12s\n", i, number);
        t += line;
    }
    t += "BOUNDS\n";
    for (int j = 1; j <= n; j += 3) {
        std::snprintf(line, sizeof line, " UP BND       C%07d  %12d\n", j, 10 + below(990));
        t += line;
    }
    t += "ENDATA\n";
    return t;
}

}  // namespace oredit::bench
