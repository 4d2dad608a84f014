// Filling and packing the largest store: 2000 variables, 2000 constraints, 30000 coefficients.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "host/record.h"

namespace {

using oredit::EditorKind;
using oredit::HostRecord;

constexpr int kVars = 2000;
constexpr int kCons = 2000;
constexpr int kCoefs = 30000;

HostRecord emptyStore() {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = kVars;
    rec.numCons = kCons;
    rec.sizeModelStore(kCoefs);
    return rec;
}

// 15 coefficients per row, spread over the columns.
std::vector<std::pair<int, int>> positions() {
    std::vector<std::pair<int, int>> p;
    // With 15 columns a row, the steps of 131 span at most 14 * 131 = 1834, less than kVars, so a
    // row never names a column twice. The modulo does wrap: in row 100, k = 9 gives column 1880
    // and k = 10 gives 11, so the sort is what makes this row order.
    p.reserve(kCoefs);
    for (int i = 1; i <= kCons; ++i)
        for (int k = 0; k < kCoefs / kCons; ++k)
            p.emplace_back(i, 1 + (i * 7 + k * 131) % kVars);
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

void fill(benchmark::State& state, bool shuffled) {
    std::vector<std::pair<int, int>> p = positions();
    // The fixed seed repeats the same shuffle from run to run, so timings can be compared.
    if (shuffled) std::shuffle(p.begin(), p.end(), std::mt19937(42));
    for (auto _ : state) {
        // Every pass fills a fresh store, and building it stays off the clock; only the insertions
        // are timed.
        state.PauseTiming();
        HostRecord rec = emptyStore();
        state.ResumeTiming();
        for (const auto& [i, j] : p)
            rec.setCoefficient(i, j, static_cast<float>(i + j));
        benchmark::DoNotOptimize(rec.freeNode);
    }
    state.counters["coefficients"] = static_cast<double>(p.size());
}

void BM_FillRowOrder(benchmark::State& state) {
    fill(state, false);
}
void BM_FillRandomOrder(benchmark::State& state) {
    fill(state, true);
}

// The store is filled once, in row order and untimed; each pass then packs that same store again,
// and the counter reports what the last call returned.
void BM_PackColumns(benchmark::State& state) {
    HostRecord rec = emptyStore();
    for (const auto& [i, j] : positions())
        rec.setCoefficient(i, j, 1.0f);
    int packed = 0;
    for (auto _ : state) {
        packed = rec.packColumns();
        benchmark::DoNotOptimize(packed);
    }
    state.counters["packed"] = packed;
}

}  // namespace

BENCHMARK(BM_FillRowOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRandomOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackColumns)->Unit(benchmark::kMillisecond);
