/*
 * Parses JSON by recursive descent into a tree of values and looks members and items up in it.
 * parseJson hands the text to a reader that moves one position forward through it; value() picks
 * the branch by the next character, and object() and array() call it again for what they contain.
 * The first violation throws JsonError with the offset reached, so no partial tree is ever
 * returned. Lookups throw the same type, which lets a test treat malformed text and an unexpected
 * shape alike.
 */
#include "tests/support/jsonread.h"

#include <cstdlib>

#include "host/cp437.h"

namespace oredit::test {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view t) : t_(t) {}

    JsonValue document() {
        JsonValue v = value();
        // Blanks may follow the value, but a second value or any stray character is an error.
        blanks();
        if (p_ != t_.size()) fail("text after the value");
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonError(what + " at offset " + std::to_string(p_));
    }
    void blanks() {
        while (p_ < t_.size() &&
               (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r'))
            ++p_;
    }
    // Skips blanks even when it then returns false, so it serves between tokens and must not be
    // used inside a string.
    bool take(char c) {
        blanks();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("'") + c + "' expected");
    }
    // Compares without skipping blanks and moves only on a match. Nothing checks where the word
    // ends: "nullx" passes as null, and the x then fails where a comma, a bracket or the end is
    // due. The position never passes the end of the text, which substr relies on to not throw.
    bool word(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }

    JsonValue value() {
        blanks();
        if (p_ >= t_.size()) fail("a value expected");
        JsonValue v;
        const char c = t_[p_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') {
            v.type = JsonValue::Type::String;
            v.text = string();
        } else if (word("null")) {
            v.type = JsonValue::Type::Null;
        } else if (word("true")) {
            v.type = JsonValue::Type::Boolean;
            v.boolean = true;
        } else if (word("false")) {
            v.type = JsonValue::Type::Boolean;
        } else {
            v = number();
        }
        return v;
    }

    JsonValue object() {
        JsonValue v;
        v.type = JsonValue::Type::Object;
        expect('{');
        // The closing brace is accepted here or after a member, not after a comma: {"a":1,} fails
        // with "a key expected".
        if (take('}')) return v;
        do {
            blanks();
            if (p_ >= t_.size() || t_[p_] != '"') fail("a key expected");
            std::string key = string();
            // Refusing a repeated key means that a lookup by name has one possible answer.
            if (v.has(key)) fail("key \"" + key + "\" repeated");
            expect(':');
            v.members.emplace_back(std::move(key), value());
        } while (take(','));
        expect('}');
        return v;
    }

    JsonValue array() {
        JsonValue v;
        v.type = JsonValue::Type::Array;
        expect('[');
        if (take(']')) return v;
        do {
            v.items.push_back(value());
        } while (take(','));
        expect(']');
        return v;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    JsonValue number() {
        const std::size_t start = p_;
        // Returns how many digits were passed; 0 tells the caller that a required digit is
        // missing.
        auto digits = [this] {
            std::size_t from = p_;
            while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9')
                ++p_;
            return p_ - from;
        };
        if (p_ < t_.size() && t_[p_] == '-') ++p_;
        const std::size_t intStart = p_;
        const std::size_t intDigits = digits();
        // Any character that starts no other kind of value ends up here too, hence the general
        // message.
        if (intDigits == 0) fail("a value expected");
        // Counted after the sign, so "0" and "-0.5" pass while "012" and "-01" fail.
        if (intDigits > 1 && t_[intStart] == '0') fail("a leading zero");
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            if (digits() == 0) fail("digits after the point expected");
        }
        if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
            if (digits() == 0) fail("exponent digits expected");
        }
        JsonValue v;
        v.type = JsonValue::Type::Number;
        // strtod needs a terminated string, which a view does not promise, so it reads this copy.
        // The copy also keeps the spelling: "1.50" stays as text beside the number 1.5.
        v.text = std::string(t_.substr(start, p_ - start));
        v.number = std::strtod(v.text.c_str(), nullptr);
        return v;
    }

    // Reads exactly four digits, shifting the earlier ones up by four bits each time: "00e9" gives
    // 0, 0, 0xE, then 0xE9.
    unsigned hex4() {
        if (p_ + 4 > t_.size()) fail("four hex digits expected");
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = t_[p_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                fail("a hex digit expected");
        }
        return code;
    }

    std::string string() {
        // Callers have already seen the quote at this position, so it is skipped unchecked.
        ++p_;  // the opening quote
        std::string out;
        for (;;) {
            if (p_ >= t_.size()) fail("an unterminated string");
            // Unsigned, so that bytes from 0x80 up, the parts of UTF-8 sequences, are not taken
            // for control characters below; they are copied unchanged.
            const auto c = static_cast<unsigned char>(t_[p_++]);
            if (c == '"') return out;
            if (c < 0x20) fail("a control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (p_ >= t_.size()) fail("an unterminated escape");
            const char e = t_[p_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (!word("\\u")) fail("a low surrogate expected");
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low >= 0xE000) fail("a low surrogate expected");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    fail("an unknown escape");
            }
        }
    }

    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace

bool JsonValue::has(const std::string& key) const {
    for (const auto& m : members)
        if (m.first == key) return true;
    return false;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    if (type != Type::Object) throw JsonError("\"" + key + "\" looked up in a non-object");
    for (const auto& m : members)
        if (m.first == key) return m.second;
    throw JsonError("no key \"" + key + "\"");
}

const JsonValue& JsonValue::operator[](std::size_t k) const {
    // The type is checked before the size, so indexing a string or an object throws as well.
    if (type != Type::Array || k >= items.size()) throw JsonError("no item " + std::to_string(k));
    return items[k];
}

JsonValue parseJson(std::string_view text) {
    return Reader(text).document();
}

const char* typeName(JsonValue::Type t) {
    switch (t) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Boolean:
            return "boolean";
        case JsonValue::Type::Number:
            return "number";
        case JsonValue::Type::String:
            return "string";
        case JsonValue::Type::Array:
            return "array";
        case JsonValue::Type::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace oredit::test
