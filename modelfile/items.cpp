/*
 * Lays out numbers and names in a buffer and hands the text on, in order, to a string or a
 * function. Numbers go through number(), which pads and formats in place, while names are copied
 * by put(), which may split them across chunks. Both advance used_, and padding() takes the column
 * from used_ - lineStart_, so a flush has to move the two together.
 */
#include "modelfile/items.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "modelfile/decimaldigits.h"
#include "modelfile/numbertext.h"

namespace oredit {

std::string singleItemText(float value) {
    char buf[kNumberTextRoom];
    return std::string(buf, singleItemChars(value, buf));
}
std::string doubleItemText(double value) {
    char buf[kNumberTextRoom];
    return std::string(buf, doubleItemChars(value, buf));
}

ItemWriter::ItemWriter(std::string& out)
    : text_(&out), buf_(std::make_unique_for_overwrite<char[]>(kChunk + kItemRoom)) {}

ItemWriter::ItemWriter(Sink sink)
    : sink_(std::move(sink)), buf_(std::make_unique_for_overwrite<char[]>(kChunk + kItemRoom)) {}

// Buffered bytes count too, as they reach the string ahead of the new ones.
void ItemWriter::expect(std::size_t bytes) {
    if (text_ != nullptr) text_->reserve(text_->size() + used_ + bytes);
}

void ItemWriter::flush() {
    if (used_ == 0) return;
    if (text_ != nullptr)
        text_->append(buf_.get(), used_);
    else
        sink_(std::string_view(buf_.get(), used_));
    // Wraps below zero on purpose: with used_ 70 and lineStart_ 50 the column stays 20 after used_
    // becomes 0.
    lineStart_ -= used_;
    used_ = 0;
}

void ItemWriter::finish() {
    flush();
}

void ItemWriter::put(const char* p, std::size_t n) {
    while (n > 0) {
        // A number item may leave used_ past kChunk; without this flush the subtraction below
        // would wrap and the copy overrun the buffer.
        if (used_ >= kChunk) flush();
        const std::size_t take = std::min(n, kChunk - used_);
        std::memcpy(buf_.get() + used_, p, take);
        used_ += take;
        p += take;
        n -= take;
    }
}

void ItemWriter::wideInteger(long value) {
    number(value < 0, [value](char* out) -> std::size_t {
        if (value >= 0 && value < 100000000)
            return wholeChars(static_cast<std::uint32_t>(value), out);
        return static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
    });
}

void ItemWriter::single(float value) {
    // The text has its "-" exactly where the value is negative: 0 and non-finite are "0".
    number(value < 0 && std::isfinite(value),
           [value](char* out) { return singleItemChars(value, out); });
}
void ItemWriter::wideDouble(double value) {
    number(value < 0 && std::isfinite(value),
           [value](char* out) { return doubleItemChars(value, out); });
}

void ItemWriter::name(std::string_view text) {
    // Taken before put() moves used_; at most 13, within the 14 blanks of the literal.
    const std::size_t pad = padding();
    put("              ", pad);
    bool quote =
        !text.empty() && (text.front() == '"' || text.front() == ' ' || text.front() == '\t');
    if (text.find(',') != std::string_view::npos) quote = true;
    if (!quote) {
        put(text.data(), text.size());
        return;
    }
    put("\"", 1);
    // Each pass copies up to and including the next quote, then adds a second: a,"b comes out as
    // "a,""b".
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t q = text.find('"', from);
        const std::size_t to = q == std::string_view::npos ? text.size() : q + 1;
        put(text.data() + from, to - from);
        if (q != std::string_view::npos) put("\"", 1);
        from = to;
    }
    put("\"", 1);
}

}  // namespace oredit
