#include "solve/solutionjson.h"

#include <functional>
#include <optional>
#include <string_view>

#include "host/jsontext.h"

namespace oredit::solve {

namespace {

// The members of one object, written in order with `separator` between them.
class Members {
  public:
    Members(std::string& out, const char* separator) : out_(out), separator_(separator) {}

    // The key and its colon; the value is appended to the returned text.
    std::string& key(const char* name) {
        if (!first_) out_ += separator_;
        first_ = false;
        appendJsonString(out_, name);
        out_ += ": ";
        return out_;
    }
    void null(const char* name) { key(name) += "null"; }
    void number(const char* name, double v) { appendJsonNumber(key(name), v); }
    void number(const char* name, std::optional<double> v) {
        if (v)
            number(name, *v);
        else
            null(name);
    }
    void integer(const char* name, long v) { key(name) += std::to_string(v); }
    void boolean(const char* name, bool v) { key(name) += v ? "true" : "false"; }
    void text(const char* name, std::string_view v) { appendJsonString(key(name), v); }
    void text(const char* name, const char* v) {
        if (v)
            text(name, std::string_view(v));
        else
            null(name);
    }
    void optionalText(const char* name, const std::optional<std::string>& v) {
        text(name, v ? v->c_str() : nullptr);
    }
    // A list of `count` items, each written by `item` as the members of its own object on
    // a line of its own; [] when empty.
    void list(const char* name, std::size_t count,
              const std::function<void(Members&, std::size_t)>& item) {
        std::string& out = key(name);
        out += '[';
        for (std::size_t k = 0; k < count; ++k) {
            out += k == 0 ? "\n    {" : ",\n    {";
            Members m(out, ", ");
            item(m, k);
            out += '}';
        }
        out += count == 0 ? "]" : "\n  ]";
    }

