#include <string>

#include "freeform/handlers.h"
#include "freeform/listing/listing.h"
#include "host/text.h"

namespace oredit {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

struct BoundLine {
    bool valid = false;
    bool hasLower = false, hasUpper = false;
    double lower = 0;
    float upper = 0;
    std::string name;
};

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
    std::string a = line.substr(0, at);
    std::string r = line.substr(at + 1);
    bool lessForm = rel == '<';
    std::size_t second = r.find(rel);
    b.valid = true;
    if (second != std::string::npos) {
        double left = readLeadingNumber(a);
        double right = readLeadingNumber(std::string_view(r).substr(second + 1));
        b.name = r.substr(0, second);
        b.lower = lessForm ? left : right;
        b.upper = static_cast<float>(lessForm ? right : left);
        b.hasLower = b.hasUpper = true;
    } else if (!a.empty() && isCapital(a[0])) {
        b.name = a;
        if (lessForm) {
            b.upper = static_cast<float>(readLeadingNumber(r));
            b.hasUpper = true;
        } else {
            b.lower = readLeadingNumber(r);
            b.hasLower = true;
        }
    } else {
        b.name = r;
        if (lessForm) {
            b.lower = readLeadingNumber(a);
            b.hasLower = true;
        } else {
            b.upper = static_cast<float>(readLeadingNumber(a));
            b.hasUpper = true;
        }
    }
    return b;
}

// Reads ">> " lines until an empty one ends the command; `apply` takes each other line,
// normalised.
template <class Apply>
CommandOutcome readItemLines(Session& s, Apply apply) {
    for (;;) {
        s.con.print(">> ");
        std::string line = normalizeCommandText(s.con.readLine());
        if (line.empty()) return CommandOutcome::Finished;
        apply(line);
    }
}

// The variable named `name`, or 0 after the Undefined variable report.
int findOrReport(Session& s, const NameIndex& names, const std::string& name) {
    int i = names.find(name);
    if (i == 0) reportOutcome(s, CommandOutcome::Rejected, undefinedVariableMessage(name));
    return i;
}

}  // namespace

CommandOutcome enterBounds(Session& s) {
    HostRecord& rec = s.rec;
    NameIndex names(rec);
    return readItemLines(s, [&](const std::string& line) {
        BoundLine b = parseBoundLine(line);
        if (!b.valid) {
            reportOutcome(s, CommandOutcome::SyntaxError);
            return;
        }
        int i = findOrReport(s, names, b.name);
        if (i == 0) return;
        if (b.hasLower) rec.store.varLower(i) = static_cast<float>(b.lower);
        if (b.hasUpper) rec.store.varUpper(i) = b.upper;
        if (rec.store.varLower(i) > rec.store.varUpper(i)) {
            rec.store.varLower(i) = 0.0f;
            rec.store.varUpper(i) = kNoBound;
            reportOutcome(s, CommandOutcome::Rejected, "Bound error, ");
        } else {
            rec.setBoundsFlag(1);
        }
    });
}

CommandOutcome enterVariableKinds(Session& s, int kind) {
    HostRecord& rec = s.rec;
    NameIndex names(rec);
    return readItemLines(s, [&](const std::string& line) {
        // The whole line is one name, so «X1,X2» is an undefined name.
        if (int i = findOrReport(s, names, line)) rec.store.varKind(i) = kind;
    });
}

}  // namespace oredit
