#include "modelfile/mpsmodel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/errors.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "modelfile/fileerror.h"
#include "modelfile/modellimits.h"

namespace oredit::mps {

namespace {

constexpr float kNoBound = 1e30f;

// The key of a fixed word, made when compiling.
consteval NameKey word(std::string_view w) {
    return keyOf(w);
}

// The second constraint of a ranged row: the limit the file's right-hand side does not
// give, over the same coefficients.
struct AddedRow {
    int from;  // the ranged row
    Relation relation;
    float rhs;
    std::string name;
};

bool isRanged(const Model& model, std::size_t row) {
    return model.rangeLine[row] != 0 && model.range[row] != 0.0f;
}

int nodesOfRow(const Model::Nodes& s, std::size_t row) {
    int count = 0;
    for (int k = s.head[row]; k != 0; k = s.next[static_cast<std::size_t>(k) - 1])
        ++count;
    return count;
}

// The name of the added row: the ranged row's name and ".LO" for a lower limit (>=) or
// ".UP" for an upper one (<=), and a number after it where a row has that name already.
std::string addedRowName(const std::string& name, Relation relation,
                         std::unordered_set<std::string>& taken) {
    const std::string base = name + (relation == Relation::Greater ? ".LO" : ".UP");
    std::string chosen = base;
    for (int tail = 2; taken.count(chosen) != 0; ++tail)
        chosen = base + std::to_string(tail);
    taken.insert(chosen);
    return heldText(chosen, "the name of a ranged row's second constraint");
}

// A ranged row holds b - |R| <= row <= b (L), b <= row <= b + |R| (G), and b <= row <=
// b + R or b + R <= row <= b (E, by the sign of R): the row keeps the limit b, and the
// other limit is a row added after the file's rows. A range of 0 makes an L or G row an
// equality, and adds nothing.
std::vector<AddedRow> applyRanges(Model& model) {
    std::vector<AddedRow> added;
    std::unordered_set<std::string> taken;
    for (std::size_t row = 0; row < model.rowNames.size(); ++row) {
        if (model.rangeLine[row] == 0) continue;
        const float r = model.range[row];
        Relation& type = model.rowTypes[row];
        if (r == 0.0f) {
            type = Relation::Equal;
            continue;
        }
        if (taken.empty()) taken.insert(model.rowNames.begin(), model.rowNames.end());
        const double b = model.rhs[row];
        Relation other = Relation::Greater;
        double limit = b - std::fabs(r);
        if (type == Relation::Greater || (type == Relation::Equal && r > 0)) {
            other = Relation::Less;
            limit = b + std::fabs(r);
        }
        if (type == Relation::Equal)
            type = other == Relation::Less ? Relation::Greater : Relation::Less;
        if (!roundsToFiniteSingle(limit))
            refuseLine(err::overflow, loc::mpsValueTooLarge, model.rangeLine[row],
                       "the range of " + model.rowNames[row] + " reaches beyond single precision");
        added.push_back({static_cast<int>(row) + 1, other, static_cast<float>(limit),
                         addedRowName(model.rowNames[row], other, taken)});
    }
    return added;
}

// Drops the nodes of places given 0 last (rare), the others linked again in the order
// they were made, which keeps every row's columns ascending.
void dropZeroedNodes(Model::Nodes& s) {
    if (!s.zeroed) return;
    std::vector<int> rowOf(s.value.size(), 0);
    for (std::size_t row = 0; row < s.head.size(); ++row)
        for (int k = s.head[row]; k != 0; k = s.next[static_cast<std::size_t>(k) - 1])
            rowOf[static_cast<std::size_t>(k) - 1] = static_cast<int>(row) + 1;
    Model::Nodes old;
    std::swap(old, s);
    s.head.assign(old.head.size(), 0);
    s.tail.assign(old.tail.size(), 0);
    for (std::size_t k = 0; k < old.value.size(); ++k)
        if (old.value[k] != 0.0f) addNode(s, rowOf[k], old.column[k], old.value[k]);
}

// The added rows' coefficients: copies of their ranged rows', after every node of the
// file's rows, so that each row's walk still goes to higher nodes.
void copyRangedRows(Model::Nodes& s, const std::vector<AddedRow>& added, std::size_t fileRows) {
    s.head.resize(fileRows + added.size(), 0);
    s.tail.resize(fileRows + added.size(), 0);
    for (std::size_t q = 0; q < added.size(); ++q) {
        const int to = static_cast<int>(fileRows + q) + 1;
        for (int k = s.head[static_cast<std::size_t>(added[q].from) - 1]; k != 0;
             k = s.next[static_cast<std::size_t>(k) - 1])
            appendNode(s, to, s.column[static_cast<std::size_t>(k) - 1],
                       s.value[static_cast<std::size_t>(k) - 1]);
    }
}

// The node pool as the read built it. The pool keeps the size setCoefficient would have
// grown it to for this many nodes, so the record is the same as if each node had been
// inserted one by one.
void storeNodes(Model::Nodes& nodes, HostRecord& rec) {
    ModelStore& s = rec.store;
    const int count = static_cast<int>(nodes.value.size());
    const int initial = s.nodeValue.size();
    // Node indexes are 16-bit, as setCoefficient refuses them.
    if (count > kMaxNodes) raiseError(err::outOfMemory, loc::nodePoolFull, "node pool full");
    int pool = initial;
    while (pool < count) {
        int grown = pool + (pool / 2 > 1000 ? pool / 2 : 1000);
        pool = grown > kMaxNodes ? kMaxNodes : grown;
    }
    nodes.value.resize(static_cast<std::size_t>(pool), 0.0f);
    nodes.column.resize(static_cast<std::size_t>(pool), 0);
    nodes.next.resize(static_cast<std::size_t>(pool), 0);
    s.nodeValue.adopt(std::move(nodes.value));
    s.nodeCol.adopt(std::move(nodes.column));
    s.nodeNext.adopt(std::move(nodes.next));
    if (pool > initial) regrowHostArrays(rec);
    for (int i = 1; i <= rec.numCons; ++i)
        s.rowHead(i) = nodes.head[static_cast<std::size_t>(i) - 1];
    rec.freeNode = count + 1;
}

void takeBound(HostRecord& rec, NameKey type, int k, float value) {
    ModelStore& s = rec.store;
    rec.setBoundsFlag(1);
    if (type == word("UP")) {
        s.varUpper(k) = value;
    } else if (type == word("FX")) {
        s.varLower(k) = value;
        s.varUpper(k) = value;
    } else if (type == word("FR")) {
        s.varLower(k) = -kNoBound;
        s.varUpper(k) = kNoBound;
    } else if (type == word("MI")) {
        s.varLower(k) = -kNoBound;
    } else if (type == word("PL")) {
        s.varUpper(k) = kNoBound;
    } else if (type == word("BV")) {
        setVarKind(s, k, VarKind::Binary);
        s.varLower(k) = 0.0f;
        s.varUpper(k) = 1.0f;
    } else if (type == word("LI")) {
        setVarKind(s, k, VarKind::Integer);
        s.varLower(k) = value;
    } else if (type == word("UI")) {
        setVarKind(s, k, VarKind::Integer);
        s.varUpper(k) = value;
    } else if (type == word("SC")) {
        s.varUpper(k) = value;  // the bound is kept; semi-continuity is not
    } else {
        s.varLower(k) = value;  // "LO", and any type the reader does not know
    }
}

// The store's quadratic part: sum of q(i, j) x(i) x(j) over ordered pairs, as 0.5 x'Hx:
// q(j, j) = H(j, j) / 2, and each pair's H(i, j) on the place of the lower index first.
void storeQuadratic(const Model& model, HostRecord& rec) {
    const auto n = static_cast<long>(model.columnNames.size());
    std::unordered_map<long, double> q;
    for (const Model::QuadraticEntry& e : model.quadratic) {
        const int a = std::min(e.first, e.second), b = std::max(e.first, e.second);
        const bool half = a == b || model.fullMatrix;
        q[(a - 1) * n + (b - 1)] += half ? 0.5 * e.value : static_cast<double>(e.value);
    }
    for (const auto& [place, value] : q) {
        if (!roundsToFiniteSingle(value))
            raiseError(err::overflow, loc::mpsValueTooLarge,
                       "a quadratic coefficient is beyond single precision");
        rec.store.quadCoef(static_cast<int>(place / n) + 1, static_cast<int>(place % n) + 1) =
            static_cast<float>(value);
    }
}

void fillConstraints(Model& model, HostRecord& rec, const std::vector<AddedRow>& added) {
    ModelStore& s = rec.store;
    const int n = rec.numVars;
    const int fileRows = static_cast<int>(model.rowNames.size());
    // Constraint names stand behind the n variable names.
    for (int i = 1; i <= fileRows; ++i) {
        const auto at = static_cast<std::size_t>(i) - 1;
        s.varName(n + i) = std::move(model.rowNames[at]);
        setRelation(s, i, model.rowTypes[at]);
        s.conRhs(i) = model.rhs[at];
    }
    for (std::size_t q = 0; q < added.size(); ++q) {
        const int i = fileRows + static_cast<int>(q) + 1;
        s.varName(n + i) = added[q].name;
        setRelation(s, i, added[q].relation);
        s.conRhs(i) = added[q].rhs;
    }
}

}  // namespace

void checkLimits(const Model& model, const HostRecord& rec) {
    auto refuse = [](int location, std::size_t count, const char* what, int limit) {
        refuseModel(location, "The MPS file has " + std::to_string(count) + " " + what +
                                  "; the editor holds at most " + std::to_string(limit) + ".");
    };
    std::size_t rows = model.rowNames.size();
    long nonzeros = model.nonzeros;
    for (std::size_t row = 0; row < model.rowNames.size(); ++row)
        if (isRanged(model, row)) {
            ++rows;
            nonzeros += nodesOfRow(model.nodes, row);
        }
    const std::size_t n = model.columnNames.size();
    if (n > static_cast<std::size_t>(rec.maxVariables()))
        refuse(loc::mpsTooManyNames, n, "columns", rec.maxVariables());
    if (rows > static_cast<std::size_t>(rec.maxConstraints()))
        refuse(loc::mpsTooManyNames, rows,
               rows == model.rowNames.size() ? "rows" : "rows with its ranged rows held twice",
               rec.maxConstraints());
    if (nonzeros > kMaxNodes)
        refuse(loc::mpsTooManyCoefficients, static_cast<std::size_t>(nonzeros), "coefficients",
               kMaxNodes);
}

void fillRecord(Model& model, HostRecord& rec, MpsReadReport& report) {
    dropZeroedNodes(model.nodes);
    const std::vector<AddedRow> added = applyRanges(model);
    const int n = static_cast<int>(model.columnNames.size());
    const std::size_t fileRows = model.rowNames.size();
    rec.numVars = n;
    rec.numCons = static_cast<int>(fileRows + added.size());
    rec.objSense = model.objSense;
    rec.problemName = std::move(model.problemName);
    // The bounds flag is only ever set: one left by the model held before stays.
    rec.sizeModelStore(0);
    rec.growNameTable(n + rec.numCons);
    fillConstraints(model, rec, added);
    ModelStore& s = rec.store;
    for (int k = 1; k <= n; ++k) {
        const auto at = static_cast<std::size_t>(k) - 1;
        s.varName(k) = std::move(model.columnNames[at]);
        s.objCoef(k) = model.objective[at];
        if (!model.integer[at]) continue;
        setVarKind(s, k, VarKind::Integer);
        rec.setBoundsFlag(1);
        // As the common readers take an integer column that no bound line names.
        if (!model.bounded[at]) s.varUpper(k) = 1.0f;
    }
    copyRangedRows(model.nodes, added, fileRows);
    storeNodes(model.nodes, rec);
    for (const Model::Bound& b : model.bounds)
        takeBound(rec, b.type, b.column, b.value);
    if (!model.quadratic.empty()) storeQuadratic(model, rec);
    report.rangedRows = static_cast<int>(added.size());
}

}  // namespace oredit::mps
