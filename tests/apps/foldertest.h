// A fixture with a fresh folder of its own for each test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace oredit::test {

// Gives each test a directory under the system's temporary directory, emptied before the test and
// deleted after it; file() and read() take names relative to it. A derived fixture that overrides
// SetUp must call this one first, because dir is an empty path until then.
class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        dir =
            std::filesystem::temp_directory_path() /
            ("oredit-" + std::to_string(::getpid()) + "-" + t->test_suite_name() + "-" + t->name());
        // Process ids are reused, so a run that was killed may have left files under the same
        // name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string read(const std::string& name) const { return read(dir / name); }
    std::string read(const char* name) const { return read(std::string(name)); }

    std::filesystem::path dir;
};

}  // namespace oredit::test
