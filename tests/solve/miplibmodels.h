// The MIPLIB 3 models of the test data with their catalogue optima, and what a solution
// of one must satisfy.
#pragma once

#include <ostream>
#include <string>

#include "host/record.h"
#include "solve/solve.h"

namespace oredit::test {

struct MiplibModel {
    const char* file;  // in tests/data/miplib, without ".mps"
    double optimum;    // the catalogue's optimum (tests/data/miplib/README.md); all minimise
    double seconds;    // about how long a run to the optimum takes, for choosing test sets
};

inline constexpr MiplibModel kMiplibModels[] = {
    {"p0033", 3089, 0.03},     {"p0201", 7615, 1.6},     {"p0282", 258411, 0.8},
    {"p0548", 8691, 0.15},     {"lseu", 1120, 0.25},     {"mod008", 307, 0.15},
    {"stein27", 18, 0.9},      {"egout", 568.101, 0.03}, {"misc03", 3360, 2.4},
    {"misc07", 2810, 31},      {"vpm1", 20, 0.06},       {"vpm2", 13.75, 2.6},
    {"enigma", 0, 0.22},       {"gt2", 21166, 0.06},     {"bell3a", 878430.32, 1.9},
    {"dcmulti", 188182, 0.76},
};

// Test names and messages show the model's name.
inline void PrintTo(const MiplibModel& m, std::ostream* os) {
    *os << m.file;
}

// The model read by orvane's MPS reader into a record that holds it.
HostRecord readMiplibModel(const std::string& name);

// |value - optimum| relative to the optimum (to 1 for an optimum below 1: enigma's is 0).
double relativeTo(double optimum, double value);

// `s` holds a point of the model in `rec`: within the bounds, whole where the variable is
// integer, satisfying every row (computed here from the record's coefficients), and its
// objective is the objective of that point.
void expectPointOfTheModel(const HostRecord& rec, const solve::Solution& s);

}  // namespace oredit::test
