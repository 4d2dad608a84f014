// Native model files at the store's limits: 2000 variables, 2000 constraints and 30000
// coefficients (about 1.5 MB of text), written and read, as text and through a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/objective.h"
#include "host/record.h"
#include "modelfile/fileio.h"
#include "modelfile/native.h"

namespace {

using namespace oredit;

// Every row holds 15 coefficients spread over the columns; every third variable has bounds.
void fillLargeModel(HostRecord& rec, int n, int m, int perRow) {
    rec.numVars = n;
    rec.numCons = m;
    takeObjectiveRowCount(rec, 1);
    rec.problemName = "LIMITS";
    // Room for the coefficients plus a tenth: 2000 rows of 15 give 30000, so 33000 are asked for.
    rec.sizeModelStore(static_cast<double>(m) * perRow * 1.1);
    rec.objSense = -1;
    setObjectiveSense(rec, 1, -1);
    for (int j = 1; j <= n; ++j) {
        rec.store.varName(j) = "VAR" + std::to_string(j);
        // Runs from -1.5 (j = 37) up to 2.1 (j = 36), so negative and fractional numbers both
        // occur.
        objectiveCoef(rec, 1, j) = 0.1f * static_cast<float>(j % 37) - 1.5f;
        if (j % 3 == 0) {
            rec.store.varLower(j) = 1.25f;
            rec.store.varUpper(j) = 1000.0f + static_cast<float>(j);
        }
    }
    for (int i = 1; i <= m; ++i) {
        for (int k = 0; k < perRow; ++k) {
            // Steps of 131 from a start that moves by 7 a row; the + 1 makes columns count from 1.
            // Row 1 of a model with 2000 columns gets 8, 139, 270 and so on. Within 15 steps no
            // column repeats in a row, for 2000 columns or for 1000, so no coefficient overwrites
            // another.
            int j = (i * 7 + k * 131) % n + 1;
            rec.setCoefficient(i, j, 0.37f * static_cast<float>((i + k) % 23 + 1));
        }
        // The multiple of 3 is tested first: rows 1 to 6 get 1, -1, 2, -1, 1, 2.
        rec.store.conType(i) = i % 3 == 0 ? 2 : (i % 2 == 0 ? -1 : 1);
        rec.store.conRhs(i) = static_cast<float>(i % 50) + 0.5f;
    }
    rec.modelPresent = 1;
}

// Both models are built on the first call, whichever kind is asked for, and then shared by
// reference; a benchmark must make that call before its timed loop.
const HostRecord& largeModel(EditorKind kind) {
    static HostRecord orvane = [] {
        HostRecord r(EditorKind::Orvane);
        fillLargeModel(r, 2000, 2000, 15);
        return r;
    }();
    static HostRecord muskal = [] {
        HostRecord r(EditorKind::Muskal);
        fillLargeModel(r, 1000, 2000, 15);
        // Ten quadratic terms for each variable; variable 1 is paired with 14, 111, 208 and on,
        // with the values 0.5, 1.5, 2.5 and on.
        for (int j = 1; j <= 1000; ++j)
            for (int k = 0; k < 10; ++k)
                r.store.quadCoef(j, (j * 13 + k * 97) % 1000 + 1) = 0.5f + k;
        return r;
    }();
    return kind == EditorKind::Orvane ? orvane : muskal;
}

void BM_WriteLinearText(benchmark::State& state) {
    const HostRecord& rec = largeModel(EditorKind::Orvane);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = nativeModelText(rec);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLinearText)->Unit(benchmark::kMillisecond);

void BM_ReadLinearText(benchmark::State& state) {
    const std::string text = nativeModelText(largeModel(EditorKind::Orvane));
    for (auto _ : state) {
        // A new record for every pass, so nothing read earlier is left in it; building and freeing
        // it is part of the measured time.
        HostRecord rec(EditorKind::Orvane);
        readNativeModel(text, rec);
        benchmark::DoNotOptimize(rec.numVars);
    }
}
BENCHMARK(BM_ReadLinearText)->Unit(benchmark::kMillisecond);

void BM_ReadQuadraticText(benchmark::State& state) {
    const std::string text = nativeModelText(largeModel(EditorKind::Muskal));
    for (auto _ : state) {
        HostRecord rec(EditorKind::Muskal);
        readNativeModel(text, rec);
        benchmark::DoNotOptimize(rec.numVars);
    }
}
BENCHMARK(BM_ReadQuadraticText)->Unit(benchmark::kMillisecond);

// The whole save and read as the screens do them: text, temporary file, rename; whole-file
// read, two passes.
void BM_SaveAndReadFile(benchmark::State& state) {
    const HostRecord& model = largeModel(EditorKind::Orvane);
    // The process id keeps two runs at the same time from writing one file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("oredit-bench-" + std::to_string(::getpid()) + ".dat");
    for (auto _ : state) {
        replaceFile(path, nativeModelText(model));
        HostRecord rec(EditorKind::Orvane);
        readNativeModel(readWholeFile(path), rec);
        benchmark::DoNotOptimize(rec.numCons);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndReadFile)->Unit(benchmark::kMillisecond);

}  // namespace
