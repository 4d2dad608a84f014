// MPS reading and writing: the largest public model, a generated model at the store's
// limits with short names (limits_model.h) and the seeded random one with 8-character names
// (random_model.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/record.h"
#include "limits_model.h"
#include "modelfile/mps.h"
#include "random_model.h"

namespace {

namespace fs = std::filesystem;

// OREDIT_MPS_DIR, when set, wins over the folder of test data.
fs::path publicModelDir() {
    if (const char* d = std::getenv("OREDIT_MPS_DIR")) return d;
    return fs::path(OREDIT_SOURCE_DATA_DIR) / ".." / "tests" / "data" / "mps";
}

std::string largestPublicModel() {
    std::error_code ec;
    fs::path best;
    std::uintmax_t bestSize = 0;
    // The error_code form answers false for a missing folder instead of throwing, and the empty
    // text returned then makes the benchmark skip.
    if (!fs::is_directory(publicModelDir(), ec)) return {};
    for (const auto& e : fs::directory_iterator(publicModelDir())) {
        if (e.path().extension() != ".mps") continue;
        // Strictly greater: the first of two equal sizes stays, and an empty file is never chosen.
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = e.path();
        }
    }
    // With no file chosen the path is empty, the open fails and the result is an empty text, the
    // same as for a missing folder.
    std::ifstream in(best, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Generated on first use and kept, so the read and write benchmarks work on one text and pay for
// it outside their loops.
const std::string& generatedModel() {
    static const std::string text = oredit::bench::limitsModelMps();
    return text;
}

// The seeded random model of the same size with 8-character names (random_model.h).
const std::string& randomModel() {
    static const std::string text = oredit::bench::randomModelMps(1);
    return text;
}

void readText(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no public models found");
        return;
    }
    for (auto _ : state) {
        // Built again on each pass because reading fills it; its construction is therefore timed
        // as well.
        oredit::HostRecord rec(oredit::EditorKind::Orvane);
        oredit::readMpsText(text, rec);
        benchmark::DoNotOptimize(rec.numVars);
    }
    // Bytes over all passes, from which the library works out a rate; the casts come before the
    // multiplication so that it is done in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadLargestPublicModel(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the number
    // of passes; the folder is then searched only once here.
    static const std::string text = largestPublicModel();
    readText(state, text);
}
BENCHMARK(BM_ReadLargestPublicModel)->Unit(benchmark::kMillisecond);

void BM_ReadGeneratedModelAtTheLimits(benchmark::State& state) {
    readText(state, generatedModel());
}
BENCHMARK(BM_ReadGeneratedModelAtTheLimits)->Unit(benchmark::kMillisecond);

void BM_ReadRandomModel(benchmark::State& state) {
    readText(state, randomModel());
}
BENCHMARK(BM_ReadRandomModel)->Unit(benchmark::kMillisecond);

void writeText(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no public models found");
        return;
    }
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    oredit::readMpsText(text, rec);
    // Reading and packing are done once, ahead of the loop, so only writing is measured.
    rec.packColumns();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh stream each pass, or the text would grow by a whole model each time.
        std::ostringstream out;
        oredit::writeMpsFile(rec, out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
    // Counts the bytes written, which may differ from the size of the text read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WriteLargestPublicModel(benchmark::State& state) {
    static const std::string text = largestPublicModel();
    writeText(state, text);
}
BENCHMARK(BM_WriteLargestPublicModel)->Unit(benchmark::kMillisecond);

void BM_WriteGeneratedModelAtTheLimits(benchmark::State& state) {
    writeText(state, generatedModel());
}
BENCHMARK(BM_WriteGeneratedModelAtTheLimits)->Unit(benchmark::kMillisecond);

void BM_WriteRandomModel(benchmark::State& state) {
    writeText(state, randomModel());
}
BENCHMARK(BM_WriteRandomModel)->Unit(benchmark::kMillisecond);

// The writer alone: its 64 KB pieces counted and dropped, where a string stream also
// grows and copies the 1.2 MB text on every pass.
void BM_WriteRandomModelPieces(benchmark::State& state) {
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    oredit::readMpsText(randomModel(), rec);
    rec.packColumns();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, since the lambda adds to it by reference; after the loop it holds
        // the size of one pass.
        bytes = 0;
        oredit::writeMpsFile(rec, [&bytes](std::string_view piece) { bytes += piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteRandomModelPieces)->Unit(benchmark::kMillisecond);

}  // namespace
