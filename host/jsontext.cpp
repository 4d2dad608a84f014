/*
 * Appends strings and numbers in JSON form to the end of the caller's text, leaving what it
 * already holds as it is.
 */
#include "host/jsontext.h"

#include <charconv>
#include <cmath>

#include "host/cp437.h"

namespace oredit {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            if (byte == '"' || byte == '\\') out += '\\';
            out += ch;
            continue;
        }
        // Only bytes from 0x80 up are mapped; cp437ToUnicode would turn control bytes into display
        // symbols. Byte 0x81 becomes U+00FC, written with four digits.
        const char32_t code = byte < 0x80 ? byte : cp437ToUnicode(byte);
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(code >> shift) & 0xF];
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc())
        out.append(buf, end);
    else
        out += "null";
}

}  // namespace oredit
