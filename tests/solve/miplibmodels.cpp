/*
 * Loads catalogue models into records and checks a solver's answer against them. The point check
 * takes the variable values from the solution and recomputes the objective and row activities from
 * the record, so a wrong sum in the solution shows up.
 */
#include "miplibmodels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/storecodes.h"
#include "host/text.h"
#include "solvetest.h"

namespace oredit::test {

HostRecord readMiplibModel(const std::string& name) {
    return readMpsModel(std::string(OREDIT_MIPLIB_DIR) + "/" + name + ".mps");
}

double relativeTo(double optimum, double value) {
    // For an optimum of 3089, a value of 3090 gives 1/3089, about 0.0003.
    return std::fabs(value - optimum) / std::max(1.0, std::fabs(optimum));
}

void expectPointOfTheModel(const HostRecord& rec, const solve::Solution& s) {
    ASSERT_TRUE(s.hasSolution);
    // A failed assertion leaves only this helper, not the calling test; this one keeps the
    // indexing below in range.
    ASSERT_EQ(static_cast<int>(s.variables.size()), rec.numVars);
    std::vector<double> x(rec.numVars);
    double objective = 0;
    for (int j = 1; j <= rec.numVars; ++j) {
        const double v = x[j - 1] = s.variables[j - 1].value;
        objective += asWritten(rec.store.objCoef(j)) * v;
        EXPECT_GE(v, asWritten(rec.store.varLower(j)) - 1e-9) << rec.store.varName(j);
        EXPECT_LE(v, asWritten(rec.store.varUpper(j)) + 1e-9) << rec.store.varName(j);
        if (varKindOf(rec.store, j) != VarKind::Continuous) {
            // Compared exactly, so 3.9999999 fails.
            EXPECT_EQ(v, std::round(v)) << rec.store.varName(j);
        }
    }
    EXPECT_LE(std::fabs(objective - s.objective), 1e-9 * std::max(1.0, std::fabs(objective)));
    for (int i = 1; i <= rec.numCons; ++i) {
        // The tolerance grows with the row's largest term: 5000 - 5000 allows an error of 0.005.
        double activity = 0, size = 1;
        for (int j = 1; j <= rec.numVars; ++j) {
            const double a = asWritten(static_cast<float>(rec.getCoefficient(i, j)));
            activity += a * x[j - 1];
            size = std::max(size, std::fabs(a * x[j - 1]));
        }
        const double rhs = asWritten(rec.store.conRhs(i)), tol = 1e-6 * size;
        const Relation relation = relationOf(rec.store, i);
        // An equality row passes through both checks.
        if (relation != Relation::Greater) {
            EXPECT_LE(activity, rhs + tol) << "row " << i;
        }
        if (relation != Relation::Less) {
            EXPECT_GE(activity, rhs - tol) << "row " << i;
        }
    }
}

}  // namespace oredit::test
