// The solution report built from a solution: the header, what the status needs said, and
// the tables of the variables and the constraints.
#include "solve/report.h"

#include <string>

namespace oredit::solve {

namespace {

// At most this many entries of a ray or of a direction of curvature are named.
constexpr std::size_t kDirectionEntries = 10;

// Formats one figure of the header or of a goal line. Only the digit count is set here; the rest
// of the style keeps its defaults, so no column's zero threshold applies.
std::string headline(double v) {
    NumberStyle style;
    style.digits = kHeadlineDigits;
    return reportNumber(v, style);
}

// Starts from the bare outcome text and adds what that outcome leaves open: a stopped run with a
// point reads "Stopped, solution found", an unbounded one with stoppedAtGoal 2 reads "Unbounded at
// goal 2".
std::string statusText(const Solution& s) {
    std::string t = outcomeText(s.outcome);
    switch (s.outcome) {
        case Outcome::Stopped:
            t += s.hasSolution ? ", solution found" : ", no solution found";
            break;
        case Outcome::Unbounded:
            if (s.stoppedAtGoal > 0) t += " at goal " + std::to_string(s.stoppedAtGoal);
            break;
        case Outcome::SolverFailed:
        case Outcome::NotSolved:
            // With an empty detail the text ends at the outcome, without a dangling colon.
            if (!s.detail.empty()) t += ": " + s.detail;
            break;
        default:
            break;
    }
    return t;
}

// One header line per goal, such as "Goal 2 (MAX): unbounded". A solved goal is tested first, so
// it shows its value even when the run went on to end unbounded at another goal.
std::string goalLine(const Solution& s, const GoalValue& g) {
    std::string t = "Goal " + std::to_string(g.goal) + (g.maximise ? " (MAX): " : " (MIN): ");
    if (g.solved) return t + headline(g.value);
    // The outcome belongs to the whole solution, so the goal number must match too; the other
    // goals without a value read "not solved".
    if (g.goal == s.stoppedAtGoal && s.outcome == Outcome::Unbounded) return t + "unbounded";
    return t + "not solved";
}

// Whether a solver ran, so that its counts mean something.
bool solverRan(const Solution& s) {
    switch (s.outcome) {
        case Outcome::Optimal:
        case Outcome::Infeasible:
        case Outcome::Unbounded:
        case Outcome::Stopped:
            return true;
        case Outcome::SolverFailed:
            // A failure may come before any work was done, so the counts are shown only when at
            // least one of them is above zero.
            return s.iterations > 0 || s.nodes > 0;
        default:
            return false;
    }
}

// Pushes the header lines in the order they are read. The status and objective lines are also kept
// in fields of their own, so a change to their wording reaches both places.
void addHeader(Report& r, const Solution& s) {
    r.header.push_back("Problem: " + s.problemName);
    r.status = "Status: " + statusText(s);
    r.header.push_back(r.status);
    for (const GoalValue& g : s.goals)
        r.header.push_back(goalLine(s, g));
    // A goal model has its values on the goal lines above. For it, and for a run without a
    // solution, r.objective is left unset.
    if (!s.goalModel() && s.hasSolution) {
        r.objective =
            "Objective value: " + headline(s.objective) + (s.maximise ? " (MAX)" : " (MIN)");
        r.header.push_back(r.objective);
    }
    if (solverRan(s)) {
        r.header.push_back("Iterations: " + std::to_string(s.iterations));
        if (s.integerModel) r.header.push_back("Nodes: " + std::to_string(s.nodes));
    }
    // What follows describes an integer search with a point in hand; a linear model's header ends
    // here.
    if (!s.integerModel || !s.hasSolution) return;
    // Tests whether a relaxation value is present, not its size, so a relaxation of 0 is still
    // printed.
    if (s.relaxation) r.header.push_back("Relaxation value: " + headline(*s.relaxation));
    if (s.outcome == Outcome::Optimal || s.outcome == Outcome::Stopped) {
        r.header.push_back("Best bound: " + headline(s.bestBound));
        r.header.push_back("Relative gap: " + headline(s.gap));
    }
}

// "X3 1, X1 0.5": the largest entries first, as the solver gave them; an entry that shows
// as 0 is the solver's noise.
std::string directionText(const std::vector<RayEntry>& entries) {
    // The zero threshold is taken from all entries, also those past the cut below, so the cut does
    // not change how the remaining ones are shown.
    std::vector<double> values;
    for (const RayEntry& e : entries)
        values.push_back(e.value);
    NumberStyle style;
    style.zeroBelow = columnZero(values);
    std::string t;
    // k counts the entries looked at, not those printed: one dropped for showing as 0 still uses
    // up one of the ten places.
    for (std::size_t k = 0; k < entries.size() && k < kDirectionEntries; ++k) {
        const std::string value = reportNumber(entries[k].value, style);
        // Comparing the formatted text rather than the number keeps the test in step with what
        // would be printed. The separator depends on t, so a dropped first entry leaves no leading
        // comma.
        if (value != "0") t += (t.empty() ? "" : ", ") + entries[k].name + " " + value;
    }
    return t;
}

// Names a bound in a conflict, for instance "upper bound of X3: 40". Variable numbers count from
// 1, so number 3 reads s.variables[2]; a number outside the list falls back to "variable 7"
// instead of indexing past the end.
std::string boundMember(const Solution& s, const ConflictBound& b) {
    std::string name = b.variable >= 1 && b.variable <= static_cast<int>(s.variables.size())
                           ? s.variables[static_cast<std::size_t>(b.variable - 1)].name
                           : "variable " + std::to_string(b.variable);
    // The leading std::string is needed: without it the first + would join two character arrays,
    // which does not compile.
    return std::string(b.upper ? "upper" : "lower") + " bound of " + name + ": " +
           reportNumber(b.value);
}

// Needs s.conflict to hold a value, which addNotes tests before the call. Writes a heading and one
// indented line per member, or a single note when the integer conditions are the cause.
void addConflict(Report& r, const Solution& s, const ReportOptions& o) {
    const Conflict& c = *s.conflict;
    if (c.integerConditions) {
        r.notes.push_back(
            "No conflict among the constraints alone: the integer conditions make the model "
            "infeasible.");
        return;
    }
    // The caller's own wording of the members is used only when its count fits: 2 constraints and
    // 1 bound need 3 strings. Otherwise the names are built here, constraints first, then bounds.
    // Only the count is compared, not the order or the content.
    std::vector<std::string> members = o.conflictMembers;
    if (members.size() != c.constraints.size() + c.bounds.size()) {
        members.clear();
        for (int i : c.constraints)
            members.push_back(constraintName(s, i));
        for (const ConflictBound& b : c.bounds)
            members.push_back(boundMember(s, b));
    }
    // Returns before the heading, which would otherwise stand with nothing below it.
    if (members.empty()) return;
    r.notes.push_back("These constraints and bounds cannot all hold:");
    for (const std::string& m : members)
        r.notes.push_back("  " + m);
    if (!c.irreducible) r.notes.push_back("(not reduced to the smallest set)");
}

// Each note has its own condition, and the order of the tests is the order in the report.
void addNotes(Report& r, const Solution& s, const ReportOptions& o) {
    if (s.goalModel() && s.hasSolution && s.dualsOfGoal > 0)
        r.notes.push_back("Reduced costs and dual prices are those of goal " +
                          std::to_string(s.dualsOfGoal) + "'s stage.");
    if (s.outcome == Outcome::NotConvex) {
        r.notes.push_back(
            s.maximise ? "A maximised objective needs a negative semidefinite quadratic part."
                       : "A minimised objective needs a positive semidefinite quadratic part.");
        // The direction is a counterexample to the required curvature: upward for a maximised
        // objective, downward for a minimised one.
        if (!s.curvature.empty())
            r.notes.push_back(std::string("This one curves ") +
                              (s.maximise ? "upward" : "downward") +
                              " along: " + directionText(s.curvature));
    }
    // Both the presence of a ray and its having entries are tested, since either may be lacking on
    // an unbounded outcome.
    if (s.outcome == Outcome::Unbounded && s.ray && !s.ray->empty())
        r.notes.push_back("The objective improves without end along: " + directionText(*s.ray));
    if (s.outcome == Outcome::Infeasible && s.conflict) addConflict(r, s, o);
}

// The cells of a number column, formatted with the column's zero threshold; `whole` marks
// the values of integer variables.
std::vector<std::string> numberCells(const std::vector<double>& values,
                                     const std::vector<bool>& whole = {}) {
    NumberStyle style;
    style.zeroBelow = columnZero(values);
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Set anew for every value because the style is shared by the loop. The index is checked
        // first, so a missing or shorter `whole` marks the remaining values as not integer.
        style.whole = k < whole.size() && whole[k];
        cells.push_back(reportNumber(values[k], style));
    }
    return cells;
}

// The cells of a column of the model's own data (right-hand sides, costs): the values as
// written, which carry no solver noise, so none shows as 0 for what else stands beside it.
std::vector<std::string> dataCells(const std::vector<double>& values) {
    NumberStyle style;
    style.zeroBelow = 0;
    std::vector<std::string> cells;
    for (double v : values)
        cells.push_back(reportNumber(v, style));
    return cells;
}

// Copies one member out of every item, in order. Field is deduced from the member pointer, so a
// bool member gives the std::vector<bool> that numberCells takes as `whole`.
template <class Item, class Field>
std::vector<Field> fieldOf(const std::vector<Item>& items, Field Item::*member) {
    std::vector<Field> out;
    for (const Item& item : items)
        out.push_back(item.*member);
    return out;
}

// A column of range limits: "none" where there is no limit.
std::vector<std::string> limitCells(const std::vector<RangeLimit>& limits) {
    // Only limits that exist count towards the zero threshold, so this list may be shorter than
    // `limits`; the cells below still number one per limit.
    std::vector<double> values;
    for (const RangeLimit& l : limits)
        if (l.value) values.push_back(*l.value);
    NumberStyle style;
    style.zeroBelow = columnZero(values);
    std::vector<std::string> cells;
    for (const RangeLimit& l : limits)
        cells.push_back(l.value ? reportNumber(*l.value, style) : "none");
    return cells;
}

// What is limiting at each limit, blank where nothing is named. Same length and order as
// limitCells on the same list, so the two columns line up.
std::vector<std::string> limitingCells(const std::vector<RangeLimit>& limits) {
    std::vector<std::string> cells;
    for (const RangeLimit& l : limits)
        cells.push_back(l.variable.value_or(""));
    return cells;
}

// basisText returns null for BasisStatus::None, and a std::string must not be built from null;
// such a cell stays blank.
std::string basisCell(BasisStatus b) {
    const char* t = basisText(b);
    return t != nullptr ? t : "";
}

// A table of the given columns, its rows made of the cells of each column.
ReportTable tableOf(std::vector<ReportColumn> columns,
                    const std::vector<std::vector<std::string>>& cellsByColumn) {
    ReportTable t;
    t.columns = std::move(columns);
    // The first column sets the number of rows. Every other column must be at least as long, as
    // column[i] is not range-checked.
    const std::size_t rows = cellsByColumn.empty() ? 0 : cellsByColumn.front().size();
    for (std::size_t i = 0; i < rows; ++i) {
        ReportTableRow row;
        for (const auto& column : cellsByColumn)
            row.cells.push_back(column[i]);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Headings and cells are two parallel lists: whatever is added to one must be added to the other
// at the same position.
ReportSection variablesSection(const Solution& s) {
    const auto& vars = s.variables;
    std::vector<std::vector<std::string>> cells = {
        fieldOf(vars, &VariableValue::name),
        numberCells(fieldOf(vars, &VariableValue::value), fieldOf(vars, &VariableValue::integer))};
    std::vector<ReportColumn> columns = {{"Name", false}, {"Value", true}};
    // Reduced costs are left out for integer models, where the linear optimality they express does
    // not carry over to the integer solution.
    if (!s.integerModel) {
        cells.push_back(numberCells(fieldOf(vars, &VariableValue::reducedCost)));
        columns.push_back({"Reduced cost", true});
    }
    ReportTable t = tableOf(std::move(columns), cells);
    // Cell 1 is the Value column, so a column put before it would break this test. It reads the
    // shown text, so a value that falls below the column's threshold and prints as "0" also marks
    // its row.
    for (ReportTableRow& row : t.rows)
        row.zero = row.cells[1] == "0";
    return {SectionKind::Variables, "Variables", {}, {std::move(t)}};
}

// Activity, slack and dual price are solver results and go through numberCells with its zero
// threshold; the right-hand side is model data and goes through dataCells.
ReportSection constraintsSection(const Solution& s) {
    const auto& cons = s.constraints;
    std::vector<std::string> relations;
    for (const ConstraintValue& c : cons)
        relations.push_back(relationText(c.relation));
    std::vector<std::vector<std::string>> cells = {
        fieldOf(cons, &ConstraintValue::name),
        numberCells(fieldOf(cons, &ConstraintValue::activity)), relations,
        dataCells(fieldOf(cons, &ConstraintValue::rhs)),
        numberCells(fieldOf(cons, &ConstraintValue::slack))};
    std::vector<ReportColumn> columns = {{"Name", false},
                                         {"Activity", true},
                                         {"Rel.", false},
                                         {"Right-hand side", true},
                                         {"Slack", true}};
    if (!s.integerModel) {
        cells.push_back(numberCells(fieldOf(cons, &ConstraintValue::dual)));
        columns.push_back({"Dual price", true});
    }
    return {SectionKind::Constraints, "Constraints", {}, {tableOf(std::move(columns), cells)}};
}

// What the ranges belong to, said before the tables; empty when there are none to show.
std::vector<std::string> rangeNotes(const Solution& s, bool& tables) {
    // Cleared first, so the returns that give only a reason leave the caller without tables.
    tables = false;
    switch (s.rangeScope) {
        case RangeScope::None:
            return {s.outcome == Outcome::Optimal
                        ? "No ranges are known for this solution."
                        : "Ranges are given for an optimal solution only."};
        case RangeScope::Quadratic:
            return {"Ranges are not given for quadratic models."};
        // Plain linear ranges need no explanation: this leaves the switch to allow the tables with
        // no note.
        case RangeScope::Linear:
            break;
        case RangeScope::IntegerFixed:
            tables = true;
            return {"Ranges of the linear model with the integer variables fixed at their values."};
        case RangeScope::GoalStage:
            tables = true;
            return {"Ranges of the stage of goal " + std::to_string(s.rangeGoal) + "."};
    }
    tables = true;
    return {};
}

// The ranges of the variables' costs or of the constraints' right-hand sides.
template <class Item>
ReportTable rangeTable(const std::vector<Item>& items, const char* caption, double Item::*value,
                       RangeLimit Item::*lowerLimit, RangeLimit Item::*upperLimit) {
    // Built by a loop since fieldOf would yield the status values, not their text.
    std::vector<std::string> basis;
    for (const Item& item : items)
        basis.push_back(basisCell(item.basis));
    const auto lower = fieldOf(items, lowerLimit);
    const auto upper = fieldOf(items, upperLimit);
    // Seven headings and seven cell columns in matching order; each limit is followed by the
    // column of what limits it.
    return tableOf(
        {{"Name", false},
         {"Basis", false},
         {caption, true},
         {"Lowest", true},
         {"Limiting", false},
         {"Highest", true},
         {"Limiting", false}},
        {fieldOf(items, &Item::name), basis, dataCells(fieldOf(items, value)), limitCells(lower),
         limitingCells(lower), limitCells(upper), limitingCells(upper)});
}

}  // namespace

// Any relation other than Equal or Greater reads as "<=".
const char* relationText(Relation relation) {
    return relation == Relation::Equal ? "=" : relation == Relation::Greater ? ">=" : "<=";
}

// Constraint numbers count from 1; one outside the list gets a made-up name, so 7 becomes "R7".
std::string constraintName(const Solution& s, int number) {
    if (number >= 1 && number <= static_cast<int>(s.constraints.size()))
        return s.constraints[static_cast<std::size_t>(number - 1)].name;
    return "R" + std::to_string(number);
}

// Returns null for BasisStatus::None, so a caller must test the result before making a string of
// it, as basisCell does.
const char* basisText(BasisStatus b) {
    switch (b) {
        case BasisStatus::Basic:
            return "B";
        case BasisStatus::AtLower:
            return "NL";
        case BasisStatus::AtUpper:
            return "NU";
        case BasisStatus::Free:
            return "NF";
        case BasisStatus::Fixed:
            return "NS";
        case BasisStatus::Superbasic:
            return "SB";
        case BasisStatus::None:
            break;
    }
    return nullptr;
}

const char* outcomeText(Outcome o) {
    switch (o) {
        case Outcome::Optimal:
            return "Optimal";
        case Outcome::Infeasible:
            return "Infeasible";
        case Outcome::Unbounded:
            return "Unbounded";
        case Outcome::Stopped:
            return "Stopped";
        case Outcome::NotConvex:
            return "Not convex";
        case Outcome::NotSolved:
            return "Not solved";
        case Outcome::NoModel:
            return "No model";
        case Outcome::SolverFailed:
            return "Solver failed";
    }
    // Reached only by a value that is none of the enumerators; it keeps the result non-null for
    // statusText, which builds a string from it.
    return "Solver failed";
}

// Header and notes are written for every outcome, the variable and constraint tables only with a
// solution.
Report buildReport(const Solution& s, const ReportOptions& options) {
    Report r;
    r.seconds = s.seconds;
    addHeader(r, s);
    addNotes(r, s, options);
    if (s.hasSolution) {
        r.sections.push_back(variablesSection(s));
        r.sections.push_back(constraintsSection(s));
    }
    // Not tied to hasSolution: when ranges are asked for but there are none, the section still
    // appears with the reason.
    if (options.ranges) r.sections.push_back(rangesSection(s));
    return r;
}

// rangeNotes runs first, as it decides whether there are tables at all; without them the section
// holds just its note.
ReportSection rangesSection(const Solution& s) {
    ReportSection sec{SectionKind::Ranges, "Ranges", {}, {}};
    bool tables = false;
    sec.notes = rangeNotes(s, tables);
    if (!tables) return sec;
    if (s.degenerate)
        sec.notes.push_back(
            "The solution is degenerate: other ranges hold for other optimal bases.");
    sec.notes.push_back(
        "Limiting: what enters or leaves the basis at the limit (a slack by its row).");
    ReportTable costs = rangeTable(s.variables, "Cost", &VariableValue::cost,
                                   &VariableValue::costLower, &VariableValue::costUpper);
    costs.title = "Costs";
    costs.notes = {"Between its lowest and highest cost the solution stays optimal."};
    ReportTable rhs = rangeTable(s.constraints, "Value", &ConstraintValue::rhs,
                                 &ConstraintValue::rhsLower, &ConstraintValue::rhsUpper);
    rhs.title = "Right-hand sides";
    rhs.notes = {"Between its lowest and highest value a right-hand side keeps its dual price."};
    sec.tables.push_back(std::move(costs));
    sec.tables.push_back(std::move(rhs));
    return sec;
}

std::vector<std::string> reportLines(const Solution& s, const ReportOptions& options) {
    return reportText(buildReport(s, options));
}

}  // namespace oredit::solve
