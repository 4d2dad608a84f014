/*
 * Checks a solution's JSON in two steps: expectSolutionShape() holds it to tables of keys and
 * types without knowing the model, and expectConsistentWith() holds it to the model in a
 * HostRecord. The second reads members without asking whether they are there, so the shape should
 * be checked first. It rebuilds rows and bounds from the store and works out activities and
 * objectives again from the reported values, to compare them with the reported results. Variables,
 * rows and goals count from 1 in the record and from 0 in the JSON lists. A failed ASSERT ends
 * just the helper it stands in.
 */
#include "solutionshape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/objective.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "solve/problem.h"

namespace oredit::test {

namespace {

using Type = JsonValue::Type;

// What a key may hold: a set of types, and for strings the texts allowed (none: any).
struct Allowed {
    // The texts restrict strings alone, so a set with both String and Null accepts a null beside
    // the listed words, as for the basis.
    std::set<Type> types;
    std::set<std::string> texts;
};
const Allowed kNumberOrNull{{Type::Number, Type::Null}, {}};
const Allowed kNameOrNull{{Type::String, Type::Null}, {}};
const Allowed kName{{Type::String}, {}};
const Allowed kNumber{{Type::Number}, {}};
const Allowed kBoolean{{Type::Boolean}, {}};
const Allowed kSense{{Type::String}, {"MIN", "MAX"}};
const Allowed kBasis{{Type::String, Type::Null}, {"B", "NL", "NU", "NF", "NS", "SB"}};

using Shape = std::vector<std::pair<const char*, Allowed>>;

// The path in `where`, such as constraints[1].basis, is built by the callers, so a failure names
// the exact place in the document.
void expectValue(const JsonValue& v, const Allowed& a, const std::string& where) {
    EXPECT_TRUE(a.types.count(v.type) == 1) << where << " is a " << typeName(v.type);
    if (v.type == Type::String && !a.texts.empty()) {
        EXPECT_TRUE(a.texts.count(v.text) == 1) << where << " is \"" << v.text << "\"";
    }
}

// Exactly the keys of `shape`, in any order, each as allowed; the keys that hold lists
// and objects are checked by the caller.
void expectMembers(const JsonValue& o, const Shape& shape, const std::string& where) {
    ASSERT_EQ(o.type, Type::Object) << where;
    std::set<std::string> known;
    for (const auto& [key, allowed] : shape) {
        known.insert(key);
        if (!o.has(key)) {
            // A missing key is noted and the loop goes on, so one run reports each gap and not
            // just the first.
            ADD_FAILURE() << where << " has no key \"" << key << "\"";
            continue;
        }
        if (!allowed.types.empty()) expectValue(o[key], allowed, where + "." + key);
    }
    // The opposite direction: a key the writer adds has to be added to the shape here too, or this
    // fails.
    for (const auto& m : o.members)
        EXPECT_TRUE(known.count(m.first) == 1)
            << where << " has an unknown key \"" << m.first << "\"";
}

void expectList(const JsonValue& doc, const char* key, const Shape& shape) {
    // expectMembers() has already reported a missing key; looking it up again would add nothing.
    if (!doc.has(key)) return;
    const JsonValue& list = doc[key];
    ASSERT_EQ(list.type, Type::Array) << key;
    for (std::size_t k = 0; k < list.items.size(); ++k)
        expectMembers(list.items[k], shape, std::string(key) + "[" + std::to_string(k) + "]");
}

// The tables copy the constants above while the program starts, in the order of the file, so those
// constants must stay defined before them. Lists and objects are given by type alone here, and
// expectSolutionShape() then goes into their entries.
const Shape kTop = {
    {"problem", kName},
    {"status",
     {{Type::String},
      {"Optimal", "Infeasible", "Unbounded", "Stopped", "Not convex", "Not solved", "No model",
       "Solver failed"}}},
    {"solutionFound", kBoolean},
    {"detail", kNameOrNull},
    {"objective", kNumberOrNull},
    {"sense", {{Type::String, Type::Null}, {"MIN", "MAX"}}},
    {"goals", {{Type::Array}, {}}},
    {"variables", {{Type::Array}, {}}},
    {"constraints", {{Type::Array}, {}}},
    {"iterations", kNumberOrNull},
    {"nodes", kNumberOrNull},
    {"seconds", kNumber},
    {"relaxation", kNumberOrNull},
    {"bound", kNumberOrNull},
    {"gap", kNumberOrNull},
    {"degenerate", kBoolean},
    {"conflict", {{Type::Object, Type::Null}, {}}},
    {"ray", {{Type::Array, Type::Null}, {}}},
};
const Shape kGoal = {{"goal", kNumber}, {"sense", kSense}, {"value", kNumberOrNull}};
const Shape kVariable = {
    {"name", kName},
    {"value", kNumberOrNull},
    {"reducedCost", kNumberOrNull},
    {"basis", kBasis},
    {"costLower", kNumberOrNull},
    {"costUpper", kNumberOrNull},
    {"costLowerVariable", kNameOrNull},
    {"costUpperVariable", kNameOrNull},
};
// The right-hand side must be a number where activity, slack and dual may be null: it is the
// model's data and is there without a solution.
const Shape kConstraint = {
    {"name", kName},
    {"activity", kNumberOrNull},
    {"relation", {{Type::String}, {"<=", ">=", "="}}},
    {"rhs", kNumber},
    {"slack", kNumberOrNull},
    {"dual", kNumberOrNull},
    {"basis", kBasis},
    {"rhsLower", kNumberOrNull},
    {"rhsUpper", kNumberOrNull},
    {"rhsLowerVariable", kNameOrNull},
    {"rhsUpperVariable", kNameOrNull},
};
const Shape kConflict = {
    {"constraints", {{Type::Array}, {}}},
    {"bounds", {{Type::Array}, {}}},
    {"irreducible", kBoolean},
};
const Shape kConflictBound = {{"name", kName}, {"bound", {{Type::String}, {"lower", "upper"}}}};
const Shape kRayEntry = {{"name", kName}, {"value", kNumber}};

// The tolerance is absolute for values up to 1 and relative above: at 1e-9, two numbers around 36
// may differ by about 3.6e-8. A NaN on either side is never near.
bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The model as the solver is handed it: rows of (column, coefficient), 0-based columns.
struct Model {
    int n = 0, m = 0;
    std::vector<std::vector<std::pair<int, double>>> rows;
    std::vector<double> lower, upper;
    std::vector<bool> integer;
};

Model modelOf(const HostRecord& rec) {
    const ModelStore& st = rec.store;
    Model md;
    md.n = rec.numVars;
    md.m = rec.numCons;
    md.rows.resize(static_cast<std::size_t>(md.m));
    // The nodes of a row form a chain that ends at 0, and both rows and columns count from 1 in
    // the store, hence the two subtractions. asWritten() is applied here as it is to costs and
    // right-hand sides elsewhere, so the sums use the same reading of stored numbers.
    for (int i = 1; i <= md.m; ++i)
        for (int k = st.rowHead(i); k != 0; k = st.nodeNext(k))
            md.rows[static_cast<std::size_t>(i) - 1].emplace_back(st.nodeCol(k) - 1,
                                                                  asWritten(st.nodeValue(k)));
    for (int j = 1; j <= md.n; ++j) {
        // A variant without variable kinds counts as continuous throughout, and its kinds are not
        // read.
        const bool kinds = rec.variant().hasVarKinds;
        const VarKind kind = kinds ? varKindOf(st, j) : VarKind::Continuous;
        md.integer.push_back(kind != VarKind::Continuous);
        md.lower.push_back(solve::lowerBound(st.varLower(j)));
        md.upper.push_back(solve::upperBound(st.varUpper(j)));
        if (kind == VarKind::Binary) {  // 0 and 1 whatever bounds are stored
            md.lower.back() = 0;
            md.upper.back() = 1;
        }
    }
    return md;
}

// The vector may be a point or a direction: expectRowsHold() passes the solution, expectRay() the
// ray. It needs an entry for each column.
double rowTimes(const Model& md, int i, const std::vector<double>& x) {
    double sum = 0;
    for (const auto& [j, a] : md.rows[static_cast<std::size_t>(i)])
        sum += a * x[static_cast<std::size_t>(j)];
    return sum;
}

double objectiveAt(const HostRecord& rec, int g, const std::vector<double>& x) {
    double f = 0;
    for (int j = 1; j <= rec.numVars; ++j)
        f += asWritten(objectiveCoef(rec, g, j)) * x[static_cast<std::size_t>(j) - 1];
    // The sum runs over ordered pairs, so a product of two different variables gets the
    // coefficient at (i, j) and the one at (j, i), and there is no factor of one half. With a
    // single coefficient of 1 and x = 2 it adds 4. Order 0 leaves the linear part alone.
    const int q = quadraticOrder(rec);
    for (int i = 1; i <= q; ++i)
        for (int j = 1; j <= q; ++j)
            f += asWritten(rec.store.quadCoef(i, j)) * x[static_cast<std::size_t>(i) - 1] *
                 x[static_cast<std::size_t>(j) - 1];
    return f;
}

void expectRowsHold(const JsonValue& doc, const HostRecord& rec, const Model& md,
                    const std::vector<double>& x) {
    // Prices are present for the rows together or not at all, so the first row's dual decides. An
    // integer optimum without ranges has none.
    const bool prices = doc["constraints"].items.empty() || !doc["constraints"][0]["dual"].isNull();
    for (int i = 0; i < md.m; ++i) {
        const JsonValue& c = doc["constraints"][static_cast<std::size_t>(i)];
        SCOPED_TRACE("constraint " + c["name"].text);
        const double act = rowTimes(md, i, x);
        const double rhs = c["rhs"].number;
        EXPECT_TRUE(near(c["activity"].number, act, 1e-9)) << c["activity"].number << " " << act;
        // The allowance grows with the right-hand side: 1e-7 up to a magnitude of 1, and 5e-6 at
        // 50. An equality passes through both of the tests below, which together hold it from both
        // sides.
        const double feasible = 1e-7 * std::max(1.0, std::fabs(rhs));
        const Relation r = relationOf(rec.store, i + 1);
        if (r != Relation::Greater) {
            EXPECT_LE(act, rhs + feasible);
        }
        if (r != Relation::Less) {
            EXPECT_GE(act, rhs - feasible);
        }
        EXPECT_TRUE(near(c["slack"].number, r == Relation::Greater ? act - rhs : rhs - act, 1e-9));
        // A price on a row that is not tight would pay for room the optimum does not use.
        if (prices && std::fabs(c["dual"].number) > 1e-7) {
            // This is wider than the feasibility allowance, 1e-6 against 1e-7, so a row that
            // passed as feasible at its limit is not called slack here.
            EXPECT_LE(std::fabs(act - rhs), 1e-6 * std::max(1.0, std::fabs(rhs)))
                << "dual " << c["dual"].number;
        }
    }
}

void expectSolutionHolds(const JsonValue& doc, const HostRecord& rec, const Model& md) {
    // The values are taken in document order and used by column number. That works because
    // expectConsistentWith() has compared the count and returns early if it differs.
    std::vector<double> x;
    for (const JsonValue& v : doc["variables"].items)
        x.push_back(v["value"].number);
    for (int j = 0; j < md.n; ++j) {
        const JsonValue& v = doc["variables"][static_cast<std::size_t>(j)];
        SCOPED_TRACE("variable " + v["name"].text);
        const auto at = static_cast<std::size_t>(j);
        // An infinite bound needs no case of its own: minus infinity less an infinite allowance is
        // still minus infinity, and the comparison holds.
        EXPECT_GE(x[at], md.lower[at] - 1e-7 * std::max(1.0, std::fabs(md.lower[at])));
        EXPECT_LE(x[at], md.upper[at] + 1e-7 * std::max(1.0, std::fabs(md.upper[at])));
        if (md.integer[at]) {
            // No tolerance here: a solver's 2.9999999997 has to be rounded to 3 before it is
            // written.
            EXPECT_EQ(x[at], std::round(x[at]));
        }
        // A reduced cost away from 0 holds a variable at one of its bounds (goal models: at
        // the bounds of the stage, which may be other than the model's).
        if (!rec.variant().hasGoals() && !v["reducedCost"].isNull() &&
            std::fabs(v["reducedCost"].number) > 1e-7) {
            EXPECT_TRUE(near(x[at], md.lower[at], 1e-6) || near(x[at], md.upper[at], 1e-6))
                << x[at] << " has reduced cost " << v["reducedCost"].number;
        }
    }
    expectRowsHold(doc, rec, md, x);
    if (rec.variant().hasGoals()) {
        for (const JsonValue& g : doc["goals"].items) {
            // A goal that was not reached has no value to compare, as when the run was unbounded
            // at that stage.
            if (g["value"].isNull()) continue;
            EXPECT_TRUE(near(g["value"].number,
                             objectiveAt(rec, static_cast<int>(g["goal"].number), x), 1e-9));
        }
    } else {
        EXPECT_TRUE(near(doc["objective"].number, objectiveAt(rec, 1, x), 1e-9))
            << doc["objective"].number;
    }
}

// A direction of the rows and bounds (at most 10 entries were given: then all of them)
// along which the objective improves in its sense.
void expectRay(const JsonValue& doc, const HostRecord& rec, const Model& md) {
    std::map<std::string, int> column;
    for (int j = 0; j < md.n; ++j)
        column[doc["variables"][static_cast<std::size_t>(j)]["name"].text] = j;
    // Columns the ray does not name stay at 0, which is right as long as the list is complete.
    std::vector<double> d(static_cast<std::size_t>(md.n), 0.0);
    const auto& entries = doc["ray"].items;
    for (const JsonValue& e : entries) {
        // The check has to come before the lookup below, because operator[] on the map would add
        // an unknown name as column 0.
        ASSERT_TRUE(column.count(e["name"].text) == 1) << e["name"].text;
        d[static_cast<std::size_t>(column[e["name"].text])] = e["value"].number;
    }
    EXPECT_FALSE(entries.empty());
    // Ten entries may be a list that was cut, and a direction with parts missing can break rows
    // that the full one keeps. A goal model stops here too: its direction belongs to a stage, not
    // to the single objective used below.
    if (entries.size() >= 10 || rec.variant().hasGoals()) return;
    for (int i = 0; i < md.m; ++i) {
        // A direction can be followed without end, so the right-hand sides play no part: a <= row
        // must not grow along it, a >= row must not shrink, and an equality must stay where it is.
        const double move = rowTimes(md, i, d);
        const Relation r = relationOf(rec.store, i + 1);
        if (r != Relation::Greater) {
            EXPECT_LE(move, 1e-7) << "row " << i + 1;
        }
        if (r != Relation::Less) {
            EXPECT_GE(move, -1e-7) << "row " << i + 1;
        }
    }
    for (int j = 0; j < md.n; ++j) {
        const auto at = static_cast<std::size_t>(j);
        // A finite lower bound forbids moving down and a finite upper one moving up; with both,
        // the entry has to be 0 within the allowance.
        if (std::isfinite(md.lower[at])) {
            EXPECT_GE(d[at], -1e-7);
        }
        if (std::isfinite(md.upper[at])) {
            EXPECT_LE(d[at], 1e-7);
        }
    }
    const double gain = objectiveAt(rec, 1, d) - objectiveAt(rec, 1, std::vector<double>(d.size()));
    // A sense of 1 means maximise. With costs 3 and 5, the ray X2 1, X1 0.5 gains 1.5 + 5 = 6.5,
    // which is right for MAX and wrong for MIN.
    EXPECT_GT(rec.objSense == 1 ? gain : -gain, 0);
}

void expectRangesHold(const JsonValue& doc, const HostRecord& rec) {
    const double slack = 1e-9;
    // The current value must lie inside its own range, since a range tells how far it can move
    // while the result stays valid: a cost of 3 fits 0 to 7.5. A null limit is open and is not
    // tested, so a document without ranges passes.
    auto within = [&](const JsonValue& o, const char* low, const char* high, double value) {
        if (!o[low].isNull()) {
            EXPECT_LE(o[low].number, value + slack * std::max(1.0, std::fabs(value)));
        }
        if (!o[high].isNull()) {
            EXPECT_GE(o[high].number, value - slack * std::max(1.0, std::fabs(value)));
        }
    };
    // A goal model's costs are those of a stage, not one objective row.
    if (!rec.variant().hasGoals())
        for (int j = 1; j <= rec.numVars; ++j)
            within(doc["variables"][static_cast<std::size_t>(j) - 1], "costLower", "costUpper",
                   asWritten(objectiveCoef(rec, 1, j)));
    for (const JsonValue& c : doc["constraints"].items)
        within(c, "rhsLower", "rhsUpper", c["rhs"].number);
}

void expectConflictNamesTheModel(const JsonValue& doc) {
    const JsonValue& c = doc["conflict"];
    if (c.isNull()) return;
    std::set<std::string> rows, columns;
    for (const JsonValue& r : doc["constraints"].items)
        rows.insert(r["name"].text);
    for (const JsonValue& v : doc["variables"].items)
        columns.insert(v["name"].text);
    for (const JsonValue& r : c["constraints"].items)
        EXPECT_TRUE(rows.count(r.text) == 1) << r.text;
    for (const JsonValue& b : c["bounds"].items)
        EXPECT_TRUE(columns.count(b["name"].text) == 1) << b["name"].text;
    // A conflict that names nothing would explain nothing. A model that is infeasible through its
    // integer conditions alone is expected to have null here and has returned above.
    EXPECT_FALSE(c["constraints"].items.empty() && c["bounds"].items.empty());
}

}  // namespace

void expectSolutionShape(const JsonValue& doc) {
    expectMembers(doc, kTop, "solution");
    // When the document is no object, there are no keys to look up and the rest would only repeat
    // the failure. Missing keys are not fatal, which is why the lookups below still ask whether a
    // key is there.
    if (::testing::Test::HasFatalFailure()) return;
    expectList(doc, "goals", kGoal);
    expectList(doc, "variables", kVariable);
    expectList(doc, "constraints", kConstraint);
    if (doc.has("conflict") && !doc["conflict"].isNull()) {
        const JsonValue& c = doc["conflict"];
        expectMembers(c, kConflict, "conflict");
        if (c.has("constraints"))
            for (const JsonValue& name : c["constraints"].items)
                expectValue(name, kName, "conflict.constraints[]");
        if (c.has("bounds"))
            for (const JsonValue& b : c["bounds"].items)
                expectMembers(b, kConflictBound, "conflict.bounds[]");
    }
    // The ray may be null, which expectList() would reject as not being an array.
    if (doc.has("ray") && !doc["ray"].isNull()) expectList(doc, "ray", kRayEntry);
}

void expectConsistentWith(const JsonValue& doc, const HostRecord& rec) {
    EXPECT_EQ(doc["problem"].text, rec.problemName);
    const Model md = modelOf(rec);
    // The counts are asserted because the loops from here on take list entries by the model's
    // numbers and would run past a shorter list.
    ASSERT_EQ(doc["variables"].items.size(), static_cast<std::size_t>(md.n));
    ASSERT_EQ(doc["constraints"].items.size(), static_cast<std::size_t>(md.m));
    for (int j = 1; j <= md.n; ++j)
        EXPECT_EQ(doc["variables"][static_cast<std::size_t>(j) - 1]["name"].text,
                  rec.store.varName(j));
    for (int i = 1; i <= md.m; ++i) {
        const JsonValue& c = doc["constraints"][static_cast<std::size_t>(i) - 1];
        EXPECT_EQ(c["name"].text, solve::constraintName(rec, i));
        const Relation r = relationOf(rec.store, i);
        EXPECT_EQ(c["relation"].text, r == Relation::Less      ? "<="
                                      : r == Relation::Greater ? ">="
                                                               : "=");
        // Exact equality is meant: the JSON carries full precision, so the right-hand side must
        // read back as the very number asWritten() gives.
        EXPECT_EQ(c["rhs"].number, asWritten(rec.store.conRhs(i))) << c["name"].text;
    }
    if (rec.variant().hasGoals()) {
        EXPECT_TRUE(doc["sense"].isNull());
        EXPECT_TRUE(doc["objective"].isNull());
        ASSERT_EQ(doc["goals"].items.size(), static_cast<std::size_t>(rec.numGoals));
        for (int g = 1; g <= rec.numGoals; ++g)
            EXPECT_EQ(doc["goals"][static_cast<std::size_t>(g) - 1]["sense"].text,
                      rec.store.goalSense(g) == 1 ? "MAX" : "MIN");
    } else {
        EXPECT_EQ(doc["sense"].text, rec.objSense == 1 ? "MAX" : "MIN");
        EXPECT_TRUE(doc["goals"].items.empty());
    }
    // Without a solution the values are null and there is nothing to work out. The ray is asked
    // for separately, because a goal model that is unbounded at a later goal has both a point and
    // a ray.
    if (doc["solutionFound"].boolean) expectSolutionHolds(doc, rec, md);
    if (!doc["ray"].isNull()) expectRay(doc, rec, md);
    expectRangesHold(doc, rec);
    expectConflictNamesTheModel(doc);
}

}  // namespace oredit::test
