/*
 * Writes the model in the session's record to the output channel as text: title, objective or
 * goals, constraints, then bounds and variable kinds where there are some. One line counter goes
 * by reference through all the helpers, so a pause depends on the rows written since the last one,
 * whichever part wrote them. The channel is used as it stands, neither opened nor closed here, so
 * it must be ready before the first line.
 */
#include "listing/listing.h"

#include <string>

#include "console/screen.h"
#include "host/objective.h"
#include "host/storecodes.h"

namespace oredit {

namespace {

// On the screen every row a line takes is counted: a line longer than the screen is
// written a row at a time, so the pause can come inside it before its first rows (and
// the title) scroll away. Printed and saved lines count once.
void writeCounted(Session& s, int& counter, const std::string& line) {
    std::size_t at = 0;
    if (s.outputDevice == "CON") {
        constexpr auto width = static_cast<std::size_t>(kCols);
        // At a width of 80, a line of 200 characters goes out as 80, 80 and 40 and counts as three
        // rows. A line of exactly the width is left whole for writeLine and counts once.
        for (; line.size() - at > width; at += width) {
            s.outputChannel.write(std::string_view(line).substr(at, width));
            countListingLine(s, counter);
        }
    }
    s.outputChannel.writeLine(std::string_view(line).substr(at));
    countListingLine(s, counter);
}

// The names are gathered first, so that a kind no variable has leaves no heading behind.
void writeKindList(Session& s, int& counter, VarKind kind, const char* heading) {
    const HostRecord& rec = s.rec;
    std::string names;
    for (int i = 1; i <= rec.numVars; ++i) {
        if (varKindOf(rec.store, i) != kind) continue;
        if (!names.empty()) names += ", ";
        names += rec.store.varName(i);
    }
    if (names.empty()) return;
    writeCounted(s, counter, heading);
    writeCounted(s, counter, ">> " + names);
}

}  // namespace

void countListingLine(Session& s, int& lineCounter) {
    ++lineCounter;
    if (lineCounter < 21) return;
    // The counter starts again on every device, but only the screen waits. The two lines of the
    // prompt are not counted.
    lineCounter = 0;
    if (s.outputDevice != "CON") return;
    s.outputChannel.writeLine(" ");
    s.outputChannel.writeLine("-- Press any key to continue --");
    s.con.readKey();
}

void writeGoalLines(Session& s, int& lineCounter) {
    // Rows written before the call no longer count, so the first pause comes that much later:
    // after a title and a blank line, at the 23rd row instead of the 21st.
    lineCounter = 0;
    for (int g = 1; g <= s.rec.numGoals; ++g)
        writeCounted(s, lineCounter, ">> " + formatObjectiveLine(s.rec, g) + " ");
}

void writeFreeFormatListing(Session& s) {
    const HostRecord& rec = s.rec;
    const ModelStore& st = rec.store;
    int counter = 0;
    const OutputTarget target = s.outputTarget();
    if (target != OutputTarget::FreePrinter && target != OutputTarget::FreeFile) s.con.clear();
    writeCounted(s, counter, "Free Format Model for " + rec.problemName);
    writeCounted(s, counter, " ");
    // Goal lines are counted from the first and a blank line follows them.
    if (objectiveHasGoalRows(rec.variant())) {
        writeGoalLines(s, counter);
        writeCounted(s, counter, " ");
    } else {
        writeCounted(s, counter, ">> " + formatObjectiveLine(rec) + " ");
    }
    writeCounted(s, counter, ">>Subject to");
    for (int j = 1; j <= rec.numCons; ++j)
        writeCounted(s, counter,
                     ">> (" + std::to_string(j) + ") " + formatConstraintLine(rec, j) + " ");

    // A first pass only looks for a bound, since the heading has to come before the first bound
    // line.
    bool anyBound = false;
    for (int i = 1; i <= rec.numVars && !anyBound; ++i)
        anyBound = st.varLower(i) != 0.0f || st.varUpper(i) < kBoundLimit;
    if (anyBound) {
        writeCounted(s, counter, ">>Bounds");
        for (int i = 1; i <= rec.numVars; ++i) {
            float lower = st.varLower(i);
            float upper = st.varUpper(i);
            if (lower == 0.0f && upper > kBoundLimit) continue;
            std::string line = ">> ";
            // A positive number brings its own leading blank: bounds 2 and 10 on X1 give ">>  2 <=
            // X1 <=  10", and a lower bound of 0 leaves ">> X1 <=  10".
            if (lower != 0.0f) line += plainNumberText(lower) + " <= ";
            line += st.varName(i);
            if (upper < kBoundLimit) line += " <= " + plainNumberText(upper);
            writeCounted(s, counter, line);
        }
    }
    if (s.variant.hasVarKinds) {
        writeKindList(s, counter, VarKind::Integer, ">>Integer");
        writeKindList(s, counter, VarKind::Binary, ">>Binary");
    }
}

}  // namespace oredit
