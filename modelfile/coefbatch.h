// Coefficients gathered in file order, then put into the row lists of the store.
#pragma once

#include <cstdint>
#include <vector>

#include "host/record.h"

namespace oredit {

class CoefficientBatch {
  public:
    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(int row, int column, float value) {
        const Entry e{static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column), value};
        const std::uint32_t key = static_cast<std::uint32_t>(e.row) << 16 | e.column;
        inPlaceOrder_ = inPlaceOrder_ && key >= lastKey_;
        lastKey_ = key;
        entries_.push_back(e);
    }
    std::size_t size() const { return entries_.size(); }

    // Leaves the rows as setCoefficient called in file order would (the last value given for
    // a place wins, a 0 leaves the place empty), but each row is filled from its highest
    // column down, so every node goes to the head of its list: the cost is linear in the
    // coefficients, where filling in file order walks each row to its end every time.
    // Rows and columns must lie within the record's model.
    void storeInto(HostRecord& rec) const;

  private:
    // Rows and columns are 16-bit in the store: 8 bytes an entry, two thirds of the pages
    // a batch touches with int fields (bench/README.md).
    struct Entry {
        std::uint16_t row;
        std::uint16_t column;
        float value;
    };
    std::vector<Entry> entries_;
    // Whether no entry stands after one of a higher place (row, then column: the order of
    // the native writer's lines); the last entry's place as row * 2^16 + column.
    bool inPlaceOrder_ = true;
    std::uint32_t lastKey_ = 0;
};

}  // namespace oredit
