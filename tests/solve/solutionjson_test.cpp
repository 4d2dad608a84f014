// The solution's JSON from solutions filled by hand (every field the solvers, the ranging
// and the integer runs may fill), read back with an independent reader.
#include "solve/solutionjson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "solutionshape.h"
#include "tests/support/jsonread.h"

namespace oredit::solve {
namespace {

using test::JsonValue;
using test::parseJson;

// The members are filled by position, so this has to follow the order in which VariableValue
// declares them. The cost is 0 and both cost limits are empty; a test that needs ranges sets them
// afterwards, as rangedMix() does.
VariableValue variable(const char* name, double value, double reducedCost, BasisStatus basis) {
    return {name, value, reducedCost, false, basis, 0, {}, {}};
}

ConstraintValue constraint(int number, const char* name, double activity, Relation r, double rhs,
                           double dual, BasisStatus basis) {
    // Slack is the room left, so its sign turns with the relation: activity minus right-hand side
    // for >=, the reverse for <= and =. CAP at 2 under 4 gets 2.
    const double slack = r == Relation::Greater ? activity - rhs : rhs - activity;
    return {number, name, activity, r, rhs, slack, dual, basis, {}, {}};
}

// No solution is claimed here: hasSolution keeps its default, and the builders that do have values
// set it themselves.
Solution solution(Outcome o, const char* problem, bool maximise = true) {
    Solution s;
    s.outcome = o;
    s.problemName = problem;
    s.maximise = maximise;
    return s;
}

// The model's two variables and three constraints listed as a run without a solution
// leaves them: names, relations and right-hand sides.
void listWithoutValues(Solution& s) {
    s.variables = {variable("X1", 0, 0, BasisStatus::None),
                   variable("X2", 0, 0, BasisStatus::None)};
    // The zeros are stored values and not gaps: LOW even gets a slack of 0 - 5 = -5. The tests
    // expect null for them, so the writer has to go by the missing solution and not by what the
    // members hold.
    s.constraints = {constraint(1, "R1", 0, Relation::Less, 1, 0, BasisStatus::None),
                     constraint(2, "LOW", 0, Relation::Greater, 5, 0, BasisStatus::None),
                     constraint(3, "R3", 0, Relation::Less, 9, 0, BasisStatus::None)};
}

// max 3 X1 + 5 X2 over CAP: X1 <= 4, R2: 2 X2 <= 12, MIX: 3 X1 + 2 X2 <= 18, at (2, 6).
Solution productMix() {
    // The numbers agree with each other: 3 * 2 + 5 * 6 = 36, the rows come to 2, 2 * 6 = 12 and 3
    // * 2 + 2 * 6 = 18, and the prices give the same objective, 1.5 * 12 + 1 * 18 = 36.
    Solution s = solution(Outcome::Optimal, "MIX");
    s.hasSolution = true;
    s.objective = 36;
    s.iterations = 3;
    s.seconds = 0.0125;
    s.variables = {variable("X1", 2, 0, BasisStatus::Basic),
                   variable("X2", 6, 0, BasisStatus::Basic)};
    s.constraints = {constraint(1, "CAP", 2, Relation::Less, 4, 0, BasisStatus::Basic),
                     constraint(2, "R2", 12, Relation::Less, 12, 1.5, BasisStatus::AtUpper),
                     constraint(3, "MIX", 18, Relation::Less, 18, 1, BasisStatus::AtUpper)};
    return s;
}

// These limits cover the combinations the writer must keep apart: a value with a variable's name,
// a value without one, and neither. At a cost of 7.5 for X1 the objective 7.5 X1 + 5 X2 runs
// parallel to the row 3 X1 + 2 X2, which is why (2, 6) stays optimal just up to there.
Solution rangedMix() {
    Solution s = productMix();
    s.rangeScope = RangeScope::Linear;
    s.variables[0].cost = 3;
    s.variables[0].costLower = {0, "R2"};
    s.variables[0].costUpper = {7.5, std::string("CAP")};
    s.variables[1].cost = 5;
    s.variables[1].costLower = {2, std::nullopt};
    s.variables[1].costUpper = {std::nullopt, std::nullopt};  // no limit
    s.constraints[0].rhsLower = {2, std::nullopt};
    s.constraints[1].rhsLower = {6, "X1"};
    s.constraints[1].rhsUpper = {18, "CAP"};
    s.constraints[2].rhsUpper = {24, std::string("X1")};
    return s;
}

// The prices of productMix() stay in the solution whatever the scope is. The scope alone decides
// between the two integer cases below: with None the dual of 1.5 is written as null, with
// IntegerFixed as 1.5.
Solution integerRun(RangeScope scope) {
    Solution s = productMix();
    s.integerModel = true;
    s.relaxation = 36.5;
    s.bestBound = 36.25;
    // The gap is a free number and not the one that follows from the others: 0.25 / 36 would be
    // about 0.00694. A writer that worked it out again instead of passing it on would be noticed.
    s.gap = 0.00625;
    s.nodes = 17;
    s.rangeScope = scope;
    return s;
}

// An unbounded outcome that still has a solution: goal 1 was reached at 10, goal 2 has no value,
// and the point found is kept beside the ray. No detail is set, so the text "at goal 2" has to
// come from stoppedAtGoal.
Solution goalsStoppedAtTwo() {
    Solution s = solution(Outcome::Unbounded, "GOALS", false);
    s.objectiveKind = ObjectiveKind::Goals;
    s.stoppedAtGoal = 2;
    s.goals = {{1, true, 10, true}, {2, false, 0, false}};
    s.hasSolution = true;
    s.variables = {variable("X1", 4, 0, BasisStatus::Free)};
    s.constraints = {constraint(1, "R1", 4, Relation::Equal, 4, -2, BasisStatus::Fixed)};
    s.ray = std::vector<RayEntry>{{"X1", -1}};
    return s;
}

Solution infeasible(bool integerConditions) {
    Solution s = solution(Outcome::Infeasible, "NONE");
    listWithoutValues(s);
    // The constraint numbers count from 1, so 2 and 3 must come out as the names LOW and R3. With
    // integerConditions set the same entries are still filled in, yet the conflict is expected to
    // be null.
    s.conflict = Conflict{.constraints = {2, 3},
                          .bounds = {{1, false, 0}, {2, true, 4}},
                          .irreducible = false,
                          .integerConditions = integerConditions};
    s.integerModel = integerConditions;
    return s;
}

Solution unbounded() {
    Solution s = solution(Outcome::Unbounded, "UP");
    listWithoutValues(s);
    // X2 stands before X1 on purpose: the test reads the entries by position, so the writer has to
    // keep the ray's order and not sort by column.
    s.ray = std::vector<RayEntry>{{"X2", 1}, {"X1", 0.5}};
    return s;
}

Solution failed(Outcome o, const char* detail) {
    Solution s = solution(o, "F", false);
    s.detail = detail;
    return s;
}

struct Case {
    const char* what;
    Solution solution;
    std::function<void(const JsonValue&)> check;
};

// A null is asked for, which is not the same as a key left out. The shape check that checkCases()
// runs first reports missing keys.
void expectNulls(const JsonValue& o, const std::vector<const char*>& keys) {
    for (const char* k : keys)
        EXPECT_TRUE(o[k].isNull()) << k;
}

// Each case's text read back: one object, ended by a newline, of every key.
void checkCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = solutionJson(c.solution);
        ASSERT_EQ(text.back(), '\n');
        JsonValue doc;
        // A parse error becomes a test failure that prints the whole text, which shows where the
        // writer went wrong. FAIL and ASSERT leave this helper at once, so the cases after a
        // broken one are not run.
        try {
            doc = parseJson(text);
        } catch (const test::JsonError& e) {
            FAIL() << e.what() << "\n" << text;
        }
        // The shape comes before the values, so a missing or misspelt key is reported by its name
        // before the case's own check trips over it. A failure there does not stop the check that
        // follows.
        test::expectSolutionShape(doc);
        c.check(doc);
    }
}

