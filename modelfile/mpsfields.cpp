#include "modelfile/mpsfields.h"

#include <cfloat>

#include "host/text.h"
#include "modelfile/items.h"

namespace oredit::mps {

namespace {

struct FieldSpan {
    std::size_t first;  // 1-based columns
    std::size_t last;
};
constexpr FieldSpan kField[7] = {{0, 0}, {2, 3}, {5, 12}, {15, 22}, {25, 36}, {40, 47}, {50, 61}};

}  // namespace

std::string_view rawField(std::string_view line, int k) {
    const FieldSpan& f = kField[k];
    if (line.size() < f.first) return {};
    return line.substr(f.first - 1, f.last - f.first + 1);
}

std::string nameField(std::string_view line, int k) {
    return normalizeCommandText(rawField(line, k));
}

float valueField(std::string_view line, int k) {
    std::string_view t = rawField(line, k);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    std::size_t length = 0;
    double v = leadingNumber(t, length);
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

// Blanks dropped and letters raised as the normalisation does; the rare "=" (which it drops
// beside "<" or ">") takes the long way.
NameKey fieldKey(std::string_view line, int k) {
    std::string_view raw = rawField(line, k);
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
