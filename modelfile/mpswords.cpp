/*
 * Splits a line at its blanks and puts the words into the numbered fields that the fixed columns
 * also use, so the reader can ask for field 3 or 4 in either layout. wordsOf runs first and
 * placeWords takes its result, choosing the fields by the section, the word count and, for bounds
 * and markers, the words themselves. A false result means the line is none of its section. The
 * fixed walk uses that answer to tell whether a file is free, the free walk to refuse the line.
 */
#include "modelfile/mpswords.h"

#include <string>

#include "host/record.h"
#include "host/text.h"
#include "modelfile/items.h"

namespace oredit::mps {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The bound types that take no value: a line of theirs may stop at the column.
bool boundTakesNoValue(std::string_view type) {
    const std::string t = normaliseCommandText(type);
    return t == "FR" || t == "MI" || t == "PL" || t == "BV";
}

bool isMarker(std::string_view word) {
    const std::string w = normaliseCommandText(word);
    return w == "'MARKER'" || w == "MARKER";
}

// fields[at[q]] = word q, for the first `count` words.
bool place(const LineWords& words, LineFields& fields, std::initializer_list<int> at) {
    int q = 0;
    for (int k : at)
        fields[k] = words.word[q++];
    // The result is constant, so that a count test and the placing fit in one expression; the
    // words are not counted here, so callers test the count first.
    return true;
}

// Three words can be read two ways, and the type decides: "FR BND X" has a set name in field 2,
// while "UP X 4" has none and its 4 goes to field 4. The caller makes sure that there is a first
// word.
bool placeBound(const LineWords& w, LineFields& f) {
    const bool noValue = boundTakesNoValue(w.word[0]);
    switch (w.count) {
        case 2:
            return noValue && place(w, f, {1, 3});
        case 3:
            return noValue ? place(w, f, {1, 2, 3}) : place(w, f, {1, 3, 4});
        case 4:
            return place(w, f, {1, 2, 3, 4});
        default:
            return false;
    }
}

// Row and value come in pairs, so an odd count means that a set name leads: "R1 5" fills fields 3
// and 4, "RHS R1 5" fills 2, 3 and 4.
bool placeRowValues(const LineWords& w, LineFields& f) {
    switch (w.count) {
        case 2:
            return place(w, f, {3, 4});
        case 3:
            return place(w, f, {2, 3, 4});
        case 4:
            return place(w, f, {3, 4, 5, 6});
        case 5:
            return place(w, f, {2, 3, 4, 5, 6});
        default:
            return false;
    }
}

bool placeColumn(const LineWords& w, LineFields& f) {
    // Tested before the plain three words: the INTORG or INTEND word must go to field 5, where
    // markerLine looks for it, and not to the value field.
    if (w.count == 3 && isMarker(w.word[1])) return place(w, f, {2, 3, 5});
    if (w.count == 3) return place(w, f, {2, 3, 4});
    return w.count == 5 && place(w, f, {2, 3, 4, 5, 6});
}

struct HeaderWord {
    std::string_view word;
    Header header;
};
constexpr HeaderWord kHeaders[] = {
    {"NAME", Header::Name},       {"OBJSENSE", Header::ObjSense}, {"ROWS", Header::Rows},
    {"COLUMNS", Header::Columns}, {"RHS", Header::Rhs},           {"RANGES", Header::Ranges},
    {"BOUNDS", Header::Bounds},   {"QUADOBJ", Header::QuadObj},   {"QMATRIX", Header::QMatrix},
    {"ENDATA", Header::Endata},
};

}  // namespace

Header headerOfWord(std::string_view word) {
    for (const HeaderWord& h : kHeaders)
        if (word == h.word) return h.header;
    return Header::Unknown;
}

std::string_view trimmed(std::string_view t) {
    const std::size_t first = t.find_first_not_of(" \t");
    // For blank text, substr would throw at npos.
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(" \t") - first + 1);
}

std::string problemNameOf(std::string_view t) {
    t.remove_prefix(t.size() < 4 ? t.size() : 4);
    const std::size_t firstText = t.find_first_not_of(" \t");
    if (firstText == std::string_view::npos) return {};
    t.remove_prefix(firstText);
    t = t.substr(0, t.find_first_of(" \t"));
    return std::string(t.substr(0, kProblemNameLength));
}

int senseOf(std::string_view word) {
    const std::string w = normaliseCommandText(word);
    if (w == "MAX" || w == "MAXIMIZE") return 1;
    if (w == "MIN" || w == "MINIMIZE") return -1;
    return 0;
}

LineWords wordsOf(std::string_view line) {
    LineWords w;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && isBlank(line[p]))
            ++p;
        if (p == line.size()) break;
        const std::size_t start = p;
        while (p < line.size() && !isBlank(line[p]))
            ++p;
        // Words past kKept are still counted, so a line with too many fails the count tests.
        if (w.count < LineWords::kKept) w.word[w.count] = line.substr(start, p - start);
        ++w.count;
    }
    return w;
}

bool placeWords(Section section, const LineWords& words, LineFields& fields) {
    // The caller reuses its fields from line to line; a field this line lacks must not keep the
    // last line's word.
    for (std::string_view& f : fields)
        f = {};
    bool placed = false;
    switch (section) {
        case Section::Rows:
            placed = words.count == 2 && place(words, fields, {1, 2});
            break;
        case Section::Columns:
            placed = placeColumn(words, fields);
            break;
        case Section::Rhs:
        case Section::Ranges:
            placed = placeRowValues(words, fields);
            break;
        case Section::Bounds:
            placed = words.count > 0 && placeBound(words, fields);
            break;
        case Section::Quadratic:
            placed = words.count == 3 && place(words, fields, {2, 3, 4});
            break;
    }
    if (!placed)
        for (std::string_view& f : fields)
            f = {};
    return placed;
}

// These texts go into the refusal messages and must change together with the counts placeWords
// accepts.
const char* wordCounts(Section section) {
    // In the order of Section.
    constexpr const char* kCounts[] = {"2", "3 or 5", "2 to 5", "2 to 5", "2 to 4", "3"};
    return kCounts[static_cast<int>(section)];
}

bool startsWithNumber(std::string_view word) {
    std::size_t length = 0;
    leadingNumber(word, length);
    return length != 0;
}

}  // namespace oredit::mps
