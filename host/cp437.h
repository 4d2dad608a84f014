// Code page 437, the character set of the screen, the record's texts and the files the
// editors write: its mapping to Unicode, for showing and dumping those bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oredit {

// The Unicode code point a code page 437 character is shown as; bytes 1..31 and 127 are
// the display's symbols for them (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t ch);
// The code page 437 character for a code point, or 0 when it has none. Only printable
// characters map back: 32..126 and 128..255.
std::uint8_t unicodeToCp437(char32_t cp);
// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t cp);
// A text of code page 437 bytes as UTF-8.
std::string cp437ToUtf8(std::string_view text);

}  // namespace oredit
