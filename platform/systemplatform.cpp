#include "platform/systemplatform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "host/errors.h"

namespace oredit {

namespace fs = std::filesystem;

namespace {

constexpr int kPlatformLocation = 300;

std::string lowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

}  // namespace

fs::path executableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

std::optional<fs::path> findCaseInsensitive(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::exists(exact, ec)) return exact;
    std::string wanted = lowerCase(name);
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        if (lowerCase(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

PlatformSettings PlatformSettings::fromEnvironment(const fs::path& executableDir) {
    PlatformSettings p;
    std::error_code ec;
    p.currentDirectory = fs::current_path(ec);
    if (ec) p.currentDirectory = ".";
    p.printer = environment("OREDIT_PRINTER").value_or("");
    const char* driveVars[3] = {"OREDIT_DRIVE_A", "OREDIT_DRIVE_B", "OREDIT_DRIVE_C"};
    for (int i = 0; i < 3; ++i) {
        if (auto v = environment(driveVars[i])) p.drives[i] = fs::path(*v);
    }
    if (!p.drives[2]) p.drives[2] = p.currentDirectory;
    if (auto v = environment("OREDIT_HELP_DIR")) p.helpDirectories.emplace_back(*v);
    if (!executableDir.empty())
        p.helpDirectories.push_back(executableDir.parent_path() / "share" / "oredit");
    p.helpDirectories.emplace_back(OREDIT_INSTALL_DATA_DIR);
    p.helpDirectories.emplace_back(OREDIT_SOURCE_DATA_DIR);
    return p;
}

SystemPlatform::SystemPlatform(PlatformSettings settings) : settings_(std::move(settings)) {}

std::unique_ptr<std::ostream> SystemPlatform::openPrinter() {
    const std::string& target = settings_.printer;
    if (!target.empty() && target[0] == '|') {
        auto pipe = openPrinterPipe(target.substr(1), settings_.printerTimeouts);
        if (!pipe)
            raiseError(err::deviceFault, kPlatformLocation,
                       "printer command cannot be started: " + target);
        return pipe;
    }
    fs::path file = target.empty() ? settings_.currentDirectory / "PRN.TXT" : fs::path(target);
    if (file.is_relative()) file = settings_.currentDirectory / file;
    auto out = openPrinterFile(file.string(), settings_.printerTimeouts);
    if (!out)
        raiseError(err::deviceFault, kPlatformLocation + 1,
                   "printer file cannot be opened: " + file.string());
    return out;
}

std::optional<fs::path> SystemPlatform::driveDirectory(char drive) {
    int i = std::toupper(static_cast<unsigned char>(drive)) - 'A';
    if (i < 0 || i > 2) return std::nullopt;
    return settings_.drives[i];
}

std::vector<std::string> SystemPlatform::listFiles(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) raiseError(err::diskNotReady, kPlatformLocation + 2, "cannot list " + dir.string());
    std::vector<std::string> names;
    for (const auto& entry : it) {
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path SystemPlatform::resolveFileName(const std::string& name) {
    fs::path given(name);
    fs::path full = given.is_absolute() ? given : settings_.currentDirectory / given;
    if (auto found = findCaseInsensitive(full.parent_path(), full.filename().string()))
        return *found;
    return full;
}

fs::path SystemPlatform::findHelpFile(const std::string& name) {
    std::error_code ec;
    if (auto found = findCaseInsensitive(settings_.currentDirectory, name)) {
        if (fs::is_regular_file(*found, ec)) return *found;
    }
    for (const auto& dir : settings_.helpDirectories) {
        fs::path p = dir / name;
        if (fs::is_regular_file(p, ec)) return p;
    }
    raiseError(err::fileNotFound, kPlatformLocation + 3, "help text file not found: " + name);
}

}  // namespace oredit
