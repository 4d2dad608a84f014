/*
 * Turns a command line into a command and its argument by comparing its first one to three
 * characters. The tests run in order and the first match wins, so longer words stand before the
 * single letters they begin with. What the variant lacks is skipped, and a line that matches no
 * word is tried as a constraint number.
 */
#include "freeform/commands.h"

#include "host/modelcodes.h"
#include "host/text.h"

namespace oredit {

namespace {

// The argument read from `text`, rounded, when it lies within low..high; numbers beyond
// the 16-bit range are out of every range.
RecognisedCommand withArgument(Command c, std::string_view text, int low, int high) {
    // An upper limit of 0, as in a model without constraints, refuses every number, since low is
    // 1.
    bool inRange = false;
    int n = roundToInteger(readLeadingNumber(text), &inRange);
    if (!inRange || n < low || n > high) return {};
    return {c, n};
}

}  // namespace

RecognisedCommand recognizeCommand(const HostRecord& rec, std::string_view line) {
    const Variant& v = rec.variant();
    std::string_view first1 = line.substr(0, 1);
    std::string_view first2 = line.substr(0, 2);
    std::string_view first3 = line.substr(0, 3);

    if (first1 == "Q") return {Command::Quit, 0};
    if (first1 == "H") return {Command::Help, 0};
    // Must come before the "B" test: without variable kinds, "BIN" falls through to Bounds.
    if (v.hasVarKinds) {
        if (first3 == "BIN") return {Command::Binary, codeOf(VarKind::Binary)};
        if (first3 == "CON") return {Command::Continuous, codeOf(VarKind::Continuous)};
        if (first3 == "INT") return {Command::Integer, codeOf(VarKind::Integer)};
    }
    if (v.hasGoals()) {
        if (first2 == "EO") return {Command::DeleteGoal, 0};
        if (first2 == "IO") return {Command::AddGoal, 0};
    }
    if (first2 == "EC") return {Command::DeleteConstraint, 0};
    if (first2 == "EV") return {Command::DeleteVariable, 0};
    if (first2 == "IC") return {Command::AddConstraint, 0};
    if (first2 == "IV") return {Command::AddVariable, 0};
    if (v.hasGoals()) {
        if (first3 == "OBJ") {
            // The goal number starts after the last character above code 64, so letters following
            // "OBJ" are passed over: "OBJECTIVE2" gives goal 2.
            std::size_t last = 0;
            for (std::size_t i = 0; i < line.size(); ++i)
                if (static_cast<unsigned char>(line[i]) > 64) last = i;
            bool inRange = false;
            int g = roundToInteger(readLeadingNumber(line.substr(last + 1)), &inRange);
            if (inRange && g < 1) g = 1;
            // With no goals at all there is no goal to enter.
            if (!inRange || g > rec.numGoals) return {};
            return {Command::Goals, g};
        }
    } else {
        // "OBJ" keeps the present sense: it maximises when objSense is 1 and otherwise minimises
        // below.
        if (first3 == "MAX" || (first3 == "OBJ" && rec.objSense == 1))
            return {Command::Maximise, 0};
        if (first3 == "MIN" || first3 == "OBJ") return {Command::Minimise, 0};
    }
    if (first2 == "DO") return {Command::ShowObjective, 0};
    if (first1 == "B") return {Command::Bounds, 0};
    if (first2 == "DB") return withArgument(Command::ShowBounds, line.substr(2), 1, rec.numVars);
    if (first2 == "DM") return {Command::ShowModel, 0};
    if (first1 == "D") return withArgument(Command::ShowConstraint, line.substr(1), 1, rec.numCons);
    return withArgument(Command::Constraints, line, 1, rec.numCons);
}

}  // namespace oredit
