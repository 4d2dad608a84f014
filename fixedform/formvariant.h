// What the fixed-format screens derive from the variant, decided once: the objective part
// of the coefficient layout (its rows, their labels and cells, which of them carry a sense
// field) and whether the bounds screen follows the coefficient pages. Everything else the
// screens read from the variant's own fields.
#pragma once

#include <string>

#include "host/record.h"
#include "host/variant.h"

namespace oredit {

class FormVariant {
  public:
    explicit FormVariant(const Variant& v) : v_(&v) {}

    // The objective part of the coefficient layout: the model's objective rows (one linear
    // row, or one row per goal), then one quadratic row per variable where the objective
    // has a quadratic part.
    int objectiveRows(const HostRecord& rec) const;
    // Layout row r (1-based) is a row of the quadratic part.
    bool isQuadraticRow(const HostRecord& rec, int r) const;
    // Layout row r has a MAX/MIN sense field over its label (a goal's own sense).
    bool hasSenseField(const HostRecord& rec, int r) const;
    // The label of objective row r: "MAX"/"MIN" over a sense field, "Max"/"Min" by the
    // model's sense, or the first four characters of a quadratic row's variable and "*".
    std::string objectiveLabel(const HostRecord& rec, int r) const;
    double objectiveValue(const HostRecord& rec, int r, int j) const;
    void storeObjective(HostRecord& rec, int r, int j, float value) const;

    // The bounds screen follows the coefficient pages in place of their closing text: on
    // the bounds flag, and on modelKind 2 where the variant says so.
    bool boundsScreenFollows(const HostRecord& rec) const;

  private:
    const Variant* v_;
};

inline FormVariant formVariantFor(const Variant& v) {
    return FormVariant(v);
}

// The number as the screens print it: a leading blank, then the digits.
std::string numberText(int value);

}  // namespace oredit
