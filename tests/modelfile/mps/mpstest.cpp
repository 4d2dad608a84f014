/*
 * Turns MPS text into records and back and reports how two models differ, so a test can compare
 * the result with an empty string. The comparisons stop at the first mismatch and return it as
 * text. Sizes are compared before anything is indexed, because the later loops run over both
 * stores with the counts of the first. Comparing ranged rows builds on the plain comparison: it
 * evens out what may differ in form, then checks the limits separately. The remaining helpers
 * build input lines, capture refusals and load model files.
 */
#include "mpstest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/errors.h"
#include "host/text.h"

namespace oredit::test {

MpsRead readMpsText(const std::string& text) {
    MpsRead r;
    std::istringstream in(text);
    r.report = readMpsFile(in, r.rec);
    return r;
}

std::string writeMpsText(HostRecord& rec) {
    // Packing changes the record, hence the non-const reference. It has to come before the write,
    // which takes the columns of such a store from its packed arrays.
    if (rec.variant().hasPacking) rec.packColumns();
    std::ostringstream out;
    writeMpsFile(rec, out);
    return out.str();
}

std::string modelDifference(const HostRecord& a, const HostRecord& b, bool constraintNames,
                            double tolerance) {
    auto differ = [tolerance](float x, float y) {
        // Zero tolerance asks for exact equality. Otherwise the allowance scales with x, the first
        // model's value, so when x is 0 any nonzero y differs.
        if (tolerance == 0) return x != y;
        return std::fabs(static_cast<double>(x) - y) >
               tolerance * std::fabs(static_cast<double>(x));
    };
    std::ostringstream d;
    if (a.numVars != b.numVars) d << "numVars " << a.numVars << " vs " << b.numVars;
    if (a.numCons != b.numCons) d << "numCons " << a.numCons << " vs " << b.numCons;
    if (a.objSense != b.objSense) d << "objSense " << a.objSense << " vs " << b.objSense;
    if (!d.str().empty()) return d.str();
    const ModelStore& s = a.store;
    const ModelStore& t = b.store;
    int n = a.numVars;
    int m = a.numCons;
    // Variable names match on their first eight normalised characters, as a written file keeps no
    // more: LONGNAME12 equals LONGNAME.
    auto cut = [](const std::string& name) { return normaliseCommandText(name).substr(0, 8); };
    for (int j = 1; j <= n; ++j) {
        if (cut(s.varName(j)) != cut(t.varName(j)))
            return "varName " + std::to_string(j) + ": " + s.varName(j) + " vs " + t.varName(j);
        if (differ(s.objCoef(j), t.objCoef(j))) d << "objCoef " << j;
        if (differ(s.varLower(j), t.varLower(j))) d << "varLower " << j;
        if (differ(s.varUpper(j), t.varUpper(j))) d << "varUpper " << j;
        if (s.varKind(j) != t.varKind(j)) d << "varKind " << j;
        if (!d.str().empty()) return d.str() + " (" + s.varName(j) + ")";
    }
    for (int i = 1; i <= m; ++i) {
        // Constraint names sit after the n variable names in the same array, and are compared
        // whole.
        if (constraintNames && s.varName(n + i) != t.varName(n + i))
            return "constraint name " + std::to_string(i);
        if (s.conType(i) != t.conType(i)) d << "conType " << i;
        if (differ(s.conRhs(i), t.conRhs(i)))
            d << "conRhs " << i << ": " << s.conRhs(i) << " vs " << t.conRhs(i);
        // Row lists are ordered by column: walk both together.
        int p = s.rowHead(i);
        int q = t.rowHead(i);
        // Node 0 ends a list, so a row that runs out before its partner counts as a difference. A
        // mismatch already noted for this row skips the walk.
        while (d.str().empty() && (p != 0 || q != 0)) {
            if (p == 0 || q == 0 || s.nodeCol(p) != t.nodeCol(q) ||
                differ(s.nodeValue(p), t.nodeValue(q))) {
                d << "row " << i << " differs";
                break;
            }
            p = s.nodeNext(p);
            q = t.nodeNext(q);
        }
        if (!d.str().empty()) return d.str();
    }
    return {};
}

namespace {

struct Limits {
    float lower = -1e30f;
    float upper = 1e30f;
};

// The limits of constraint i of the file's rows: its own, and the one of the row added for
// its range (named after it with ".LO" or ".UP").
Limits rowLimits(const HostRecord& rec, int i, int fileRows) {
    const ModelStore& s = rec.store;
    const int n = rec.numVars;
    Limits l;
    const int type = s.conType(i);
    // Type 1 bounds only from above and -1 only from below; any other type sets both sides. An L
    // row with right-hand side 4 and a ".LO" row at 1 gives 1 to 4, and so does an E row at 1 with
    // a ".UP" row at 4.
    if (type != -1) l.upper = s.conRhs(i);
    if (type != 1) l.lower = s.conRhs(i);
    for (int j = fileRows + 1; j <= rec.numCons; ++j) {
        if (s.varName(n + j) == s.varName(n + i) + ".LO") l.lower = s.conRhs(j);
        if (s.varName(n + j) == s.varName(n + i) + ".UP") l.upper = s.conRhs(j);
    }
    return l;
}

}  // namespace

std::string rowLimitsDifference(const MpsRead& a, const MpsRead& b) {
    const int m = a.rec.numCons - a.report.rangedRows;
    if (a.rec.numVars != b.rec.numVars || m != b.rec.numCons - b.report.rangedRows ||
        a.report.rangedRows != b.report.rangedRows)
        return "sizes";
    // The variables and each file row's coefficients as modelDifference compares them.
    HostRecord x = a.rec, y = b.rec;
    // Only the copies are cut to the file's rows and given equal types and right-hand sides, so
    // modelDifference sees just variables and coefficients. The originals keep the added rows that
    // rowLimits needs.
    x.numCons = y.numCons = m;
    for (int i = 1; i <= m; ++i) {
        x.store.conType(i) = y.store.conType(i) = 2;
        x.store.conRhs(i) = y.store.conRhs(i) = 0;
    }
    if (std::string d = modelDifference(x, y, false); !d.empty()) return d;
    for (int i = 1; i <= m; ++i) {
        const int n = a.rec.numVars;
        if (a.rec.store.varName(n + i) != b.rec.store.varName(n + i))
            return "constraint name " + std::to_string(i);
        const Limits p = rowLimits(a.rec, i, m), q = rowLimits(b.rec, i, m);
        if (p.lower != q.lower || p.upper != q.upper)
            return "limits of " + a.rec.store.varName(n + i);
    }
    return {};
}

Refusal refusalOf(const std::string& text, EditorKind kind) {
    HostRecord rec(kind);
    // Only EditorError counts as a refusal; any other exception reaches the test.
    try {
        readMpsText(text, rec);
    } catch (const EditorError& e) {
        return {e.code(), e.what()};
    }
    return {};
}

std::string fixedLine(std::initializer_list<std::string> fields) {
    static const std::size_t start[6] = {2, 5, 15, 25, 40, 50};
    std::string line;
    std::size_t k = 0;
    for (const std::string& f : fields) {
        if (k == 6) break;
        if (!f.empty()) {
            // Pads up to the field's column, or cuts an earlier field that runs into it: twelve
            // characters from column 5 keep ten when a field follows at column 15.
            line.resize(start[k] - 1, ' ');
            line += f;
        }
        ++k;
    }
    return line;
}

std::string fileText(const std::filesystem::path& p) {
    // Binary mode keeps the line ends as stored.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::filesystem::path> publicModels() {
    std::vector<std::filesystem::path> files;
    std::filesystem::path dir(OREDIT_MPS_DIR);
    std::error_code ec;
    // With the error code a missing folder gives false instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".mps") files.push_back(e.path());
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace oredit::test