TEST(SolutionJson, SolutionsHaveEveryKeyAndTheirValues) {
    checkCases({
        {"linear optimum without ranges", productMix(),
         [](const JsonValue& d) {
             EXPECT_EQ(d["problem"].text, "MIX");
             EXPECT_EQ(d["status"].text, "Optimal");
             EXPECT_TRUE(d["solutionFound"].boolean);
             EXPECT_EQ(d["objective"].number, 36);
             EXPECT_EQ(d["sense"].text, "MAX");
             EXPECT_EQ(d["seconds"].number, 0.0125);
             EXPECT_EQ(d["iterations"].number, 3);
             // A linear model has no tree of nodes and so no relaxation, bound or gap. The keys
             // stay, so that a program reading the output finds the same set whatever the model
             // is.
             expectNulls(d, {"detail", "nodes", "relaxation", "bound", "gap", "conflict", "ray"});
             EXPECT_FALSE(d["degenerate"].boolean);
             const JsonValue& r2 = d["constraints"][1];
             EXPECT_EQ(r2["name"].text, "R2");
             EXPECT_EQ(r2["relation"].text, "<=");
             EXPECT_EQ(r2["dual"].number, 1.5);
             EXPECT_EQ(r2["slack"].number, 0);
             EXPECT_EQ(r2["basis"].text, "NU");
             expectNulls(r2, {"rhsLower", "rhsUpper", "rhsLowerVariable", "rhsUpperVariable"});
             expectNulls(d["variables"][0],
                         {"costLower", "costUpper", "costLowerVariable", "costUpperVariable"});
         }},
        {"linear optimum with ranges", rangedMix(),
         [](const JsonValue& d) {
             const JsonValue& x1 = d["variables"][0];
             EXPECT_EQ(x1["costLower"].number, 0);
             EXPECT_EQ(x1["costUpper"].number, 7.5);
             EXPECT_EQ(x1["costLowerVariable"].text, "R2");
             EXPECT_EQ(x1["costUpperVariable"].text, "CAP");
             const JsonValue& x2 = d["variables"][1];
             EXPECT_EQ(x2["costLower"].number, 2);
             // The cost of X2 has no upper limit, and null is how the output says so. The lower
             // limit is 2 while its variable is null: the two keys are written independently of
             // each other.
             expectNulls(x2, {"costUpper", "costLowerVariable", "costUpperVariable"});
             EXPECT_EQ(d["constraints"][0]["rhsLower"].number, 2);
             EXPECT_TRUE(d["constraints"][0]["rhsUpper"].isNull());
             EXPECT_EQ(d["constraints"][1]["rhsLowerVariable"].text, "X1");
             EXPECT_EQ(d["constraints"][2]["rhsUpper"].number, 24);
         }},
        {"integer optimum", integerRun(RangeScope::None),
         [](const JsonValue& d) {
             EXPECT_EQ(d["nodes"].number, 17);
             EXPECT_EQ(d["relaxation"].number, 36.5);
             EXPECT_EQ(d["bound"].number, 36.25);
             EXPECT_EQ(d["gap"].number, 0.00625);
             // An integer model has no prices of its own.
             EXPECT_TRUE(d["variables"][0]["reducedCost"].isNull());
             EXPECT_TRUE(d["constraints"][1]["dual"].isNull());
         }},
        {"integer optimum ranged with its integers fixed", integerRun(RangeScope::IntegerFixed),
         [](const JsonValue& d) {
             EXPECT_EQ(d["constraints"][1]["dual"].number, 1.5);
             EXPECT_EQ(d["variables"][0]["reducedCost"].number, 0);
         }},
        {"goal model unbounded at goal 2", goalsStoppedAtTwo(),
         [](const JsonValue& d) {
             EXPECT_EQ(d["status"].text, "Unbounded");
             EXPECT_EQ(d["detail"].text, "at goal 2");
             // Each goal has a sense and a value of its own, so the model as a whole has neither.
             // The flag maximise is false in this solution and must not come out as MIN at the
             // top.
             expectNulls(d, {"objective", "sense"});
             ASSERT_EQ(d["goals"].items.size(), 2u);
             EXPECT_EQ(d["goals"][0]["goal"].number, 1);
             EXPECT_EQ(d["goals"][0]["sense"].text, "MAX");
             EXPECT_EQ(d["goals"][0]["value"].number, 10);
             EXPECT_EQ(d["goals"][1]["sense"].text, "MIN");
             EXPECT_TRUE(d["goals"][1]["value"].isNull());
             EXPECT_EQ(d["variables"][0]["basis"].text, "NF");
             EXPECT_EQ(d["constraints"][0]["basis"].text, "NS");
             EXPECT_EQ(d["constraints"][0]["relation"].text, "=");
             EXPECT_EQ(d["ray"][0]["value"].number, -1);
         }},
    });
}

