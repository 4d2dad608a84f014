// The host solves whatever model a record holds: any bytes loaded as a record (or read as a
// model file by the readers, each editor's native layouts and MPS) are solved, with ranges,
// and reported as --solve reports them, in text with its ranges and in JSON.
// The solvers never end the process, every number of a solution reported is one (no NaN, no
// infinity), and a value the solvers cannot take is refused in words.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/nativeread.h"
#include "host/recordfile.h"
#include "hostprogram/modelreport.h"
#include "modelfile/mps.h"
#include "solve/report.h"
#include "solve/solutionjson.h"
#include "solve/solve.h"

namespace {

bool finite(double v) {
    return std::isfinite(v);
}

void solveAndReport(const oredit::HostRecord& rec) {
    oredit::solve::SolveOptions options;
    options.timeLimit = 2;
    options.ranges = true;
    const oredit::solve::Solution s = oredit::solve::solveRecord(rec, options);
    if (s.outcome == oredit::solve::Outcome::NotSolved && s.detail.empty()) __builtin_trap();
    if (s.hasSolution) {
        if (!finite(s.objective)) __builtin_trap();
        for (const auto& v : s.variables)
            if (!finite(v.value) || !finite(v.reducedCost)) __builtin_trap();
        for (const auto& c : s.constraints)
            if (!finite(c.activity) || !finite(c.rhs) || !finite(c.slack) || !finite(c.dual))
                __builtin_trap();
        for (const auto& g : s.goals)
            if (g.solved && !finite(g.value)) __builtin_trap();
    }
    if (oredit::solve::reportText(oredit::solutionReport(rec, s, true)).size() < 2)
        __builtin_trap();
    if (oredit::solve::solutionJson(s).empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        solveAndReport(oredit::loadRecordFromBytes(bytes));
        return 0;
    } catch (const oredit::RecordFileError&) {
        // not a record: the bytes as a model file
    }
    oredit::fuzz::forEachNativeRead(data, size, [](oredit::HostRecord& rec) {
        rec.modelPresent = 1;
        solveAndReport(rec);
    });
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    try {
        oredit::readMpsText(std::string_view(bytes), rec);
    } catch (const oredit::EditorError&) {
        return 0;
    }
    rec.modelPresent = 1;
    solveAndReport(rec);
    return 0;
}
