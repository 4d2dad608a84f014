// "Solve the model" on the real programs: torva reads a public model through orvane, solves
// it, pages through the solution and goes back to its menu; the pages show what
// `torva --solve` prints.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"
#include "tests/support/words.h"

namespace oredit::e2e {
namespace {

using test::words;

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

// A market-split model in MPS: 45 binary variables in five equality rows whose right-hand
// sides are half the row sums. Branch and bound runs for minutes on it, long enough to watch
// the progress and to stop it.
std::string marketSplitModel() {
    const int m = 5, n = 45;
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 100);
    };
    std::vector<std::vector<int>> w(m, std::vector<int>(n));
    std::vector<long> sum(m, 0);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            sum[i] += w[i][j] = next();
    char buf[80];
    std::string out = "NAME          SPLIT\nROWS\n N  OBJ\n";
    for (int i = 0; i < m; ++i) {
        std::snprintf(buf, sizeof buf, " E  R%d\n", i + 1);
        out += buf;
    }
    out += "COLUMNS\n    MARKER    'MARKER'                 'INTORG'\n";
    for (int j = 0; j < n; ++j) {
        std::snprintf(buf, sizeof buf, "    X%-7d  OBJ       %12d\n", j + 1, 1);
        out += buf;
        for (int i = 0; i < m; ++i) {
            std::snprintf(buf, sizeof buf, "    X%-7d  R%-7d  %12d\n", j + 1, i + 1, w[i][j]);
            out += buf;
        }
    }
    out += "    MARKER    'MARKER'                 'INTEND'\nRHS\n";
    for (int i = 0; i < m; ++i) {
        std::snprintf(buf, sizeof buf, "    RHS       R%-7d  %12ld\n", i + 1, sum[i] / 2);
        out += buf;
    }
    out += "BOUNDS\n";
    for (int j = 0; j < n; ++j) {
        std::snprintf(buf, sizeof buf, " UP BND       X%-7d  %12d\n", j + 1, 1);
        out += buf;
    }
    return out + "ENDATA\n";
}

// Reads `file` (MPS) through the host's read item: the host menu comes back with the model.
void readThroughHost(Terminal& t, const std::string& file, const std::string& prompted) {
    t.type("2");
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line(file);
    ASSERT_TRUE(shows(t, "Is " + prompted + " an MPS file (Y/N) ? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "The model has been read."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, "6  ----  Solve the model"));
}

TEST(EndToEndSolve, TorvaReadsSolvesPagesAndGoesBack) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    std::filesystem::copy_file(std::string(OREDIT_MPS_DIR) + "/afiro.mps", t.dir() / "afiro.mps");
    ASSERT_TRUE(t.start("torva", {"--record", "r.rec"}));
    // No model yet: the items keep their numbers all the same.
    ASSERT_TRUE(shows(t, "7  ----  Quit"));
    ASSERT_NO_FATAL_FAILURE(readThroughHost(t, "afiro.mps", "AFIRO.MPS"));
    EXPECT_TRUE(shows(t, "7  ----  Quit"));

    const std::vector<std::string> report =
        outputLines(t.runTool("torva", {"--record", "r.rec", "--solve"}));
    ASSERT_GE(report.size(), 6u);
    ASSERT_EQ(report[1], "Status: Optimal");

    // The first page: the lines before the tables, then the first variables.
    t.type("6");
    ASSERT_TRUE(shows(t, 1, "Solution of the model AFIRO", 20000));
    ASSERT_TRUE(shows(t, 24, "Page 1 of "));
    EXPECT_TRUE(rowsAre(
        t, 3,
        {" " + report[0], " " + report[1], " " + report[2], " " + report[3], "", " Variables"}));
    const std::string pages = words(t.trimmedRow(24))[3];
    EXPECT_EQ(words(t.trimmedRow(9)),
              (std::vector<std::string>{"Name", "Value", "Reduced", "cost"}));
    const auto variables = std::find(report.begin(), report.end(), "Variables");
    ASSERT_NE(variables, report.end());
    EXPECT_EQ(words(t.trimmedRow(10)), words(*(variables + 2))) << t.dump();

    t.press("NPage");
    ASSERT_TRUE(shows(t, 24, "Page 2 of " + pages));
    EXPECT_EQ(t.trimmedRow(3), " Variables (continued)");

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
    ASSERT_TRUE(shows(t, "5  ----  Return to the main menu"));
    EXPECT_TRUE(shows(t, "Status: Optimal"));
    t.press("Escape");
    ASSERT_TRUE(shows(t, "TORVA: Linear Programming"));
    ASSERT_TRUE(shows(t, "6  ----  Solve the model"));
    t.type("7");
    EXPECT_EQ(t.waitExit(), 0);
}

// A long integer run on melki: row 25 keeps counting while the solver works, nothing the
// solver's libraries print stays on the screen, and Esc stops the run.
TEST(EndToEndSolve, MelkiShowsTheProgressAndEscStopsTheRun) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("split.mps", marketSplitModel());
    ASSERT_TRUE(t.start("melki", {"--record", "r.rec"}));
    ASSERT_TRUE(shows(t, "MELKI: Integer Linear Programming"));
    ASSERT_NO_FATAL_FAILURE(readThroughHost(t, "split.mps", "SPLIT.MPS"));

    t.type("6");
    ASSERT_TRUE(shows(t, 25, "Esc stops", 10000));
    const std::string first = t.trimmedRow(25);
    EXPECT_EQ(t.trimmedRow(1), std::string(28, ' ') + "Solving the model SPLIT") << t.dump();
    EXPECT_NE(t.trimmedRow(3).find("45 variables, 5 constraints"), std::string::npos);
    // Within a second the row shows a later time.
    bool moved = false;
    for (int i = 0; i < 40 && !moved; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        moved = t.waitForRow(25, "Solving: ", 0) && t.trimmedRow(25) != first;
    }
    EXPECT_TRUE(moved) << first << t.dump();
    for (int r = 4; r <= 24; ++r)
        EXPECT_EQ(t.trimmedRow(r), "") << "row " << r << t.dump();

    t.press("Escape");
    ASSERT_TRUE(shows(t, 1, "Solution of the model SPLIT", 10000));
    EXPECT_TRUE(shows(t, 4, "Status: Stopped"));
    t.press("Escape");
    ASSERT_TRUE(shows(t, "5  ----  Return to the main menu"));
    t.press("Escape");
    ASSERT_TRUE(shows(t, "MELKI: Integer Linear Programming"));
    t.type("7");
    EXPECT_EQ(t.waitExit(), 0);
}

}  // namespace
}  // namespace oredit::e2e