TEST(SolutionJson, OutcomesWithoutASolutionHaveEveryKey) {
    checkCases({
        {"infeasible, with its conflict", infeasible(false),
         [](const JsonValue& d) {
             EXPECT_FALSE(d["solutionFound"].boolean);
             expectNulls(d, {"objective", "ray"});
             // The model's variables and constraints are listed, with no values.
             ASSERT_EQ(d["constraints"].items.size(), 3u);
             const JsonValue& low = d["constraints"][1];
             // The right-hand side and the relation belong to the model and are known without a
             // solution. The 0 and -5 stored as activity and slack are not results, and so become
             // null.
             EXPECT_EQ(low["rhs"].number, 5);
             EXPECT_EQ(low["relation"].text, ">=");
             expectNulls(low, {"activity", "slack", "dual", "basis", "rhsLower"});
             expectNulls(d["variables"][0], {"value", "reducedCost", "basis", "costLower"});
             const JsonValue& c = d["conflict"];
             ASSERT_EQ(c["constraints"].items.size(), 2u);
             EXPECT_EQ(c["constraints"][0].text, "LOW");
             EXPECT_EQ(c["constraints"][1].text, "R3");
             ASSERT_EQ(c["bounds"].items.size(), 2u);
             EXPECT_EQ(c["bounds"][0]["name"].text, "X1");
             EXPECT_EQ(c["bounds"][0]["bound"].text, "lower");
             EXPECT_EQ(c["bounds"][1]["name"].text, "X2");
             EXPECT_EQ(c["bounds"][1]["bound"].text, "upper");
             EXPECT_FALSE(c["irreducible"].boolean);
         }},
        {"integer model infeasible by its integer conditions alone", infeasible(true),
         [](const JsonValue& d) { EXPECT_TRUE(d["conflict"].isNull()); }},
        {"unbounded, with its ray", unbounded(),
         [](const JsonValue& d) {
             ASSERT_EQ(d["ray"].items.size(), 2u);
             EXPECT_EQ(d["ray"][0]["name"].text, "X2");
             EXPECT_EQ(d["ray"][0]["value"].number, 1);
             EXPECT_EQ(d["ray"][1]["name"].text, "X1");
             EXPECT_EQ(d["ray"][1]["value"].number, 0.5);
         }},
        {"no model", Solution{},
         [](const JsonValue& d) {
             // A default Solution has the outcome NoModel. Even then the text must be a whole
             // object with its lists present, here empty.
             EXPECT_EQ(d["status"].text, "No model");
             expectNulls(d, {"sense", "iterations", "objective", "detail"});
             EXPECT_TRUE(d["variables"].items.empty());
         }},
        {"not solved", failed(Outcome::NotSolved, "X1 has an upper bound of infinity"),
         [](const JsonValue& d) {
             EXPECT_EQ(d["status"].text, "Not solved");
             EXPECT_EQ(d["detail"].text, "X1 has an upper bound of infinity");
         }},
        {"solver failed", failed(Outcome::SolverFailed, "Goal 1 could not be held"),
         [](const JsonValue& d) { EXPECT_EQ(d["status"].text, "Solver failed"); }},
        {"not convex", failed(Outcome::NotConvex, ""),
         [](const JsonValue& d) {
             EXPECT_EQ(d["status"].text, "Not convex");
             // An empty detail is written as null and not as "", so a reader has a single test for
             // whether there is something to show.
             EXPECT_TRUE(d["detail"].isNull());
         }},
    });
}

