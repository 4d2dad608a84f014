// The public LP models of the test data with their published optima.
#pragma once

#include <string>

#include "host/record.h"

namespace oredit::test {

struct PublicModel {
    const char* file;  // in tests/data/mps, without ".mps"
    double optimum;    // the published netlib optimum (tests/data/mps/README.md)
};

inline constexpr PublicModel kPublicModels[] = {
    {"afiro", -464.753142857143},   {"adlittle", 225494.963162383},
    {"blend", -30.8121498458282},   {"boeing2", -315.018728015202},
    {"kb2", -1749.90012990619},     {"recipe", -266.616},
    {"sc50a", -64.5750770585645},   {"sc50b", -70},
    {"share2b", -415.73224074142},  {"stocfor1", -41131.9762194367},
    {"vtp-base", 129831.462461361},
};

// The model read by orvane's MPS reader into a record that holds it.
HostRecord readPublicModel(const std::string& name);

}  // namespace oredit::test
