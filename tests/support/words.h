// The words of a text: its runs of characters other than blanks, for comparing rows whose
// columns are aligned with blanks.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace oredit::test {

inline std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace oredit::test
