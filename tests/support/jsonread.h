// A small JSON reader for the tests that read the programs' machine-readable output back:
// the whole of RFC 8259, objects kept in the order written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oredit::test {

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // strings, as UTF-8; numbers, as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool isNull() const { return type == Type::Null; }
    bool has(const std::string& key) const;
    // The member `key`; throws JsonError when there is none or this is no object.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t k) const;
};

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one value `text` holds (blanks around it allowed); throws JsonError, naming the
// offset, on anything else.
JsonValue parseJson(std::string_view text);

// "null", "boolean", "number", "string", "array", "object".
const char* typeName(JsonValue::Type t);

}  // namespace oredit::test
