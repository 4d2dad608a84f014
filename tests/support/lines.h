// A text made of lines, each ended by `end`: files and reports as the tests expect them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oredit::test {

inline std::string joinLines(const std::vector<std::string>& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += end;
    }
    return text;
}

}  // namespace oredit::test
