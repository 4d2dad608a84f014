/*
 * Numbers the comma-separated items of a text in one count that runs on across its lines, and
 * returns the stretch asked for. The overload for a file opens it and hands the stream to the
 * other one.
 */
#include "files/helpfile.h"

#include <fstream>

#include "host/errors.h"

namespace oredit {

std::vector<std::string> readHelpItems(std::istream& in, int skip, int count) {
    std::vector<std::string> items;
    if (count > 0) items.reserve(static_cast<std::size_t>(count));
    int index = 0;
    std::string line;
    while (static_cast<int>(items.size()) < count && std::getline(in, line)) {
        // Must come before the split, or the last item of a line ending in CR LF would keep the
        // '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = 0;
        while (true) {
            std::size_t comma = line.find(',', start);
            std::size_t end = comma == std::string::npos ? line.size() : comma;
            // Empty items count too: "a,,b" holds three and a blank line holds one. With skip 1
            // and count 2, "a,,b" gives "" and "b".
            if (index >= skip && static_cast<int>(items.size()) < count)
                items.push_back(line.substr(start, end - start));
            ++index;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (static_cast<int>(items.size()) < count)
        raiseError(err::readPastEnd, loc::helpFileShort, "help text file too short");
    return items;
}

std::vector<std::string> readHelpItems(const std::filesystem::path& file, int skip, int count) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        raiseError(err::fileNotFound, loc::helpFileMissing,
                   "help text file missing: " + file.string());
    return readHelpItems(in, skip, count);
}

}  // namespace oredit
