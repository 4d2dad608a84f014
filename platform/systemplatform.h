// The platform services on Linux: printer, drives, current directory, help files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/filenames.h"
#include "files/platform.h"
#include "platform/printjob.h"

namespace oredit {

struct PlatformSettings {
    std::filesystem::path currentDirectory;  // where bare file names are resolved
    // "" (append to PRN.TXT in the current directory), a file to append to, or
    // "|command args" (piped into the command, run without a shell).
    std::string printer;
    PrintTimeouts printerTimeouts;  // how long the printer may keep the editor waiting
    std::optional<std::filesystem::path> drives[3];      // A:, B:, C:
    std::vector<std::filesystem::path> helpDirectories;  // searched after the current directory

    // From the environment: OREDIT_PRINTER, OREDIT_DRIVE_A/_B/_C, OREDIT_HELP_DIR; then the
    // data folder beside the executable, the installed one and the source tree's.
    static PlatformSettings fromEnvironment(const std::filesystem::path& executableDir);
};

class SystemPlatform : public Platform {
  public:
    explicit SystemPlatform(PlatformSettings settings);

    std::unique_ptr<std::ostream> openPrinter() override;
    std::optional<std::filesystem::path> driveDirectory(char drive) override;
    std::vector<std::string> listFiles(const std::filesystem::path& dir) override;
    std::filesystem::path resolveFileName(const std::string& name) override;
    std::filesystem::path findHelpFile(const std::string& name) override;

    const PlatformSettings& settings() const { return settings_; }

  private:
    PlatformSettings settings_;
};

// The directory of the running executable (from /proc/self/exe); empty when unknown.
std::filesystem::path executableDirectory();

}  // namespace oredit
