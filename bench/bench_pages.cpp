// Drawing and paging the coefficient pages of a 2000 x 2000 model, and its free-format
// listing. Two models of 30000 coefficients: spread (15 in every row) and dense rows (15
// rows of 2000). A page draws 110 cells; how much more a page deep in a dense row costs
// than the first page shows what a cell costs beyond its drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "console/console.h"
#include "fixedform/pages.h"
#include "host/errors.h"
#include "host/record.h"
#include "listing/listing.h"
#include "session/session.h"
#include "tests/support/memorybackend.h"

namespace {

using namespace oredit;

constexpr int kSize = 2000;

// The pages and the listing touch no platform service.
class NoPlatform : public Platform {
  public:
    std::unique_ptr<std::ostream> openPrinter() override { return nullptr; }
    std::optional<std::filesystem::path> driveDirectory(char) override { return {}; }
    std::vector<std::string> listFiles(const std::filesystem::path&) override { return {}; }
    std::filesystem::path resolveFileName(const std::string& name) override { return name; }
    std::filesystem::path findHelpFile(const std::string& name) override { return name; }
};

enum class Shape { Spread, DenseRows };

HostRecord& model(Shape shape) {
    auto build = [](Shape sh) {
        HostRecord rec(EditorKind::Orvane);
        rec.numVars = kSize;
        rec.numCons = kSize;
        rec.objSense = 1;
        rec.problemName = "PAGES";
        rec.sizeModelStore(33000);
        for (int j = 1; j <= kSize; ++j) {
            rec.store.varName(j) = "X" + std::to_string(j);
            rec.store.objCoef(j) = static_cast<float>(j % 9 + 1);
        }
        for (int i = 1; i <= kSize; ++i) {
            rec.store.conType(i) = 1;
            rec.store.conRhs(i) = static_cast<float>(i);
        }
        if (sh == Shape::Spread) {
            for (int i = 1; i <= kSize; ++i)
                for (int k = 0; k < 15; ++k)
                    rec.setCoefficient(i, (i + 131 * k) % kSize + 1, 0.5f + k);
        } else {
            for (int i = 1; i <= 15; ++i)
                for (int j = kSize; j >= 1; --j)  // from the end: each node goes to the head
                    rec.setCoefficient(i, j, 0.25f * (j % 7 + 1));
        }
        rec.editingState = EditingState::Output;
        rec.modelPresent = 1;
        return rec;
    };
    static HostRecord spread = build(Shape::Spread);
    static HostRecord dense = build(Shape::DenseRows);
    return shape == Shape::Spread ? spread : dense;
}

struct PageBench {
    explicit PageBench(Shape shape) : session(model(shape), con, platform), pages(session) {
        pages.title = "Coefficients";
        pages.setup();
    }
    void draw(int page) {
        pages.currentPage = page - 1;
        pages.drawPage();
    }
    MemoryBackend keys;
    Console con{keys};
    NoPlatform platform;
    Session session;
    CoefficientPages pages;
};

// The page on which layout line `g` stands.
int pageOfLine(int g) {
    return (g - 1) / 22 + 1;
}

void BM_DrawFirstPage(benchmark::State& state) {
    PageBench b(Shape::DenseRows);
    for (auto _ : state)
        b.draw(1);
}
BENCHMARK(BM_DrawFirstPage)->Unit(benchmark::kMicrosecond);

// The last page of the first dense row: its cells are the row's last columns.
void BM_DrawPageAtTheEndOfADenseRow(benchmark::State& state) {
    PageBench b(Shape::DenseRows);
    int page = pageOfLine(b.pages.subjectToLine + b.pages.linesPerRow);
    for (auto _ : state)
        b.draw(page);
}
BENCHMARK(BM_DrawPageAtTheEndOfADenseRow)->Unit(benchmark::kMicrosecond);

// Every page of the 15 dense rows, as PgDn through them shows them.
void BM_PageThroughTheDenseRows(benchmark::State& state) {
    PageBench b(Shape::DenseRows);
    int last = pageOfLine(b.pages.subjectToLine + 15 * b.pages.linesPerRow);
    for (auto _ : state)
        for (int p = 1; p <= last; ++p)
            b.draw(p);
    state.counters["pages"] = last;
}
BENCHMARK(BM_PageThroughTheDenseRows)->Unit(benchmark::kMillisecond);

// The spread model: 100 pages from the middle of the constraints.
void BM_PageThroughSpreadRows(benchmark::State& state) {
    PageBench b(Shape::Spread);
    int first = b.pages.pageCount / 2;
    for (auto _ : state)
        for (int p = first; p < first + 100; ++p)
            b.draw(p);
    state.counters["pages"] = 100;
}
BENCHMARK(BM_PageThroughSpreadRows)->Unit(benchmark::kMillisecond);

void listing(benchmark::State& state, Shape shape) {
    MemoryBackend keys;
    Console con(keys);
    NoPlatform platform;
    Session s(model(shape), con, platform);
    s.setOutputTarget(OutputTarget::FixedFile);
    s.outputDevice = "LISTING.TXT";
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = std::make_unique<std::ostringstream>();
        std::ostringstream* text = out.get();
        s.outputChannel.bindStream(std::move(out), err::diskFull);
        writeFreeFormatListing(s);
        bytes = text->str().size();
        s.outputChannel.close();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ListSpreadModel(benchmark::State& state) {
    listing(state, Shape::Spread);
}
BENCHMARK(BM_ListSpreadModel)->Unit(benchmark::kMillisecond);

void BM_ListDenseRows(benchmark::State& state) {
    listing(state, Shape::DenseRows);
}
BENCHMARK(BM_ListDenseRows)->Unit(benchmark::kMillisecond);

}  // namespace
