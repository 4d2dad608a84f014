/*
 * Settings are gathered once from the environment, then passed to a SystemPlatform that answers
 * the editor's requests from its own copy. Printer output goes to a command or a file, drive
 * letters map to folders, and typed names are resolved against the current directory and those
 * drives. Requests that cannot be met end in raiseError with an error code and a location, except
 * for an unknown or unset drive, which gives an empty result.
 */
#include "platform/systemplatform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "files/filesave.h"
#include "host/errors.h"

namespace oredit {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, so the defaults apply to it as well.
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
    // Only C: has a default; A: and B: stay without a folder unless their variables are set.
    if (!p.drives[2]) p.drives[2] = p.currentDirectory;
    if (auto v = environment("OREDIT_HELP_DIR")) p.helpDirectories.emplace_back(*v);
    // The folder is a sibling of the executable's own: /opt/app/bin gives /opt/app/share/oredit.
    if (!executableDir.empty())
        p.helpDirectories.push_back(executableDir.parent_path() / "share" / "oredit");
    p.helpDirectories.emplace_back(OREDIT_INSTALL_DATA_DIR);
    p.helpDirectories.emplace_back(OREDIT_SOURCE_DATA_DIR);
    return p;
}

SystemPlatform::SystemPlatform(PlatformSettings settings) : settings_(std::move(settings)) {}

std::unique_ptr<std::ostream> SystemPlatform::openPrinter() {
    const std::string& target = settings_.printer;
    // A leading "|" selects a command: "|lpr -l" starts lpr with the argument -l. A lone "|"
    // leaves no words to run and ends in the deviceFault error.
    if (!target.empty() && target[0] == '|') {
        auto pipe = openPrinterPipe(target.substr(1), settings_.printerTimeouts);
        if (!pipe)
            raiseError(err::deviceFault, loc::printerCommand,
                       "printer command cannot be started: " + target);
        return pipe;
    }
    fs::path file = target.empty() ? settings_.currentDirectory / "PRN.TXT" : fs::path(target);
    // Relative names are tied to the configured current directory, not to the one the process
    // happens to be in.
    if (file.is_relative()) file = settings_.currentDirectory / file;
    auto out = openPrinterFile(file.string(), settings_.printerTimeouts);
    if (!out)
        raiseError(err::deviceFault, loc::printerFile,
                   "printer file cannot be opened: " + file.string());
    return out;
}

std::optional<fs::path> SystemPlatform::driveDirectory(char drive) {
    // Either letter case works: 'c' gives 2, the third drive. 'D' gives 3 and is refused, as is
    // any character that falls outside A to C.
    int i = std::toupper(static_cast<unsigned char>(drive)) - 'A';
    if (i < 0 || i > 2) return std::nullopt;
    return settings_.drives[i];
}

std::vector<std::string> SystemPlatform::listFiles(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) raiseError(err::diskNotReady, loc::listFolder, "cannot list " + dir.string());
    std::vector<std::string> names;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        // An entry whose type cannot be determined, such as a dangling symbolic link, is left out
        // instead of ending the listing, because the error goes into ec.
        if (entry.is_regular_file(ec) && !isSaveTemporaryName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path SystemPlatform::resolveFileName(const std::string& name) {
    return resolveTypedName(name, settings_.currentDirectory,
                            [this](char drive) { return driveDirectory(drive); });
}

fs::path SystemPlatform::findHelpFile(const std::string& name) {
    // Every folder is searched as the current one: the name without regard to letter case.
    std::error_code ec;
    // A folder that bears the wanted name does not count as found, so the search moves on to the
    // next directory.
    auto found = [&](const fs::path& dir) {
        auto p = findCaseInsensitive(dir, name);
        return p && fs::is_regular_file(*p, ec) ? p : std::nullopt;
    };
    if (auto p = found(settings_.currentDirectory)) return *p;
    for (const auto& dir : settings_.helpDirectories) {
        if (auto p = found(dir)) return *p;
    }
    raiseError(err::fileNotFound, loc::helpFileSearch, "help text file not found: " + name);
}

}  // namespace oredit
