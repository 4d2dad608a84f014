// MPS reading and writing: the largest public model, and a generated model at the store's
// limits (n + m = 2000 names, 30000 coefficients, about 1.3 MB of MPS text).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/record.h"
#include "modelfile/mps.h"

namespace {

namespace fs = std::filesystem;

fs::path publicModelDir() {
    if (const char* d = std::getenv("OREDIT_SHARED_MPS_DIR")) return d;
    return fs::path(OREDIT_SOURCE_DATA_DIR) / ".." / ".." / "shared" / "data" / "mps";
}

std::string largestPublicModel() {
    std::error_code ec;
    fs::path best;
    std::uintmax_t bestSize = 0;
    if (!fs::is_directory(publicModelDir(), ec)) return {};
    for (const auto& e : fs::directory_iterator(publicModelDir())) {
        if (e.path().extension() != ".mps") continue;
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = e.path();
        }
    }
    std::ifstream in(best, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// 1000 rows and 1000 columns, 30 coefficients a column, every column with an objective
// entry and every third with bounds.
const std::string& generatedModel() {
    static const std::string text = [] {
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
    }();
    return text;
}

void readText(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no public models found");
        return;
    }
    for (auto _ : state) {
        oredit::HostRecord rec(oredit::EditorKind::Orvane);
        std::istringstream in(text);
        oredit::readMpsFile(in, rec);
        benchmark::DoNotOptimize(rec.numVars);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadLargestPublicModel(benchmark::State& state) {
    static const std::string text = largestPublicModel();
    readText(state, text);
}
BENCHMARK(BM_ReadLargestPublicModel)->Unit(benchmark::kMillisecond);

void BM_ReadGeneratedModelAtTheLimits(benchmark::State& state) {
    readText(state, generatedModel());
}
BENCHMARK(BM_ReadGeneratedModelAtTheLimits)->Unit(benchmark::kMillisecond);

void BM_WriteGeneratedModelAtTheLimits(benchmark::State& state) {
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    std::istringstream in(generatedModel());
    oredit::readMpsFile(in, rec);
    rec.packColumns();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        oredit::writeMpsFile(rec, out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteGeneratedModelAtTheLimits)->Unit(benchmark::kMillisecond);

}  // namespace
