#include "modelfile/modellimits.h"

#include <algorithm>
#include <cmath>

#include "host/objective.h"
#include "host/rownodes.h"

namespace oredit {

namespace {

constexpr float kNoBound = 1e30f;

std::string numbered(const char* what, int k) {
    return what + std::to_string(k);
}

// " is not a number" or " is infinite" for a value no file carries; "" otherwise.
// `missing` is the infinity that stands for a missing bound (0 when none is allowed).
const char* fault(float v, int missing = 0) {
    if (std::isnan(v)) return " is not a number";
    if (std::isinf(v) && (missing == 0 || (v > 0) != (missing > 0))) return " is infinite";
    return "";
}

}  // namespace

void refuseModel(int location, const std::string& message) {
    throw ModelRefused(location, message);
}

std::string heldText(std::string text, const char* what) {
    if (text.size() > kMaxTextBytes)
        refuseModel(loc::modelNotHeld, std::string("The file is not read: ") + what +
                                           " is longer than " + std::to_string(kMaxTextBytes) +
                                           " characters.");
    return text;
}

std::string unwritableValue(const HostRecord& rec) {
    const ModelStore& s = rec.store;
    const int n = rec.numVars, m = rec.numCons;
    // The one objective row is checked with its variable's bounds; goal rows, named by
    // their goal, after all the variables.
    const bool goals = objectiveHasGoalRows(rec.variant());
    for (int j = 1; j <= n; ++j) {
        if (const char* f = goals ? "" : fault(objectiveCoef(rec, 1, j)); *f != '\0')
            return numbered("objective coefficient ", j) + f;
        if (const char* f = fault(s.varLower(j), -1); *f != '\0')
            return numbered("lower bound ", j) + f;
        if (const char* f = fault(s.varUpper(j), 1); *f != '\0')
            return numbered("upper bound ", j) + f;
    }
    for (int g = 1; goals && g <= rec.numGoals; ++g)
        for (int j = 1; j <= n; ++j)
            if (const char* f = fault(objectiveCoef(rec, g, j)); *f != '\0')
                return numbered("goal ", g) + numbered(" coefficient ", j) + f;
    const int q = quadraticOrder(rec);
    for (int r = 1; r <= q; ++r)
        for (int c = 1; c <= q; ++c)
            if (const char* f = fault(s.quadCoef(r, c)); *f != '\0')
                return numbered("quadratic coefficient ", r) + numbered(",", c) + f;
    // Every coefficient is a node of the pool, so a pool of finite values (nearly always)
    // spares the walk of the row lists, whose nodes lie in column order: it is only needed
    // to name the first fault in row order.
    const bool poolFinite =
        !s.nodeValue.allocated() || std::all_of(s.nodeValue.raw().begin(), s.nodeValue.raw().end(),
                                                [](float v) { return std::isfinite(v); });
    for (int i = 1; i <= m; ++i) {
        if (const char* f = fault(s.conRhs(i)); *f != '\0')
            return numbered("right-hand side ", i) + f;
        if (poolFinite) continue;
        for (int k : rowNodes(s, i))
            if (const float v = s.nodeValue(k); !std::isfinite(v))
                return numbered("coefficient ", s.nodeCol(k)) + numbered(" of constraint ", i) +
                       fault(v);
    }
    return {};
}

void requireWritable(const HostRecord& rec) {
    if (std::string what = unwritableValue(rec); !what.empty())
        raiseError(err::overflow, loc::modelNotWritable, "the model cannot be written: " + what);
}

void requireMpsForm(const HostRecord& rec) {
    if (rec.variant().hasGoals())
        raiseError(err::invalidArgument, loc::mpsGoalModel, "goal models have no MPS form");
}

float boundAsWritten(float bound) {
    return std::isinf(bound) ? std::copysign(kNoBound, bound) : bound;
}

}  // namespace oredit
