// What the fixed-format screens do differently in the three editors, decided once from the
// variant: the objective rows of the coefficient layout, the header form's field 1 and
// field 7, and what follows the coefficient pages.
#pragma once

#include <string>

#include "host/record.h"
#include "host/variant.h"

namespace oredit {

struct FormVariant {
    // The objective part of the coefficient layout: one linear row; one row per goal,
    // each with a MAX/MIN sense field over its label; or the linear row followed by one
    // quadratic row per variable.
    using Objective = ObjectiveKind;
    Objective objective = Objective::Linear;

    // Header form: field 1 is the number of goals (with a fixed label) instead of the
    // objective sense; field 7 has a fixed label instead of help line 34.
    bool goalCountInField1 = false;
    bool fixedBoundsLabel = false;
    // An integer-linear model (modelKind 2) always gets the bounds screen.
    bool modelKindTwoForcesBounds = false;
    // Binary variables get the bounds 0 and 1 after entry; the bounds screen has the
    // integrality column.
    bool hasVarKinds = false;
    bool normalisesRows = false;

    // The coefficient pages skip their closing text when the bounds screen follows: on the
    // bounds flag, and also on modelKind 2 when that forces the bounds screen there.
    bool modelKindTwoSkipsClosing = false;
    // Ctrl-End that ends the pages shows the closing text whatever the bounds flag says.
    bool ctrlEndAlwaysCloses = false;

    int objectiveRows(const HostRecord& rec) const;
    // The label of objective row r (1-based): "Max"/"Min", "MAX"/"MIN" by the goal's sense,
    // or the first four characters of the row variable's name and "*".
    std::string objectiveLabel(const HostRecord& rec, int r) const;
    double objectiveValue(const HostRecord& rec, int r, int j) const;
    void storeObjective(HostRecord& rec, int r, int j, float value) const;
};

const FormVariant& formVariantFor(const Variant& v);

// The number as the screens print it: a leading blank, then the digits.
std::string numberText(int value);

}  // namespace oredit
