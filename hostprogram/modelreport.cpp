/*
 * Words a solution in terms of its model: conflict constraints become listing lines, conflict
 * bounds name their variable, and both go as ready texts to buildReport, which is given the
 * solution but not the record.
 */
#include "hostprogram/modelreport.h"

#include "listing/listing.h"
#include "solve/problem.h"

namespace oredit {

namespace {

std::string trimmed(std::string t) {
    // For a text of blanks alone this empties the string; the next erase then starts at npos + 1,
    // which is 0.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

std::string constraintText(const HostRecord& rec, int i) {
    const std::string name = solve::constraintName(rec, i);
    if (i < 1 || i > rec.numCons) return name;
    const std::string line = formatConstraintLine(rec, i);
    // A line that already starts with a blank gets no second one: "2X1" and " 2X1" both give "R3:
    // 2X1".
    return name + ":" + (line.rfind(' ', 0) == 0 ? "" : " ") + line;
}

std::string boundText(const HostRecord& rec, const solve::ConflictBound& b) {
    const std::string name = b.variable >= 1 && b.variable <= rec.numVars
                                 ? trimmed(rec.store.varName(b.variable))
                                 : "variable " + std::to_string(b.variable);
    return std::string(b.upper ? "upper" : "lower") + " bound of " + name + ": " +
           trimmed(plainNumberText(b.value));
}

}  // namespace

std::vector<std::string> conflictMemberTexts(const HostRecord& rec, const solve::Solution& s) {
    std::vector<std::string> texts;
    if (!s.conflict) return texts;
    for (int i : s.conflict->constraints)
        texts.push_back(constraintText(rec, i));
    for (const solve::ConflictBound& b : s.conflict->bounds)
        texts.push_back(boundText(rec, b));
    return texts;
}

solve::Report solutionReport(const HostRecord& rec, const solve::Solution& s, bool ranges) {
    solve::ReportOptions options;
    options.ranges = ranges;
    options.conflictMembers = conflictMemberTexts(rec, s);
    return solve::buildReport(s, options);
}

}  // namespace oredit
