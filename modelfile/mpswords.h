// MPS lines read by blanks (the free layout): the words of a line, and where each goes
// among the six fields of the fixed layout, by the section the line stands in.
#pragma once

#include <string>
#include <string_view>

namespace oredit::mps {

// The sections of data lines.
enum class Section { Rows, Columns, Rhs, Ranges, Bounds, Quadratic };

// What a line of the file is: a data line, or the section line its first word names.
enum class Header {
    Data,  // not a section line
    Name,
    ObjSense,
    Rows,
    Columns,
    Rhs,
    Ranges,
    Bounds,
    QuadObj,
    QMatrix,
    Endata,
    Unknown,
};

// A section line's word for each kind.
Header headerOfWord(std::string_view word);

inline std::string_view firstWord(std::string_view line) {
    return line.substr(0, line.find_first_of(" \t"));
}

// Section lines stand in column 1, found by their first word; data lines begin with a blank
// or a tab (the words are compared only for lines that do not).
inline Header headerOf(std::string_view line) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t') return Header::Data;
    return headerOfWord(firstWord(line));
}

// The text without the blanks and tabs around it.
std::string_view trimmed(std::string_view t);

// The problem name of a NAME line: the word after NAME (the name field stands from column
// 15, but other files put it nearer to the word or farther from it), cut to what a problem
// name holds. Many files describe the model after it.
std::string problemNameOf(std::string_view line);

// The sense an OBJSENSE word gives: 1 for MAX and MAXIMIZE, -1 for MIN and MINIMIZE, 0 for
// any other word.
int senseOf(std::string_view word);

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

// Whether the word starts with a number, as a value field must.
bool startsWithNumber(std::string_view word);

}  // namespace oredit::mps
