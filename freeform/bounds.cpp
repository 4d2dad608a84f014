/*
 * Reads the lines that follow a bounds or variable kind command and stores them in the model. Both
 * commands run on readItemLines, which hands over one normalised line at a time until an empty
 * one. A bound line is first taken apart by parseBoundLine, without touching the model; then the
 * name is looked up and the values are stored and checked against each other. A refused line is
 * reported and the reading goes on.
 */
#include <string>

#include "freeform/handlers.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "listing/listing.h"

namespace oredit {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

enum class BoundStatus { Read, SyntaxError, OutOfRange };

// The result of one line. The status starts as SyntaxError, so a line without "<" or ">" can be
// returned untouched; the flags tell which bounds were given, so the other one keeps its stored
// value.
struct BoundLine {
    BoundStatus status = BoundStatus::SyntaxError;
    bool hasLower = false, hasUpper = false;
    double lower = 0;
    float upper = 0;
    std::string name;
};

// A bound value: the whole text must be one number that single precision holds, so
// «X2<ABC» or «X1<5X» is refused rather than read as 0 or 5.
bool takeBound(std::string_view text, double& value, BoundLine& b) {
    switch (readWholeNumber(text, value)) {
        case NumberText::Number:
            return true;
        case NumberText::OutOfRange:
            b.status = BoundStatus::OutOfRange;
            return false;
        case NumberText::NotNumber:
            break;
    }
    b.status = BoundStatus::SyntaxError;
    return false;
}

// The flag doubles as the result, which lets parseBoundLine chain two of these with && and stop at
// the first bad number, whose status is then kept.
bool takeLower(std::string_view text, BoundLine& b) {
    b.hasLower = takeBound(text, b.lower, b);
    return b.hasLower;
}

bool takeUpper(std::string_view text, BoundLine& b) {
    double v = 0;
    b.hasUpper = takeBound(text, v, b);
    b.upper = static_cast<float>(v);
    return b.hasUpper;
}

// The six forms: "lo<X<up", "X<up", "lo<X", and the same with ">" read the other way.
BoundLine parseBoundLine(const std::string& line) {
    BoundLine b;
    char rel = '<';
    std::size_t at = line.find('<');
    if (at == std::string::npos) {
        rel = '>';
        at = line.find('>');
        if (at == std::string::npos) return b;
    }
    std::string_view a = std::string_view(line).substr(0, at);
    std::string_view r = std::string_view(line).substr(at + 1);
    bool lessForm = rel == '<';
    // Looks for the same sign again. "2<X1<8" splits into "2" and "X1<8", giving the name X1,
    // lower 2 and upper 8; "8>X1>2" gives the same.
    std::size_t second = r.find(rel);
    bool taken = false;
    if (second != std::string::npos) {
        std::string_view left = a, right = r.substr(second + 1);
        b.name = std::string(r.substr(0, second));
        taken = lessForm ? takeLower(left, b) && takeUpper(right, b)
                         : takeUpper(left, b) && takeLower(right, b);
    } else if (!a.empty() && isCapital(a[0])) {
        // With one sign, a capital at the start marks the name side: "X1<5" sets an upper bound of
        // 5, while "5<X1" goes to the last branch and sets a lower bound of 5.
        b.name = std::string(a);
        taken = lessForm ? takeUpper(r, b) : takeLower(r, b);
    } else {
        b.name = std::string(r);
        taken = lessForm ? takeLower(a, b) : takeUpper(a, b);
    }
    if (taken) b.status = BoundStatus::Read;
    return b;
}

// Reads ">> " lines until an empty one ends the command; `apply` takes each other line,
// normalised.
template <class Apply>
CommandOutcome readItemLines(Session& s, Apply apply) {
    for (;;) {
        s.con.print(">> ");
        std::string line = normaliseCommandText(s.con.readLine());
        if (line.empty()) return CommandOutcome::Finished;
        apply(line);
    }
}

// The variable named `name`, or 0 after the Undefined variable report.
int findOrReport(Session& s, const VariableIndex& names, const std::string& name) {
    int i = names.find(name);
    if (i == 0) reportOutcome(s, CommandOutcome::Rejected, undefinedVariableMessage(name));
    return i;
}

}  // namespace

CommandOutcome enterBounds(Session& s) {
    HostRecord& rec = s.rec;
    VariableIndex names(rec);
    return readItemLines(s, [&](const std::string& line) {
        BoundLine b = parseBoundLine(line);
        if (b.status == BoundStatus::SyntaxError) {
            reportOutcome(s, CommandOutcome::SyntaxError);
            return;
        }
        if (b.status == BoundStatus::OutOfRange) {
            reportOutcome(s, CommandOutcome::Rejected, kOutOfRangeMessage);
            return;
        }
        int i = findOrReport(s, names, b.name);
        if (i == 0) return;
        if (b.hasLower) rec.store.varLower(i) = static_cast<float>(b.lower);
        if (b.hasUpper) rec.store.varUpper(i) = b.upper;
        // Compared after storing, so that a line with one bound is checked against the stored
        // other. With an upper bound of 5, "8<X1" fails and both bounds go back to 0 and kNoBound;
        // equal bounds pass.
        if (rec.store.varLower(i) > rec.store.varUpper(i)) {
            rec.store.varLower(i) = 0.0f;
            rec.store.varUpper(i) = kNoBound;
            reportOutcome(s, CommandOutcome::Rejected, "Bound error, ");
        } else {
            rec.setBoundsFlag(1);
        }
    });
}

CommandOutcome enterVariableKinds(Session& s, VarKind kind) {
    HostRecord& rec = s.rec;
    VariableIndex names(rec);
    return readItemLines(s, [&](const std::string& line) {
        // The whole line is one name, so «X1,X2» is an undefined name.
        if (int i = findOrReport(s, names, line)) setVarKind(rec.store, i, kind);
    });
}

}  // namespace oredit
