/*
 * Builds the models the solver tests run on as records with their store filled in. recordWith sets
 * the counts, sizes the store and writes names and rows; the objective and goals go in afterwards,
 * since they need the sized store. productMix and multiKnapsack follow that path, while
 * readPublicModel goes through readMpsModel.
 */
#include "solvetest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "modelfile/mps.h"
#include "publicmodels.h"

namespace oredit::test {

HostRecord recordWith(EditorKind kind, int n, const std::vector<RowSpec>& rows, int goals) {
    HostRecord rec(kind);
    rec.numVars = n;
    rec.numCons = static_cast<int>(rows.size());
    // The counts must be set before sizeModelStore, which takes its dimensions from the record;
    // `goals` is ignored for a kind without goals.
    if (rec.variant().hasGoals()) rec.numGoals = goals;
    rec.sizeModelStore(0);
    rec.problemName = "TEST";
    for (int j = 1; j <= n; ++j)
        rec.store.varName(j) = "X" + std::to_string(j);
    for (int i = 1; i <= rec.numCons; ++i) {
        const RowSpec& r = rows[i - 1];
        // A row shorter than n leaves its remaining coefficients unset, and surplus entries are
        // ignored.
        for (int j = 1; j <= n && j <= static_cast<int>(r.coef.size()); ++j)
            rec.setCoefficient(i, j, r.coef[j - 1]);
        rec.store.conType(i) = r.relation;
        rec.store.conRhs(i) = r.rhs;
    }
    rec.modelPresent = 1;
    return rec;
}

void setGoal(HostRecord& rec, int g, const std::vector<float>& coef, int sense) {
    for (int j = 1; j <= static_cast<int>(coef.size()); ++j)
        rec.store.goalCoef(g, j) = coef[j - 1];
    rec.store.goalSense(g) = sense;
}

void setObjective(HostRecord& rec, const std::vector<float>& coef, int sense) {
    for (int j = 1; j <= static_cast<int>(coef.size()); ++j)
        rec.store.objCoef(j) = coef[j - 1];
    rec.objSense = sense;
}

HostRecord readMpsModel(const std::string& file) {
    HostRecord rec(EditorKind::Orvane);
    std::ifstream in(file, std::ios::binary);
    // A file that does not open fails the test without stopping it, so the caller still gets a
    // record.
    EXPECT_TRUE(in) << file;
    readMpsFile(in, rec);
    rec.modelPresent = 1;
    return rec;
}

HostRecord productMix() {
    HostRecord rec =
        recordWith(EditorKind::Orvane, 2, {{{1, 0}, 1, 4}, {{0, 2}, 1, 12}, {{3, 2}, 1, 18}});
    rec.problemName = "MIX";
    setObjective(rec, {3, 5}, 1);
    return rec;
}

HostRecord readPublicModel(const std::string& name) {
    return readMpsModel(std::string(OREDIT_MPS_DIR) + "/" + name + ".mps");
}

HostRecord multiKnapsack(bool tight) {
    const int n = 40;
    std::vector<RowSpec> rows;
    int first = tight ? 0 : 1;
    for (int r = first; r < first + 3; ++r) {
        std::vector<float> w;
        // Weights lie in 20..80: for r = 0, j = 1 the remainder is 37 and the weight 57.
        for (int j = 1; j <= n; ++j)
            w.push_back(static_cast<float>(20 + (j * (37 + 14 * r) + 11 * r) % 61));
        rows.push_back({w, 1, tight ? 600.0f : 1500.0f});
    }
    HostRecord rec = recordWith(EditorKind::Orvane, n, rows);
    std::vector<float> v;
    for (int j = 1; j <= n; ++j)
        v.push_back(static_cast<float>(30 + (j * 53) % 47));
    setObjective(rec, v, 1);
    for (int j = 1; j <= n; ++j)
        rec.store.varKind(j) = 2;
    return rec;
}

// Takes the first match; without one the test fails but runs on with 0.
double valueOf(const solve::Solution& s, const std::string& name) {
    for (const solve::VariableValue& v : s.variables)
        if (v.name == name) return v.value;
    ADD_FAILURE() << "no variable " << name;
    return 0;
}

}  // namespace oredit::test
