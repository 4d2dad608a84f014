/*
 * Turns a typed file name into a path by choosing a starting folder and matching the name's parts
 * against what is on disk. resolveTypedName starts from the drive's folder, the root or the
 * current directory and looks parts up with findCaseInsensitive until one is missing. The result
 * need not exist, so the name of a new file resolves too.
 */
#include "files/filenames.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "host/errors.h"

namespace oredit {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// The drive letter of "A:..", "b:.." and the like; 0 for any other name.
char driveOf(const std::string& name) {
    if (name.size() < 2 || name[1] != ':') return 0;
    char d = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Other letters are no drives here: "D:X" is handled as an ordinary name.
    return d >= 'A' && d <= 'C' ? d : 0;
}

// Empty parts are dropped, so "A//B\" gives "A" and "B", and a leading separator leaves no trace.
std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (!isSeparator(c)) {
            part += c;
            continue;
        }
        if (!part.empty()) parts.push_back(part);
        part.clear();
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

std::optional<fs::path> findCaseInsensitive(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    std::string wanted = lowerCase(name);
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        // When several names differ just in case, the first one listed wins, and the listing order
        // is unspecified.
        if (lowerCase(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

fs::path resolveTypedName(const std::string& name, const fs::path& currentDirectory,
                          const DriveLookup& driveDirectory) {
    fs::path at = currentDirectory;
    std::string rest = name;
    if (char drive = driveOf(name)) {
        auto dir = driveDirectory(drive);
        if (!dir)
            raiseError(err::diskNotReady, loc::typedDrive,
                       std::string("drive ") + drive + ": has no folder");
        // A folder that is not there is a drive without its disk, as for the listing.
        std::error_code ec;
        if (!fs::is_directory(*dir, ec))
            raiseError(
                err::diskNotReady, loc::typedDrive,
                std::string("drive ") + drive + ": the folder " + dir->string() + " is not there");
        at = *dir;
        // What follows the colon stays under the drive's folder: "A:\SUB" gives the part "SUB"
        // there, not below the root.
        rest = name.substr(2);
    } else if (!name.empty() && isSeparator(name[0])) {
        at = "/";
    }
    bool found = true;
    for (const std::string& part : splitParts(rest)) {
        // "." and ".." are appended unresolved. After the first missing part the rest is appended
        // as typed, since there is no folder left to search.
        if (part == "." || part == ".." || !found) {
            at /= part;
            continue;
        }
        if (auto match = findCaseInsensitive(at, part)) {
            at = *match;
        } else {
            at /= part;
            found = false;
        }
    }
    return at;
}

}  // namespace oredit
