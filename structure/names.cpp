#include "structure/names.h"

#include <algorithm>
#include <string>

namespace oredit {

namespace {

// The last place that holds a name: the n + m places of the counts, within the table.
int lastNamePlace(const HostRecord& rec, int vars, int cons) {
    return std::min(vars + std::max(cons, 0), rec.store.varName.size());
}

// The name at `place` goes; the places behind it up to `last` move down one, and `last`
// is left empty.
void removePlace(HostRecord& rec, int place, int last) {
    Array1<std::string>& names = rec.store.varName;
    for (int p = place + 1; p <= last; ++p)
        names(p - 1) = std::move(names(p));
    names(last).clear();
}

}  // namespace

void openVariableName(HostRecord& rec) {
    Array1<std::string>& names = rec.store.varName;
    const int n = rec.numVars;
    if (n < 1 || n > names.size()) return;
    // The old places n .. n - 1 + m go to n + 1 .. n + m; one beyond the table is dropped.
    const int last = lastNamePlace(rec, n - 1, rec.numCons);
    for (int p = last; p >= n; --p)
        if (p + 1 <= names.size()) names(p + 1) = std::move(names(p));
    names(n).clear();
}

void closeVariableName(HostRecord& rec, int k) {
    const int last = lastNamePlace(rec, rec.numVars, rec.numCons);
    if (k >= 1 && k <= last) removePlace(rec, k, last);
}

void closeConstraintName(HostRecord& rec, int i) {
    const int place = rec.numVars + i;
    const int last = lastNamePlace(rec, rec.numVars, rec.numCons);
    if (i >= 1 && place <= last) removePlace(rec, place, last);
}

void clearNewConstraintName(HostRecord& rec) {
    const int place = rec.numVars + rec.numCons;
    if (rec.numCons >= 1 && rec.store.varName.inRange(place)) rec.store.varName(place).clear();
}

}  // namespace oredit
