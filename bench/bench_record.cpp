// Writing and reading the record of the largest model: 2000 variables, 2000 constraints,
// 30000 coefficients, all names. Counters give the file size and the peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/recordsave.h"
#include "host/recordfile.h"

namespace {

using oredit::EditorKind;
using oredit::HostRecord;

HostRecord largestModel() {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 2000;
    rec.numCons = 2000;
    rec.setModelKind(oredit::ModelKind::IntegerLinear);
    rec.sizeModelStore(30000);
    for (int j = 1; j <= 2000; ++j) {
        rec.store.varName(j) = "X" + std::to_string(j);
        rec.store.objCoef(j) = static_cast<float>(j % 17);
    }
    for (int i = 1; i <= 2000; ++i) {
        rec.store.conRhs(i) = static_cast<float>(i);
        rec.store.conType(i) = 1;
        // Fifteen steps of 131 reach at most 1834, under 2000, so a row never hits one column
        // twice and all 30000 coefficients are kept. Row 1 starts with columns 8, 139 and 270.
        for (int k = 0; k < 15; ++k)
            rec.setCoefficient(i, 1 + (i * 7 + k * 131) % 2000, 0.5f + k);
    }
    rec.packColumns();
    rec.modelPresent = 1;
    return rec;
}

// ru_maxrss is a high-water mark of the whole process, in kilobytes on Linux; it never falls, so
// work done before a benchmark counts too.
double peakResidentMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_SaveAndLoadLargestRecord(benchmark::State& state) {
    HostRecord rec = largestModel();
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("oredit-bench-" + std::to_string(getpid()) + ".rec");
    // Each pass loads the file it has just saved, so the time covers both directions and the file
    // access.
    for (auto _ : state) {
        oredit::saveRecord(rec, file);
        HostRecord back = oredit::loadRecord(file);
        benchmark::DoNotOptimize(back.freeNode);
    }
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.counters["peakRssMiB"] = peakResidentMiB();
    std::filesystem::remove(file);
}

// The same round trip through a string in memory, to set against the one through a file.
void BM_EncodeDecodeLargestRecord(benchmark::State& state) {
    HostRecord rec = largestModel();
    for (auto _ : state) {
        std::string bytes = oredit::recordToBytes(rec);
        HostRecord back = oredit::loadRecordFromBytes(bytes);
        benchmark::DoNotOptimize(back.freeNode);
    }
}

}  // namespace

// Registered first and so run first by default, which keeps the other benchmark's memory out of
// the peak reported here.
BENCHMARK(BM_SaveAndLoadLargestRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeDecodeLargestRecord)->Unit(benchmark::kMillisecond);
