// Ranges of a public model compared with glpsol's sensitivity report of the same model,
// read from the MPS file our writer makes of it: where the optimum and its basis are the
// only ones, both must give the same statuses, limits and limiting variables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "modelfile/mps.h"
#include "publicmodels.h"
#include "solve/solve.h"
#include "tests/apps/processrun.h"
#include "tests/support/programpath.h"
#include "tests/support/words.h"

namespace oredit::solve {
namespace {

namespace fs = std::filesystem;

// One row or column of glpsol's report: its status, the two ends of its activity range
// and of its cost range, and the variable named at each end.
struct PeerEntry {
    std::string name;
    std::string status;
    std::optional<double> activityLow, activityHigh, costLow, costHigh;
    std::string limitingLow, limitingHigh;
};
struct PeerReport {
    std::vector<PeerEntry> rows, columns;  // in the file's order
};

// "+Inf" and "-Inf" are no limit, "." is 0.
std::optional<double> peerNumber(const std::string& t) {
    if (t == "+Inf" || t == "-Inf") return std::nullopt;
    if (t == ".") return 0.0;
    return std::strtod(t.c_str(), nullptr);
}

// Each entry is two lines: "No. name St activity slack|cost lower range-low cost-low value
// [variable]", then "marginal upper range-high cost-high value [variable]".
PeerReport readPeerReport(const std::string& text) {
    PeerReport report;
    std::vector<PeerEntry>* section = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Row name") != std::string::npos) section = &report.rows;
        if (line.find("Column name") != std::string::npos) section = &report.columns;
        const std::vector<std::string> a = test::words(line);
        if (section == nullptr || a.size() < 9 ||
            a[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string second;
        std::getline(in, second);
        const std::vector<std::string> b = test::words(second);
        if (b.size() < 5) continue;
        PeerEntry e;
        e.name = a[1];
        e.status = a[2];
        e.activityLow = peerNumber(a[6]);
        e.costLow = peerNumber(a[7]);
        if (a.size() > 9) e.limitingLow = a[9];
        e.activityHigh = peerNumber(b[2]);
        e.costHigh = peerNumber(b[3]);
        if (b.size() > 5) e.limitingHigh = b[5];
        section->push_back(e);
    }
    return report;
}

// glpsol prints five decimals.
void expectLimit(const char* what, const std::optional<double>& peer, const RangeLimit& ours) {
    SCOPED_TRACE(what);
    ASSERT_EQ(ours.value.has_value(), peer.has_value());
    if (peer) {
        EXPECT_NEAR(*ours.value, *peer, 1e-5 * std::max(1.0, std::fabs(*peer)));
    }
}

// Where two variables reach the limit together (a tie the data hold exactly) either may be
// named: `tied` says, from a solve at the limit, whether the one glpsol names is at its
// limit there too.
using Tied = std::function<bool(const std::string& name)>;

void expectVariable(const char* what, const std::string& peer, const RangeLimit& ours,
                    const Tied& tied) {
    if (!ours.value || ours.variable.value_or("") == peer) return;
    EXPECT_TRUE(tied(peer) && tied(*ours.variable))
        << what << ": " << ours.variable.value_or("") << " named, glpsol names " << peer;
}

bool nearly(double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

// A solve of `rec` with constraint i's right-hand side at `rhs`: is `name` at a bound?
bool atBound(const HostRecord& rec, int i, double rhs, const std::string& name) {
    HostRecord at = rec;
    at.store.conRhs(i) = static_cast<float>(rhs);
    Solution s = solveRecord(at);
    for (int j = 1; j <= rec.numVars; ++j)
        if (s.variables[j - 1].name == name)
            return nearly(s.variables[j - 1].value, at.store.varLower(j)) ||
                   nearly(s.variables[j - 1].value, at.store.varUpper(j));
    for (const ConstraintValue& c : s.constraints)
        if (c.name == name) return nearly(c.activity, c.rhs);
    return false;
}

std::string statusText(BasisStatus b) {
    std::string t = basisText(b) ? basisText(b) : "";
    return t == "B" ? "BS" : t;
}

TEST(RangingPeer, MatchesGlpsolOnAPublicModelWithOneOptimalBasis) {
    const std::string glpsol = test::programOnPath("glpsol");
    if (glpsol.empty()) GTEST_SKIP() << "glpsol is not installed";
    HostRecord rec = test::readPublicModel("kb2");
    SolveOptions o;
    o.ranges = true;
    Solution s = solveRecord(rec, o);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    ASSERT_FALSE(s.degenerate);

    fs::path dir = fs::temp_directory_path() / ("oredit-ranging-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    rec.packColumns();
    {
        std::ofstream out(dir / "held.mps", std::ios::binary);
        writeMpsFile(rec, out);
    }
    test::ProcessResult run =
        test::runPiped({glpsol, "--mps", "held.mps", "--ranges", "ranges.txt"}, dir.string());
    std::ifstream in(dir / "ranges.txt");
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    PeerReport peer = readPeerReport(text.str());
    ASSERT_EQ(peer.rows.size(), s.constraints.size());
    ASSERT_EQ(peer.columns.size(), s.variables.size());

    // The file names the rows by number; a limiting variable is read back by our names.
    std::map<std::string, std::string> ourName;
    for (std::size_t i = 0; i < s.constraints.size(); ++i)
        ourName[peer.rows[i].name] = s.constraints[i].name;
    for (std::vector<PeerEntry>* section : {&peer.rows, &peer.columns})
        for (PeerEntry& e : *section)
            for (std::string* v : {&e.limitingLow, &e.limitingHigh})
                if (ourName.count(*v)) *v = ourName[*v];

    for (std::size_t i = 0; i < s.constraints.size(); ++i) {
        const ConstraintValue& c = s.constraints[i];
        SCOPED_TRACE(c.name);
        const PeerEntry& e = peer.rows[i];
        EXPECT_EQ(statusText(c.basis), e.status);
        if (c.basis == BasisStatus::Basic) continue;  // glpsol ranges a basic row's cost
        expectLimit("rhs lower", e.activityLow, c.rhsLower);
        expectLimit("rhs upper", e.activityHigh, c.rhsUpper);
        const int number = c.number;
        auto tiedAt = [&](const RangeLimit& limit) {
            return [&rec, number, &limit](const std::string& name) {
                return atBound(rec, number, *limit.value, name);
            };
        };
        expectVariable("rhs lower", e.limitingLow, c.rhsLower, tiedAt(c.rhsLower));
        expectVariable("rhs upper", e.limitingHigh, c.rhsUpper, tiedAt(c.rhsUpper));
    }
    for (std::size_t j = 0; j < s.variables.size(); ++j) {
        const VariableValue& v = s.variables[j];
        SCOPED_TRACE(v.name);
        const PeerEntry& e = peer.columns[j];
        EXPECT_EQ(e.name, v.name);
        EXPECT_EQ(statusText(v.basis), e.status);
        expectLimit("cost lower", e.costLow, v.costLower);
        expectLimit("cost upper", e.costHigh, v.costUpper);
        const Tied noTie = [](const std::string&) { return false; };
        if (v.basis == BasisStatus::Basic) {
            expectVariable("cost lower", e.limitingLow, v.costLower, noTie);
            expectVariable("cost upper", e.limitingHigh, v.costUpper, noTie);
        } else {
            // glpsol names, for a non-basic column, the variable that leaves as the column
            // rises from its lower bound or falls from its upper one: the variable that
            // leaves at its finite cost limit.
            const std::string& leaving =
                v.basis == BasisStatus::AtLower ? e.limitingHigh : e.limitingLow;
            expectVariable("cost lower", leaving, v.costLower, noTie);
            expectVariable("cost upper", leaving, v.costUpper, noTie);
        }
    }
}

}  // namespace
}  // namespace oredit::solve
