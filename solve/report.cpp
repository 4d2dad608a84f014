// The solution report as plain text lines.
#include <algorithm>
#include <charconv>
#include <string>

#include "solve/solve.h"

namespace oredit::solve {

namespace {

// The shortest text that reads back to the same double; no "-0".
std::string numberText(double v) {
    if (v == 0) v = 0;  // -0 reads as 0
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

const char* relationText(Relation relation) {
    return relation == Relation::Equal ? "=" : relation == Relation::Greater ? ">=" : "<=";
}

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
            if (!s.detail.empty()) t += ": " + s.detail;
            break;
        default:
            break;
    }
    return t;
}

std::string goalLine(const Solution& s, const GoalValue& g) {
    std::string t = "Goal " + std::to_string(g.goal) + (g.maximise ? " (MAX): " : " (MIN): ");
    if (g.solved) return t + numberText(g.value);
    if (g.goal == s.stoppedAtGoal && s.outcome == Outcome::Unbounded) return t + "unbounded";
    return t + "not solved";
}

}  // namespace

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
    return "Solver failed";
}

std::vector<std::string> reportLines(const Solution& s) {
    std::vector<std::string> lines;
    lines.push_back("Problem: " + s.problemName);
    lines.push_back("Status: " + statusText(s));
    bool goalModel = s.goalModel() || !s.goals.empty();
    for (const GoalValue& g : s.goals)
        lines.push_back(goalLine(s, g));
    if (!s.hasSolution) return lines;
    if (!goalModel) lines.push_back("Objective value: " + numberText(s.objective));
    if (s.integerModel && s.outcome == Outcome::Stopped) {
        lines.push_back("Best bound: " + numberText(s.bestBound));
        lines.push_back("Relative gap: " + numberText(s.gap));
    }

    // Columns: name, value, reduced cost (integer models: the value only).
    std::size_t nameWidth = 8;
    for (const VariableValue& v : s.variables)
        nameWidth = std::max(nameWidth, v.name.size());
    lines.push_back("");
    lines.push_back("Variables");
    for (const VariableValue& v : s.variables) {
        std::string t = padded(v.name, nameWidth + 2) + numberText(v.value);
        if (!s.integerModel) t = padded(t, nameWidth + 2 + 26) + numberText(v.reducedCost);
        lines.push_back(t);
    }
    // Columns: number, activity, relation, right-hand side, slack, dual price.
    lines.push_back("");
    lines.push_back("Constraints");
    for (const ConstraintValue& c : s.constraints) {
        std::string t = padded(std::to_string(c.number), 7) + padded(numberText(c.activity), 26) +
                        padded(relationText(c.relation), 4) + padded(numberText(c.rhs), 26);
        if (s.integerModel)
            t += numberText(c.slack);
        else
            t += padded(numberText(c.slack), 26) + numberText(c.dual);
        lines.push_back(t);
    }
    return lines;
}

}  // namespace oredit::solve