  private:
    std::string& out_;
    const char* separator_;
    bool first_ = true;
};

// "at goal 2", the failure's reason, or both; nullopt when there is neither.
std::optional<std::string> detailText(const Solution& s) {
    std::string t;
    if (s.stoppedAtGoal > 0) t = "at goal " + std::to_string(s.stoppedAtGoal);
    if (!s.detail.empty()) t += (t.empty() ? "" : ": ") + s.detail;
    if (t.empty()) return std::nullopt;
    return t;
}

bool ranged(const Solution& s) {
    return s.rangeScope == RangeScope::Linear || s.rangeScope == RangeScope::IntegerFixed ||
           s.rangeScope == RangeScope::GoalStage;
}

// Reduced costs and dual prices: those of the solution, where it has them. An integer
// model has none of its own; with the ranges of its fixed linear model it has that model's.
bool hasPrices(const Solution& s) {
    return s.hasSolution && (!s.integerModel || s.rangeScope == RangeScope::IntegerFixed);
}

// The four keys of a range: its limits and what enters or leaves the basis at each.
struct RangeKeys {
    const char* lower;
    const char* upper;
    const char* lowerVariable;
    const char* upperVariable;
};
constexpr RangeKeys kCostKeys{"costLower", "costUpper", "costLowerVariable", "costUpperVariable"};
constexpr RangeKeys kRhsKeys{"rhsLower", "rhsUpper", "rhsLowerVariable", "rhsUpperVariable"};

void rangeMembers(Members& m, const Solution& s, const RangeKeys& keys, const RangeLimit& low,
                  const RangeLimit& high) {
    const bool r = s.hasSolution && ranged(s);
    m.number(keys.lower, r ? low.value : std::nullopt);
    m.number(keys.upper, r ? high.value : std::nullopt);
    m.optionalText(keys.lowerVariable, r ? low.variable : std::nullopt);
    m.optionalText(keys.upperVariable, r ? high.variable : std::nullopt);
}

std::optional<double> valueIf(bool given, double v) {
    return given ? std::optional(v) : std::nullopt;
}

void variableMembers(Members& m, const Solution& s, const VariableValue& v) {
    m.text("name", v.name);
    m.number("value", valueIf(s.hasSolution, v.value));
    m.number("reducedCost", valueIf(hasPrices(s), v.reducedCost));
    m.text("basis", s.hasSolution ? basisText(v.basis) : nullptr);
    rangeMembers(m, s, kCostKeys, v.costLower, v.costUpper);
}

void constraintMembers(Members& m, const Solution& s, const ConstraintValue& c) {
    m.text("name", c.name);
    m.number("activity", valueIf(s.hasSolution, c.activity));
    m.text("relation", relationText(c.relation));
    m.number("rhs", c.rhs);
    m.number("slack", valueIf(s.hasSolution, c.slack));
    m.number("dual", valueIf(hasPrices(s), c.dual));
    m.text("basis", s.hasSolution ? basisText(c.basis) : nullptr);
    rangeMembers(m, s, kRhsKeys, c.rhsLower, c.rhsUpper);
}

// Variable j (1-based) by the name the list gives it.
std::string variableName(const Solution& s, int j) {
    if (j >= 1 && j <= static_cast<int>(s.variables.size()))
        return s.variables[static_cast<std::size_t>(j) - 1].name;
    return "X" + std::to_string(j);
}

// An integer model whose relaxation is feasible has no set among the constraints: null.
void conflictMember(std::string& out, Members& top, const Solution& s) {
    if (!s.conflict || s.conflict->integerConditions) {
        top.null("conflict");
        return;
    }
    const Conflict& c = *s.conflict;
    top.key("conflict") += "{\"constraints\": [";
    for (std::size_t k = 0; k < c.constraints.size(); ++k) {
        if (k > 0) out += ", ";
        appendJsonString(out, constraintName(s, c.constraints[k]));
    }
    out += "],\n    \"bounds\": [";
    for (std::size_t k = 0; k < c.bounds.size(); ++k) {
        out += k > 0 ? ", {" : "{";
        Members b(out, ", ");
        b.text("name", variableName(s, c.bounds[k].variable));
        b.text("bound", c.bounds[k].upper ? "upper" : "lower");
        out += '}';
    }
    out += "],\n    \"irreducible\": ";
    out += c.irreducible ? "true}" : "false}";
}

// What the run took, and for integer models the relaxation, the bound and the gap.
void runMembers(Members& top, const Solution& s) {
    const bool integer = s.integerModel;
    const bool found = integer && s.hasSolution;
    if (s.outcome != Outcome::NoModel)
        top.integer("iterations", s.iterations);
    else
        top.null("iterations");
    if (integer)
        top.integer("nodes", s.nodes);
    else
        top.null("nodes");
    top.number("seconds", s.seconds);
    top.number("relaxation", integer ? s.relaxation : std::nullopt);
    top.number("bound", valueIf(found, s.bestBound));
    top.number("gap", valueIf(found, s.gap));
}

}  // namespace

std::string solutionJson(const Solution& s) {
    std::string out = "{\n  ";
    Members top(out, ",\n  ");
    const bool model = s.outcome != Outcome::NoModel;
    const bool goals = s.goalModel();
    top.text("problem", s.problemName);
    top.text("status", outcomeText(s.outcome));
    // As the exit status: an optimum, or the best point of a stopped run. A goal model
    // unbounded at a later goal holds the point of the goals before it, which is none.
    top.boolean("solutionFound",
                s.hasSolution && (s.outcome == Outcome::Optimal || s.outcome == Outcome::Stopped));
    top.optionalText("detail", detailText(s));
    top.number("objective", s.hasSolution && !goals ? std::optional(s.objective) : std::nullopt);
    top.text("sense", !model || goals ? nullptr : s.maximise ? "MAX" : "MIN");
    top.list("goals", s.goals.size(), [&s](Members& m, std::size_t k) {
        const GoalValue& g = s.goals[k];
        m.integer("goal", g.goal);
        m.text("sense", g.maximise ? "MAX" : "MIN");
        m.number("value", valueIf(g.solved, g.value));
    });
    top.list("variables", s.variables.size(),
             [&s](Members& m, std::size_t k) { variableMembers(m, s, s.variables[k]); });
    top.list("constraints", s.constraints.size(),
             [&s](Members& m, std::size_t k) { constraintMembers(m, s, s.constraints[k]); });
    runMembers(top, s);
    top.boolean("degenerate", s.degenerate);
    conflictMember(out, top, s);
    if (s.ray) {
        top.list("ray", s.ray->size(), [&s](Members& m, std::size_t k) {
            m.text("name", (*s.ray)[k].name);
            m.number("value", (*s.ray)[k].value);
        });
    } else {
        top.null("ray");
    }
    out += "\n}\n";
    return out;
}

}  // namespace oredit::solve
