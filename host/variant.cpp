#include "host/variant.h"

namespace oredit {

namespace {

const Variant kOrvane{EditorKind::Orvane,
                      "orvane",
                      "LP",
                      "TORVA.TXT",
                      45,
                      14,
                      2000,
                      81,
                      {81, 181, 21, 22},
                      "The data file is not an LP problem.  Please try again.",
                      true,
                      true,
                      false,
                      false,
                      true,
                      true,
                      2,
                      10,
                      22,
                      "TORVA.REC"};

const Variant kTaberin{EditorKind::Taberin,
                       "taberin",
                       "GP",
                       "DASSO.TXT",
                       23,
                       15,
                       2000,
                       181,
                       {181, 81},
                       "The data file is not a GP problem.  Please try again.",
                       false,
                       false,
                       true,
                       false,
                       true,
                       true,
                       2,
                       6,
                       12,
                       "DASSO.REC"};

const Variant kMuskal{EditorKind::Muskal,
                      "muskal",
                      "QP",
                      "PINTRA.TXT",
                      23,
                      14,
                      1000,
                      191,
                      {191},
                      "The data file is not a QP problem.  Please try again.",
                      false,
                      false,
                      false,
                      true,
                      false,
                      false,
                      0,
                      10,
                      16,
                      "PINTRA.REC"};

}  // namespace

std::string Variant::freeFormatTitlePrefix() const {
    return std::string("Free Format ") + modelWord + " Model Entry for ";
}

std::string Variant::headerTitlePrefix() const {
    return std::string(modelWord) + " Model Entry for ";
}

std::string Variant::newModelPageTitle() const {
    return std::string("Enter the Coefficients of the ") + modelWord + " Model";
}

const Variant& variantFor(EditorKind kind) {
    switch (kind) {
        case EditorKind::Orvane:
            return kOrvane;
        case EditorKind::Taberin:
            return kTaberin;
        case EditorKind::Muskal:
            return kMuskal;
    }
    return kOrvane;
}

const Variant* variantByName(const std::string& name) {
    for (const Variant* v : {&kOrvane, &kTaberin, &kMuskal})
        if (name == v->programName) return v;
    return nullptr;
}

}  // namespace oredit
