// While a solve runs, what the libraries print goes nowhere; before and after it, what the
// program prints goes where standard output goes.
#include "solve/quiet.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace oredit::solve {
namespace {

TEST(QuietOutput, DropsWhatIsPrintedWithinAndKeepsWhatIsPrintedAround) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("oredit-quiet-" + std::to_string(::getpid()));
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(out, 0);
    ::dup2(out, STDOUT_FILENO);
    ::close(out);
    // Left in the buffers: it still comes first.
    std::printf("before ");
    std::cout << "and ";
    {
        QuietOutput quiet;
        std::printf("****** th 1e+301 simple -inf\n");
        std::cout << "chatter" << std::endl;
        const char raw[] = "written past the buffers\n";
        EXPECT_EQ(::write(STDOUT_FILENO, raw, sizeof raw - 1),
                  static_cast<ssize_t>(sizeof raw - 1));
        std::printf("left in the buffer at the end");
    }
    std::printf("after\n");
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(file);
    EXPECT_EQ(text.str(), "before and after\n");
}

}  // namespace
}  // namespace oredit::solve
