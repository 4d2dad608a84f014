#include "modelfile/mpsfields.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/items.h"

namespace oredit::mps {

std::string nameField(std::string_view line, int k) {
    return normalizeCommandText(rawField(line, k));
}

namespace {

constexpr int kValueLocation = 878;  // 878, 879: MPS values (the reader's 870..879)
constexpr int kTypeMismatch = 13;

constexpr double kPowerOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// The plain decimals of most files: [sign] digits [. digits] [E|e|D|d [sign] digits].
// With at most 15 digits the digit string is an integer below 2^53 and with a scale of at
// most 22 the power of ten is a double too, both exact; one multiplication or division of
// exact doubles is correctly rounded, so the result is the very double the standard
// conversion gives. Anything else (more digits, a larger scale) answers false and is left
// to leadingNumber, which it mirrors: the same numeral is taken, an exponent without digits
// is not part of it, no digits at all is 0.
bool plainDecimal(std::string_view t, double& v) {
    const char* p = t.data();
    const char* const end = p + t.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint64_t digitValue = 0;
    int digits = 0, fraction = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits)
        digitValue = 10 * digitValue + static_cast<unsigned>(*p - '0');
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, ++digits, ++fraction)
            digitValue = 10 * digitValue + static_cast<unsigned>(*p - '0');
    }
    if (digits == 0) {
        v = 0.0;
        return true;
    }
    if (digits > 15) return false;
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        const char* q = p + 1;
        bool down = false;
        if (q != end && (*q == '+' || *q == '-')) down = *q++ == '-';
        for (; q != end && *q >= '0' && *q <= '9'; ++q) {
            exponent = 10 * exponent + (*q - '0');
            if (exponent > 1000) return false;
        }
        if (down) exponent = -exponent;
    }
    int scale = exponent - fraction;
    if (scale < -22 || scale > 22) return false;
    double m = static_cast<double>(digitValue);
    m = scale >= 0 ? m * kPowerOfTen[scale] : m / kPowerOfTen[-scale];
    v = negative ? -m : m;
    return true;
}

float valueField(std::string_view line, int k) {
    std::string_view t = rawField(line, k);
    while (t.size() >= 8 && std::memcmp(t.data(), "        ", 8) == 0)  // right-aligned values
        t.remove_prefix(8);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (t.empty()) return 0.0f;  // a blank field
    if (!startsNumeral(t))
        raiseError(kTypeMismatch, kValueLocation,
                   "an MPS value is not a number: \"" + std::string(t) + "\"");
    double v = 0;
    if (!plainDecimal(t, v)) {
        std::size_t length = 0;
        v = leadingNumber(t, length);
    }
    return singleValue(v);
}

bool startsNumeral(std::string_view t) {
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

float singleValue(double v) {
    if (!roundsToFiniteSingle(v))
        raiseError(err::overflow, kValueLocation + 1,
                   "an MPS value is beyond single precision: " + std::to_string(v));
    return static_cast<float>(v);
}

// Blanks dropped and letters raised as the normalisation does; the rare "=" (which it drops
// beside "<" or ">") takes the long way.
NameKey fieldKey(std::string_view line, int k) {
    std::string_view raw = rawField(line, k);
    if (raw.empty()) return 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (raw.size() == 8) {
            // A whole field at once: when it holds no lower-case letter and no "=", and
            // its blanks (if any) all stand behind the name, the key is the bytes before
            // the first blank. Each mask below has the high bit of exactly the bytes it
            // names.
            constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = ~kLow;
            std::uint64_t x;
            std::memcpy(&x, raw.data(), 8);
            auto bytesEqual = [&](std::uint64_t c) {
                std::uint64_t t = x ^ (c * 0x0101010101010101ull);
                return ~(((t & kLow) + kLow) | t | kLow);
            };
            std::uint64_t atLeastA = (x & kLow) + 0x1F1F1F1F1F1F1F1Full;  // >= 'a'
            std::uint64_t aboveZ = (x & kLow) + 0x0505050505050505ull;    // >= '{'
            std::uint64_t lower = atLeastA & ~aboveZ & ~x & kHigh;
            if ((lower | bytesEqual('=')) == 0) {
                std::uint64_t blanks = bytesEqual(' ');
                if (blanks == 0) return x;
                int firstBlank = std::countr_zero(blanks) / 8;
                std::uint64_t behind = kHigh << (8 * firstBlank);
                if (blanks == behind)
                    return firstBlank == 0 ? 0 : x & (~0ull >> (64 - 8 * firstBlank));
            }
        }
    }
    NameKey key = 0;
    int length = 0;
    for (char c : raw) {
        if (c == ' ') continue;
        if (c == '=') return keyOf(normalizeCommandText(raw));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (length < 8) key |= static_cast<NameKey>(static_cast<unsigned char>(c)) << (8 * length);
        ++length;
    }
    return key;
}

std::size_t NameIndex::slotOf(NameKey key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[i].number != 0 && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

void NameIndex::add(NameKey key, int number) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& s = slots_[slotOf(key)];
    if (s.number != 0) return;
    s = {key, number};
    ++used_;
}

int NameIndex::find(NameKey key) const {
    return slots_.empty() ? 0 : slots_[slotOf(key)].number;
}

void NameIndex::grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old)
        if (s.number != 0) add(s.key, s.number);
}

}  // namespace oredit::mps
