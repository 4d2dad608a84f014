/*
 * Takes the fixed fields of an MPS line apart: names as normalised text or 64-bit keys, values as
 * single-precision numbers, and the line's fit to the fixed layout. The fit works on a bit mask of
 * non-blank columns, which the scan has to build first. These are the longer ways beside the
 * header's inline steps.
 */
#include "modelfile/mpsfields.h"

#include <cstdint>
#include <cstring>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/fileerror.h"
#include "modelfile/items.h"

namespace oredit::mps {

std::string nameField(std::string_view line, int k) {
    return normaliseCommandText(rawField(line, k));
}

bool plainDecimal(std::string_view t, double& v) {
    std::size_t length = 0;
    return oredit::plainDecimal(t, v, length);
}

float generalValue(std::string_view t) {
    // A field that does not start with a sign, digits or a point and a digit reads with a
    // length of 0; the short way declines only numerals that have digits.
    double v = 0;
    std::size_t length = 0;
    if (!oredit::plainDecimal(t, v, length)) v = leadingNumber(t, length);
    const std::string_view word = t.substr(0, t.find_first_of(" \t"));
    if (length == 0)
        raiseError(err::typeMismatch, loc::mpsValueNotNumber,
                   "the value is not a number: " + quoted(word));
    if (!roundsToFiniteSingle(v))
        raiseError(err::overflow, loc::mpsValueTooLarge,
                   "the value is beyond single precision: " + quoted(word));
    return static_cast<float>(v);
}

namespace fitdetail {

bool textBeyond(std::string_view rest) {
    return rest.find_first_not_of(' ') != std::string_view::npos;
}

LineScan scanLineSlowly(const char* p, const char* end) {
    const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const std::size_t length = feed != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(feed) - p)
                                   : static_cast<std::size_t>(end - p);
    LineScan scan{length, 0, std::memchr(p, '\t', length) != nullptr};
    for (std::size_t c = 0; c < length && c < 64; ++c)
        if (p[c] != ' ') scan.nonBlank |= std::uint64_t{1} << c;
    return scan;
}

}  // namespace fitdetail

FixedFit fixedFit(std::string_view line, std::uint64_t nonBlank, bool tab) {
    using namespace fitdetail;
    if ((nonBlank & ~kFieldColumns) != 0 || tab) return FixedFit::Outside;
    // The mask ends at column 64, so later text is looked for in the line itself.
    if (line.size() > 64 && textBeyond(line.substr(64))) return FixedFit::Outside;
    const std::uint64_t blank = ~nonBlank & kFieldColumns;
    // A name AB CD from column 5 has a gap starting at 7; adding it carries to column 8, which
    // holds text, so the field has two words. After AB alone the carry runs to separator column
    // 13, blank by the first test.
    const std::uint64_t gaps = ((nonBlank & ~(nonBlank >> 1)) << 1) & blank;
    return ((blank + gaps) & ~blank & nonBlank) != 0 ? FixedFit::TwoWords : FixedFit::Fits;
}

FixedFit fixedFitOf(std::string_view line) {
    const LineScan scan = fitdetail::scanLineSlowly(line.data(), line.data() + line.size());
    return fixedFit(line, scan.nonBlank, scan.tab);
}

NameKey fieldKeyOfText(std::string_view raw) {
    NameKey key = 0;
    int length = 0;
    for (char c : raw) {
        if (c == ' ') continue;
        // What becomes of = depends on its neighbours, so the whole field starts again through the
        // text normalisation.
        if (c == '=') return keyOf(normaliseCommandText(raw));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // The first character takes the lowest byte, so ab gives 0x4241; from the ninth on the
        // shift would reach 64 bits, which is undefined.
        if (length < 8) key |= static_cast<NameKey>(static_cast<unsigned char>(c)) << (8 * length);
        ++length;
    }
    return key;
}

}  // namespace oredit::mps
