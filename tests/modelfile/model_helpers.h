// Small models and comparisons shared by the model-file tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/record.h"

namespace oredit::test {

// The two-variable DEMO model: maximise 3 x1 + 5 x2, x1 <= 4, x1 + 2 x2 <= 10.
inline void makeDemo(HostRecord& rec) {
    rec.numVars = 2;
    // Only x1 + 2 x2 <= 10 counts as a row; x1 <= 4 is held as an upper bound on the variable.
    rec.numCons = 1;
    rec.objSense = 1;
    if (rec.variant().hasGoals()) rec.numGoals = 1;
    rec.problemName = "DEMO";
    // The counts are set before this call and the store is written only after it, at indexes from
    // 1 up to those counts.
    rec.sizeModelStore(0);
    rec.store.varName(1) = "X1";
    rec.store.varName(2) = "X2";
    if (rec.variant().hasGoals()) {
        rec.store.goalSense(1) = 1;
        rec.store.goalCoef(1, 1) = 3;
        rec.store.goalCoef(1, 2) = 5;
    } else {
        rec.store.objCoef(1) = 3;
        rec.store.objCoef(2) = 5;
    }
    rec.store.varUpper(1) = 4;
    rec.setCoefficient(1, 1, 1);
    // The arguments are row, column, value: this is the 2 of 2 x2 in row 1.
    rec.setCoefficient(1, 2, 2);
    rec.store.conType(1) = 1;
    rec.store.conRhs(1) = 10;
    rec.setBoundsFlag(1);
    rec.modelPresent = 1;
}

// Every part of the model a file carries, compared field by field.
inline void expectSameModel(const HostRecord& a, const HostRecord& b) {
    // The variant of a alone decides which parts are compared, so b should be a record of the same
    // kind.
    const Variant& v = a.variant();
    // A differing count ends the comparison here, so the loops below never index b by counts it
    // does not share. The calling test itself runs on.
    ASSERT_EQ(a.numVars, b.numVars);
    ASSERT_EQ(a.numCons, b.numCons);
    EXPECT_EQ(a.problemName, b.problemName);
    if (v.hasGoals()) {
        ASSERT_EQ(a.numGoals, b.numGoals);
        for (int g = 1; g <= a.numGoals; ++g) {
            EXPECT_EQ(a.store.goalSense(g), b.store.goalSense(g)) << "goal " << g;
            for (int j = 1; j <= a.numVars; ++j)
                EXPECT_EQ(a.store.goalCoef(g, j), b.store.goalCoef(g, j))
                    << "goal " << g << " var " << j;
        }
    } else {
        // Compared only without goals; otherwise each goal's own sense is compared instead.
        EXPECT_EQ(a.objSense, b.objSense);
        for (int j = 1; j <= a.numVars; ++j)
            EXPECT_EQ(a.store.objCoef(j), b.store.objCoef(j)) << "var " << j;
    }
    if (v.hasQuadratic()) {
        // The full square is walked, so (1,2) and (2,1) are each compared.
        for (int r = 1; r <= a.numVars; ++r)
            for (int c = 1; c <= a.numVars; ++c)
                EXPECT_EQ(a.store.quadCoef(r, c), b.store.quadCoef(r, c))
                    << "Q(" << r << "," << c << ")";
    }
    for (int j = 1; j <= a.numVars; ++j) {
        EXPECT_EQ(a.store.varName(j), b.store.varName(j)) << "var " << j;
        EXPECT_EQ(a.store.varLower(j), b.store.varLower(j)) << "var " << j;
        EXPECT_EQ(a.store.varUpper(j), b.store.varUpper(j)) << "var " << j;
        if (v.hasVarKinds) {
            EXPECT_EQ(a.store.varKind(j), b.store.varKind(j)) << "var " << j;
        }
    }
    for (int i = 1; i <= a.numCons; ++i) {
        EXPECT_EQ(a.store.conType(i), b.store.conType(i)) << "row " << i;
        EXPECT_EQ(a.store.conRhs(i), b.store.conRhs(i)) << "row " << i;
        // Coefficients are looked up by place, zeros included, so two records whose nodes are
        // linked or numbered differently still match.
        for (int j = 1; j <= a.numVars; ++j)
            EXPECT_EQ(a.getCoefficient(i, j), b.getCoefficient(i, j))
                << "a(" << i << "," << j << ")";
    }
    EXPECT_EQ(a.boundsFlag(), b.boundsFlag());
}

}  // namespace oredit::test
