// The report's numbers and its structure: what each kind of solution says, and the text
// tables under their captions.
#include "solve/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace oredit::solve {
namespace {

// Each row is formatted twice, as given and negated, so one row covers both signs. The rows probe
// the rounding to a style's digits, the two edges where the exponent form takes over, values small
// enough to count as 0, rounding to whole numbers, and the infinities and NaN.
TEST(ReportNumber, NumbersAsPeopleWriteThem) {
    struct Case {
        double v;
        NumberStyle style;
        const char* text;
    };
    const NumberStyle table;
    // The members are the number of significant digits, whether to round to a whole number, and
    // the magnitude below which a value shows as 0. The default style draws that last line between
    // 9.9e-10, shown as 0, and 2e-9, shown as 2E-09.
    const NumberStyle headline{kHeadlineDigits, false, 1e-9};
    // A whole style rounds halves away from zero, -2.5 to -3, and is not held to the table's
    // digits: 12345678 keeps its eight, and the exponent form waits until 1E+15.
    const NumberStyle whole{kTableDigits, true, 1e-9};
    const NumberStyle underFifty{kTableDigits, false, columnZero({50, 1})};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The choice of form is made on the rounded value. At seven digits 9999999.4 becomes 9999999
    // and stays fixed, while 9999999.5 becomes 10000000, one digit too many, and turns into 1E+07.
    // At the small end 0.0000099999996 rounds up to 0.00001 and stays fixed, but 0.000009999 keeps
    // its value below that edge and becomes 9.999E-06.
    const Case cases[] = {
        {0, table, "0"},
        {-0.0, table, "0"},
        {0.2, table, "0.2"},
        {0.20000004768371582, table, "0.2"},  // a single's noise
        {25.5, table, "25.5"},
        {100.0 / 13, table, "7.692308"},
        {1.0 / 13, table, "0.07692308"},
        {-0.6899999892711648, table, "-0.69"},  // a single's noise
        {-0.6900000000000001, headline, "-0.69"},
        {13.000000000004, table, "13"},
        {1234567.4, table, "1234567"},
        {9999999.4, table, "9999999"},
        {9999999.5, table, "1E+07"},  // rounds up out of the fixed range
        {12345678, table, "1.234568E+07"},
        {-1e30, table, "-1E+30"},
        {3.4028234663852886e38, table, "3.402823E+38"},
        {0.00001, table, "0.00001"},
        {0.00001234567, table, "0.00001234567"},
        {0.0000099999996, table, "0.00001"},
        {0.000009999, table, "9.999E-06"},
        {1.5e-7, table, "1.5E-07"},
        {2e-9, table, "2E-09"},
        {9.9e-10, table, "0"},
        {-4.973799150320701e-13, underFifty, "0"},  // a slack under "<= 50"
        {-464.7531428571, headline, "-464.7531429"},
        {12345.6, headline, "12345.6"},
        {1.0 / 3, headline, "0.3333333333"},
        {1.0 / 3, table, "0.3333333"},
        {123456789012.0, headline, "1.23456789E+11"},
        {2.9999999997, whole, "3"},
        {-0.4, whole, "0"},
        {-2.5, whole, "-3"},
        {12345678, whole, "12345678"},
        {999999999999999, whole, "999999999999999"},
        {1e15, whole, "1E+15"},
        {std::numeric_limits<double>::infinity(), table, "Infinity"},
        {-std::numeric_limits<double>::infinity(), table, "-Infinity"},
        {nan, table, "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reportNumber(c.v, c.style), c.text);
        // The sign alone differs, and nothing shows as "-0".
        const std::string text = c.text;
        // The expected text of the negated value is made from the row's own: "-0.69" loses its
        // sign and "25.5" gains one, while "0" and "NaN" stay, since neither shows a sign.
        const std::string negated = text == "0" || text == "NaN" ? text
                                    : text[0] == '-'             ? text.substr(1)
                                                                 : "-" + text;
        EXPECT_EQ(reportNumber(-c.v, c.style), negated);
    }
}

// The threshold is the largest finite magnitude times 1e-9, and at least 1e-9: -2000 gives 2e-6,
// while an empty column or one below 1 gets the floor. An infinity has to be passed over, as in
// the last line where 4 decides, or each finite value of the column would count as 0.
TEST(ReportNumber, AColumnsZeroFollowsItsLargestMagnitude) {
    EXPECT_EQ(columnZero({}), 1e-9);
    EXPECT_EQ(columnZero({0.5, -0.25}), 1e-9);
    EXPECT_DOUBLE_EQ(columnZero({3, -2000, 1}), 2e-6);
    EXPECT_DOUBLE_EQ(columnZero({std::numeric_limits<double>::infinity(), 4}), 4e-9);
}

// A solution of two variables and two constraints, values as a solver leaves them.
Solution smallSolution() {
    Solution s;
    s.outcome = Outcome::Optimal;
    s.hasSolution = true;
    s.problemName = "MIX";
    // The tails on the objective, on X2's value and cost, and on R2's activity and slack stand for
    // rounding noise. The tests below expect 36, 6, 0, 50 and 0 in their place.
    s.objective = 36.000000000004;
    s.maximise = true;
    s.iterations = 3;
    s.seconds = 0.5;
    for (auto [name, value, cost] : {std::tuple{"X1", 2.0, 0.0}, {"X2", 6.0000000001, -1e-14}}) {
        VariableValue v;
        v.name = name;
        v.value = value;
        v.reducedCost = cost;
        s.variables.push_back(v);
    }
    ConstraintValue r1;
    r1.number = 1;
    r1.name = "CAP";
    r1.activity = 2;
    r1.rhs = 4;
    r1.slack = 2;
    // The first row leaves its relation and dual at their defaults, which the text table shows as
    // "<=" and 0. The copy sets both anew, so the two rows differ in these columns as well.
    ConstraintValue r2 = r1;
    r2.number = 2;
    r2.name = "R2";
    r2.activity = 50.0000000000005;
    r2.rhs = 50;
    r2.slack = -4.973799150320701e-13;
    r2.dual = 1.5;
    r2.relation = Relation::Greater;
    s.constraints = {r1, r2};
    return s;
}

TEST(Report, LinearOptimumInText) {
    // Names and relations stand at the left of their columns and numbers at the right, with two
    // spaces between columns, each as wide as its longest text, heading included. The trailing
    // spaces count in the comparison. The half second the solution took has no line of its own.
    const std::vector<std::string> expected = {
        "Problem: MIX",
        "Status: Optimal",
        "Objective value: 36 (MAX)",
        "Iterations: 3",
        "",
        "Variables",
        "Name  Value  Reduced cost",
        "X1        2             0",
        "X2        6             0",
        "",
        "Constraints",
        "Name  Activity  Rel.  Right-hand side  Slack  Dual price",
        "CAP          2  <=                  4      2           0",
        "R2          50  >=                 50      0         1.5",
    };
    EXPECT_EQ(reportLines(smallSolution()), expected);
}

// What the report says besides the tables, by kind of model and outcome.
TEST(Report, HeaderAndNotesByKindOfSolution) {
    struct Case {
        const char* what;
        Outcome outcome;  // a solution only when optimal or stopped
        std::function<void(Solution&)> make;
        std::vector<std::string> lines;  // the header and notes, in order
    };
    // A row changes just what it needs on top of smallSolution(), so the objective 36 and the 3
    // iterations come from there. The stopped run's gap is 1.5 / 36, written with ten digits as
    // 0.04166666667. Conflict entries are numbers counted from 1: {2} is shown as R2, and {2,
    // true, 4} as the upper bound 4 of X2. The ray's 1e-12 entry is noise and is left out of its
    // line.
    const Case cases[] = {
        {"minimised",
         Outcome::Optimal,
         [](Solution& s) { s.maximise = false; },
         {"Problem: MIX", "Status: Optimal", "Objective value: 36 (MIN)", "Iterations: 3"}},
        {"integer optimum",
         Outcome::Optimal,
         [](Solution& s) {
             s.integerModel = true;
             s.nodes = 12;
             s.relaxation = 38.25;
             s.bestBound = 36;
         },
         {"Problem: MIX", "Status: Optimal", "Objective value: 36 (MAX)", "Iterations: 3",
          "Nodes: 12", "Relaxation value: 38.25", "Best bound: 36", "Relative gap: 0"}},
        {"integer run stopped with a solution",
         Outcome::Stopped,
         [](Solution& s) {
             s.integerModel = true;
             s.nodes = 40;
             s.bestBound = 37.5;
             s.gap = 1.5 / 36;
         },
         {"Problem: MIX", "Status: Stopped, solution found", "Objective value: 36 (MAX)",
          "Iterations: 3", "Nodes: 40", "Best bound: 37.5", "Relative gap: 0.04166666667"}},
        {"goals",
         Outcome::Optimal,
         [](Solution& s) {
             s.objectiveKind = ObjectiveKind::Goals;
             s.goals = {{1, true, 10, true}, {2, false, -0.6900000000000001, true}};
             s.dualsOfGoal = 2;
         },
         {"Problem: MIX", "Status: Optimal", "Goal 1 (MAX): 10", "Goal 2 (MIN): -0.69",
          "Iterations: 3", "Reduced costs and dual prices are those of goal 2's stage."}},
        {"unbounded with a ray",
         Outcome::Unbounded,
         [](Solution& s) {
             s.ray = std::vector<RayEntry>{{"X3", 1}, {"X1", 0.5}, {"X2", 1e-12}};
         },
         {"Problem: MIX", "Status: Unbounded", "Iterations: 3",
          "The objective improves without end along: X3 1, X1 0.5"}},
        {"not convex, minimised",
         Outcome::NotConvex,
         [](Solution& s) {
             s.maximise = false;
             s.curvature = {{"X2", 1}, {"X1", -0.7071067811865476}};
         },
         {"Problem: MIX", "Status: Not convex",
          "A minimised objective needs a positive semidefinite quadratic part.",
          "This one curves downward along: X2 1, X1 -0.7071068"}},
        {"not convex, maximised",
         Outcome::NotConvex,
         [](Solution& s) {
             s.curvature = {{"X1", 1}};
         },
         {"Problem: MIX", "Status: Not convex",
          "A maximised objective needs a negative semidefinite quadratic part.",
          "This one curves upward along: X1 1"}},
        {"infeasible, its conflict by name",
         Outcome::Infeasible,
         [](Solution& s) {
             s.conflict = Conflict{{2}, {{1, false, 0}, {2, true, 4}}, false, false};
         },
         {"Problem: MIX", "Status: Infeasible", "Iterations: 3",
          "These constraints and bounds cannot all hold:", "  R2", "  lower bound of X1: 0",
          "  upper bound of X2: 4", "(not reduced to the smallest set)"}},
        {"infeasible by the integer conditions",
         Outcome::Infeasible,
         [](Solution& s) {
             s.integerModel = true;
             s.conflict = Conflict{{}, {}, true, true};
         },
         {"Problem: MIX", "Status: Infeasible", "Iterations: 3", "Nodes: 0",
          "No conflict among the constraints alone: the integer conditions make the model "
          "infeasible."}},
        {"not solved",
         Outcome::NotSolved,
         [](Solution& s) { s.detail = "X1 has the cost NaN"; },
         {"Problem: MIX", "Status: Not solved: X1 has the cost NaN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Solution s = smallSolution();
        s.outcome = c.outcome;
        s.hasSolution = c.outcome == Outcome::Optimal || c.outcome == Outcome::Stopped;
        // The row's changes come last, so they win over both the shared solution and the outcome
        // set just before.
        c.make(s);
        const Report r = buildReport(s);
        std::vector<std::string> lines = r.header;
        lines.insert(lines.end(), r.notes.begin(), r.notes.end());
        EXPECT_EQ(lines, c.lines);
        // With a solution there are the variables and the constraints; ranges were not asked for
        // and add no section. Without one there is no table, even though smallSolution() still
        // holds its variables and rows.
        EXPECT_EQ(r.sections.size(), s.hasSolution ? 2u : 0u);
        EXPECT_EQ(r.status, c.lines[1]);
    }
}

// A right-hand side or a cost is the model's data, not the solver's result: it shows as
// written beside a value a million times its size, where a computed value that small is
// the solver's noise and shows as 0.
TEST(Report, TheModelsDataShowsAsWrittenBesideLargeValues) {
    Solution s = smallSolution();
    // The largest activity puts that column's zero at 1234567.5 * 1e-9, about 0.00123. The other
    // row's right-hand side of 0.001 lies below this, so it would turn into 0 if the rule for
    // computed values were used on it. The cost 2.5e-6 beside -3e6 is the same trial for the
    // ranges.
    s.constraints[0].rhs = 1234567.5;
    s.constraints[0].activity = 1234567.5;
    s.constraints[1].rhs = 0.001;
    s.constraints[1].activity = 1e-12;
    s.variables[0].cost = 2.5e-6;
    s.variables[1].cost = -3e6;
    // The section of ranges needs both a scope on the solution and the option below. It comes
    // third, after variables and constraints, with the costs' table before that of the right-hand
    // sides.
    s.rangeScope = RangeScope::Linear;
    ReportOptions o;
    o.ranges = true;
    const Report r = buildReport(s, o);
    const ReportTable& cons = r.sections[1].tables[0];
    EXPECT_EQ(cons.rows[1].cells[3], "0.001");
    EXPECT_EQ(cons.rows[1].cells[1], "0");
    const ReportSection& ranges = r.sections[2];
    ASSERT_EQ(ranges.tables.size(), 2u);
    EXPECT_EQ(ranges.tables[0].rows[0].cells[2], "2.5E-06");
    EXPECT_EQ(ranges.tables[1].rows[1].cells[2], "0.001");
}

// Values up to 13 characters keep the tables within 80 columns; a long name is shown whole.
TEST(Report, TextTablesFitEightyColumns) {
    Solution s = smallSolution();
    const double wide = -1.234567e-11;  // "-1.234567E-11": 13 characters
    for (VariableValue& v : s.variables) {
        // Seven digits do not hold 12345678, so it takes the long exponent form, and the negative
        // ones below reach 13 characters: -1.234568E+07. Superbasic and the eight-letter names
        // widen the remaining columns.
        v.value = v.reducedCost = 12345678;
        v.cost = wide;
        v.costLower.value = v.costUpper.value = -1234567.5;
        v.costLower.variable = v.costUpper.variable = "SLACKROW";
        v.basis = BasisStatus::Superbasic;
    }
    for (ConstraintValue& c : s.constraints) {
        c.name = "ROW12345";
        c.activity = c.rhs = c.dual = -12345678;
        c.slack = wide;
        c.rhsLower = c.rhsUpper = {-1234567.5, "LONGNAME"};
    }
    s.rangeScope = RangeScope::Linear;
    ReportOptions o;
    o.ranges = true;
    const std::vector<std::string> lines = reportLines(s, o);
    std::size_t widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, l.size());
    EXPECT_LE(widest, 80u);
    // The lower limit keeps the test honest: if the sample values came out shorter, the check
    // against 80 would pass without trying anything.
    EXPECT_GE(widest, 75u) << "the case is meant to come near the edge";

    // A name is the one thing that may push a table past 80 columns, because cutting it could make
    // two names look alike. The search wants a line that begins with the 90 letters and then the
    // column gap, which shows that the name is neither cut nor run into the next column.
    s.variables[0].name = std::string(90, 'N');
    const std::vector<std::string> long_ = reportLines(s);
    EXPECT_NE(std::find_if(long_.begin(), long_.end(),
                           [](const std::string& l) {
                               return l.rfind(std::string(90, 'N') + "  ", 0) == 0;
                           }),
              long_.end());
}

}  // namespace
}  // namespace oredit::solve
