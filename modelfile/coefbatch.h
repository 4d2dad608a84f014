// Coefficients gathered in file order, then put into the row lists of the store.
#pragma once

#include <vector>

#include "host/record.h"

namespace oredit {

class CoefficientBatch {
  public:
    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(int row, int column, float value) { entries_.push_back({row, column, value}); }
    std::size_t size() const { return entries_.size(); }

    // Leaves the rows as setCoefficient called in file order would (the last value given for
    // a place wins, a 0 leaves the place empty), but each row is filled from its highest
    // column down, so every node goes to the head of its list: the cost is linear in the
    // coefficients, where filling in file order walks each row to its end every time.
    // Rows and columns must lie within the record's model.
    void storeInto(HostRecord& rec) const;

  private:
    struct Entry {
        int row;
        int column;
        float value;
    };
    std::vector<Entry> entries_;
};

}  // namespace oredit
