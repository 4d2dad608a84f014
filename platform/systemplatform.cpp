#include "platform/systemplatform.h"

#include <stdexcept>

namespace oredit {

PlatformSettings PlatformSettings::fromEnvironment(const std::filesystem::path&) {
    throw std::logic_error("not built yet");
}
SystemPlatform::SystemPlatform(PlatformSettings settings) : settings_(std::move(settings)) {}
std::unique_ptr<std::ostream> SystemPlatform::openPrinter() { throw std::logic_error("not built yet"); }
std::optional<std::filesystem::path> SystemPlatform::driveDirectory(char) { throw std::logic_error("not built yet"); }
std::vector<std::string> SystemPlatform::listFiles(const std::filesystem::path&) {
    throw std::logic_error("not built yet");
}
std::filesystem::path SystemPlatform::resolveFileName(const std::string&) { throw std::logic_error("not built yet"); }
std::filesystem::path SystemPlatform::findHelpFile(const std::string&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
