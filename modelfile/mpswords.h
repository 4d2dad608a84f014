// MPS lines read by blanks (the free layout): the words of a line, and where each goes
// among the six fields of the fixed layout, by the section the line stands in.
#pragma once

#include <string_view>

namespace oredit::mps {

// The sections of data lines.
enum class Section { Rows, Columns, Rhs, Ranges, Bounds, Quadratic };

// The words of a line: runs of characters other than blanks and tabs. The first kKept are
// kept; `count` counts them all.
struct LineWords {
    static constexpr int kKept = 6;
    std::string_view word[kKept];
    int count = 0;
};
LineWords wordsOf(std::string_view line);

// The fields of a line, 1 to 6 as the fixed layout numbers them (type, name, row or
// column, value, second row, second value); an empty view where a line gives none.
using LineFields = std::string_view[7];

// Puts the words in the fields their section gives them, by their count: ROWS type and
// name; COLUMNS column, row and value, and a second row and value (a MARKER line: its
// name, 'MARKER' and the marker word); RHS and RANGES the set name (which may be left
// out), row and value, and a second pair; BOUNDS type, set name (which may be left out),
// column and the value its type takes; QUADOBJ and QMATRIX two columns and the value.
// False, `fields` cleared, when the section takes no line of that many words.
bool placeWords(Section section, const LineWords& words, LineFields& fields);

// The numbers of words a line of the section takes, for a reason ("3 or 5").
const char* wordCounts(Section section);
// The section's name, for a reason.
const char* sectionName(Section section);

// Whether the word starts with a number, as a value field must.
bool startsWithNumber(std::string_view word);

}  // namespace oredit::mps