TEST(SolutionJson, StatusTextsOfEveryOutcome) {
    const std::pair<Outcome, const char*> cases[] = {
        {Outcome::Optimal, "Optimal"},      {Outcome::Infeasible, "Infeasible"},
        {Outcome::Unbounded, "Unbounded"},  {Outcome::Stopped, "Stopped"},
        {Outcome::NotConvex, "Not convex"}, {Outcome::NotSolved, "Not solved"},
        {Outcome::NoModel, "No model"},     {Outcome::SolverFailed, "Solver failed"},
    };
    // The rest of the solution stays at its defaults, so the text depends on the outcome alone.
    // Whether a stopped run has a solution is told by solutionFound, while the text report puts it
    // into its status line.
    for (const auto& [outcome, text] : cases) {
        Solution s;
        s.outcome = outcome;
        EXPECT_EQ(parseJson(solutionJson(s))["status"].text, text);
    }
}

TEST(SolutionJson, BasisTexts) {
    // A null pointer stands for a JSON null: BasisStatus::None has no code. The same table serves
    // variables and constraints, so the status is set on one of each and both are read back.
    const std::pair<BasisStatus, const char*> cases[] = {
        {BasisStatus::Basic, "B"},    {BasisStatus::AtLower, "NL"}, {BasisStatus::AtUpper, "NU"},
        {BasisStatus::Free, "NF"},    {BasisStatus::Fixed, "NS"},   {BasisStatus::Superbasic, "SB"},
        {BasisStatus::None, nullptr},
    };
    for (const auto& [basis, text] : cases) {
        SCOPED_TRACE(text ? text : "none");
        Solution s = productMix();
        s.variables[0].basis = basis;
        s.constraints[0].basis = basis;
        const JsonValue d = parseJson(solutionJson(s));
        for (const JsonValue* v : {&d["variables"][0]["basis"], &d["constraints"][0]["basis"]}) {
            if (text)
                EXPECT_EQ(v->text, text);
            else
                EXPECT_TRUE(v->isNull());
        }
    }
}

