// "Solve the model" on the real programs: torva reads a public model through orvane, solves
// it, pages through the solution and goes back to its menu; the pages show what
// `torva --solve` prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::vector<std::string> outputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// The words of rows 5 to 22: the table lines under the section heading and its captions.
std::vector<std::string> tableWords(Terminal& t) {
    std::vector<std::string> all;
    for (int r = 5; r <= 22; ++r)
        for (std::string& w : words(t.trimmedRow(r)))
            all.push_back(std::move(w));
    return all;
}

TEST(EndToEndSolve, TorvaReadsSolvesPagesAndGoesBack) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    std::filesystem::copy_file(std::string(OREDIT_MPS_DIR) + "/afiro.mps", t.dir() / "afiro.mps");
    ASSERT_TRUE(t.start("torva", {"--record", "r.rec"}));
    // No model yet: nothing to solve.
    ASSERT_TRUE(shows(t, "6  ----  Quit"));
    t.type("2");
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line("afiro.mps");
    ASSERT_TRUE(shows(t, "Is AFIRO.MPS an MPS file (Y/N) ? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "The model has been read."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, "6  ----  Solve the model"));
    EXPECT_TRUE(shows(t, "7  ----  Quit"));

    const std::vector<std::string> report =
        outputLines(t.runTool("torva", {"--record", "r.rec", "--solve"}));
    ASSERT_GE(report.size(), 6u);
    ASSERT_EQ(report[1], "Status: Optimal");

    t.type("6");
    ASSERT_TRUE(shows(t, 1, "Solution of the model AFIRO", 20000));
    ASSERT_TRUE(shows(t, 24, "Page 1 of "));
    EXPECT_TRUE(rowsAre(t, 3, {" " + report[0], " " + report[1], " " + report[2], ""}));
    const std::string pages = words(t.trimmedRow(24)).back();

    t.press("NPage");
    ASSERT_TRUE(shows(t, 24, "Page 2 of " + pages));
    EXPECT_EQ(t.trimmedRow(3), " Variables");
    EXPECT_EQ(words(t.trimmedRow(4)),
              (std::vector<std::string>{"Name", "Value", "Reduced", "cost"}));
    const auto variables = std::find(report.begin(), report.end(), "Variables");
    ASSERT_NE(variables, report.end());
    EXPECT_EQ(words(t.trimmedRow(5)), words(*(variables + 1))) << t.dump();

    // The last page ends with the last constraint, its columns as --solve prints them.
    t.press("End");
    ASSERT_TRUE(shows(t, 24, "Page " + pages + " of " + pages));
    EXPECT_EQ(t.trimmedRow(3), " Constraints (continued)");
    const std::vector<std::string> last = words(report.back());
    const std::vector<std::string> shown = tableWords(t);
    ASSERT_GE(shown.size(), last.size()) << t.dump();
    EXPECT_TRUE(std::equal(last.begin(), last.end(), shown.end() - last.size())) << t.dump();

    t.press("PPage");
    ASSERT_TRUE(shows(t, 24, "Page " + std::to_string(std::stoi(pages) - 1) + " of " + pages));
    t.press("Home");
    ASSERT_TRUE(shows(t, 24, "Page 1 of " + pages));

    // Back: Esc leaves the pages for the solution menu, Esc there returns to torva's menu.
    t.press("Escape");
    ASSERT_TRUE(shows(t, "4  ----  Return to the main menu"));
    EXPECT_TRUE(shows(t, "Status: Optimal"));
    t.press("Escape");
    ASSERT_TRUE(shows(t, "TORVA: Linear Programming"));
    ASSERT_TRUE(shows(t, "6  ----  Solve the model"));
    t.type("7");
    EXPECT_EQ(t.waitExit(), 0);
}

}  // namespace
}  // namespace oredit::e2e
