// The model an MPS file gives, gathered while its sections are read and numbered as the
// store will hold it; checked against the store's limits, and only then put into the
// record.
#pragma once

#include <string>
#include <vector>

#include "host/modelcodes.h"
#include "host/record.h"
#include "modelfile/mps.h"
#include "modelfile/mpsfields.h"

namespace oredit::mps {

struct Model {
    std::string problemName;
    int objSense = -1;
    std::vector<std::string> rowNames;  // constraint i at [i - 1]
    std::vector<Relation> rowTypes;
    std::vector<float> rhs;
    // RANGES, per constraint: its range and the line that gave it (0: none).
    std::vector<float> range;
    std::vector<int> rangeLine;
    std::vector<std::string> columnNames;  // variable k at [k - 1]
    std::vector<float> objective;
    std::vector<bool> integer;  // between MARKER lines
    std::vector<bool> bounded;  // named by a BOUNDS line
    // The row lists as the store will hold them, built while reading: COLUMNS gives the
    // variables in ascending order, so each entry goes to the end of its row. Node k at
    // [k - 1]; heads and tails per constraint, 0 for none.
    struct Nodes {
        std::vector<float> value;
        std::vector<int> column;
        std::vector<int> next;
        std::vector<int> head;
        std::vector<int> tail;
        bool zeroed = false;  // a place given again with 0: its node is dropped at the end
    } nodes;
    long nonzeros = 0;
    struct Bound {
        NameKey type;
        int column;
        float value;
    };
    std::vector<Bound> bounds;
    // QUADOBJ gives each pair of columns once (the diagonal's entry is H(j, j)), QMATRIX
    // every ordered pair: the objective's quadratic part is 0.5 x'Hx.
    struct QuadraticEntry {
        int first;
        int second;
        float value;
    };
    std::vector<QuadraticEntry> quadratic;
    bool fullMatrix = false;
};

inline void appendNode(Model::Nodes& s, int i, int column, float value) {
    const std::size_t row = static_cast<std::size_t>(i) - 1;
    const int last = s.tail[row];
    s.value.push_back(value);
    s.column.push_back(column);
    s.next.push_back(0);
    const int k = static_cast<int>(s.value.size());
    if (last == 0)
        s.head[row] = k;
    else
        s.next[static_cast<std::size_t>(last) - 1] = k;
    s.tail[row] = k;
}

// The last value given for a place wins and a 0 leaves it empty, as setCoefficient in file
// order would leave the row. Inline: it is taken for every entry.
inline void addNode(Model::Nodes& s, int i, int column, float value) {
    const int last = s.tail[static_cast<std::size_t>(i) - 1];
    if (last != 0 && s.column[static_cast<std::size_t>(last) - 1] == column) {
        s.value[static_cast<std::size_t>(last) - 1] = value;  // the same place again
        if (value == 0.0f) s.zeroed = true;
        return;
    }
    if (value != 0.0f) appendNode(s, i, column, value);
}

// Raises ModelRefused, naming the limit, for a model past the store's limits (the rows
// that ranges add counted).
void checkLimits(const Model& model, const HostRecord& rec);

// Re-creates the store for the model and fills it: every ranged row held as two
// constraints (the report counts them), integer columns without a bound line from 0 to 1,
// the quadratic part in the store's form.
void fillRecord(Model& model, HostRecord& rec, MpsReadReport& report);

}  // namespace oredit::mps