// Full precision: each number reads back to the very double; JSON has no NaN or infinity.
TEST(SolutionJson, NumbersReadBackToTheSameDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // The list mixes fractions with no exact double, a single widened to a double, the smallest
    // subnormal and the largest finite values, an integer beyond 2^53, negative zero and the
    // values JSON cannot express.
    const double cases[] = {0.1,
                            1.0 / 3,
                            25.5,
                            -464.75314285714285,
                            0.8999999761581421,
                            1e-300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            123456789012345678.0,
                            1e30,
                            -0.0,
                            std::nan(""),
                            inf,
                            -inf};
    for (double v : cases) {
        SCOPED_TRACE(v);
        Solution s = productMix();
        s.objective = v;
        s.variables[0].value = v;
        s.constraints[2].dual = v;
        // Seconds are null too when they are not finite. The shape table takes just a number for
        // that key, and this test reads the text without the shape check.
        s.seconds = v;
        const JsonValue d = parseJson(solutionJson(s));
        for (const JsonValue* got : {&d["objective"], &d["variables"][0]["value"],
                                     &d["constraints"][2]["dual"], &d["seconds"]}) {
            if (!std::isfinite(v)) {
                EXPECT_TRUE(got->isNull());
                continue;
            }
            ASSERT_EQ(got->type, JsonValue::Type::Number);
            // The comparison v == 0 holds for -0.0 as well, so both zeros are expected as plain 0.
            const double expected = v == 0 ? 0.0 : v;  // -0 is written as 0
            // The bits are compared because == would let -0 pass for 0. Printing with fewer digits
            // than a double needs, such as 0.333333 for 1.0 / 3, fails here as well.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got->number),
                      std::bit_cast<std::uint64_t>(expected))
                << got->text;
            EXPECT_NE(got->text[0], '+');
        }
    }
}

// Names are the store's code page 437 bytes: the output is ASCII, and reads back as the
// characters the screen shows.
TEST(SolutionJson, NamesAreEscaped) {
    // The literals are split where the next letter is a hexadecimal digit: without the break, \x81
    // followed by BE would be read as one longer escape. R is no such digit, so \xE3R2 can stay
    // whole. The right-hand texts are UTF-8, which is what the reader turns the escapes into.
    const std::pair<std::string, std::string> cases[] = {
        {"PLAIN", "PLAIN"},
        {"A\"B", "A\"B"},
        {"C:\\D", "C:\\D"},
        {"X\x01", "X\x01"},
        {"\x81"
         "BER",
         "\xC3\xBC"
         "BER"},                   // ü
        {"\xE3R2", "\xCF\x80R2"},  // π
        {"\xF2"
         "5",
         "\xE2\x89\xA5"
         "5"},  // ≥
    };
    for (const auto& [name, utf8] : cases) {
        SCOPED_TRACE(utf8);
        Solution s = productMix();
        s.problemName = name;
        s.variables[0].name = name;
        s.constraints[0].name = name;
        const std::string text = solutionJson(s);
        // The cast matters where char is signed: a byte such as 0x81 would be negative there and
        // slip under 0x80.
        for (char c : text)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80) << text;
        const JsonValue d = parseJson(text);
        EXPECT_EQ(d["problem"].text, utf8);
        EXPECT_EQ(d["variables"][0]["name"].text, utf8);
        EXPECT_EQ(d["constraints"][0]["name"].text, utf8);
    }
}

// The tests' reader takes JSON and nothing else, so a fault in the writer cannot pass.
TEST(SolutionJson, TheReaderRefusesWhatIsNotJson) {
    // Among them are a trailing comma, a missing one, a leading zero, text after the value, a raw
    // control character, an exponent without digits, a bare key, a fraction without its leading
    // digit, a key given twice and an unknown escape.
    const char* cases[] = {"{\"a\": 1,}",        "[1 2]",  "01",     "{\"a\": 1}{", "\"\x01\"",
                           "{\"a\": nul}",       "[1e]",   "{a: 1}", "-",           "[.5]",
                           "{\"a\":1, \"a\":2}", "\"\\x\""};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseJson(text), test::JsonError);
    }
    // The counterpart to the refusals: a reader that threw on everything would pass the loop
    // above. The input uses blanks around the value, the literals, a signed exponent and escapes,
    // and -1.5e+2 has to read as -150.
    EXPECT_EQ(parseJson(" {\"a\": [true, false, null, -1.5e+2, \"\\u00e9\\n\"]} ")["a"][3].number,
              -150);
}

}  // namespace
}  // namespace oredit::solve
