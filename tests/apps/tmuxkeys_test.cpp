// The terminal backend on the terminal types a user meets (xterm, tmux, the Linux console):
// every key of the editors arrives as its key code, a resize below 80x25 asks for a bigger
// terminal and growing back shows the screen again, and colours follow what the terminal
// has (8 or 16 colours, or the monochrome colours).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/apps/processrun.h"
#include "tests/support/tmux.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

class Folder {
  public:
    explicit Folder(const std::string& what)
        : path(fs::temp_directory_path() / ("oredit-" + what + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

std::string keyEcho() {
    return "'" + binPath("oredit_keyecho") + "'";
}

std::string testName(const char* term) {
    std::string n = term;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

bool haveTerminfo(const std::string& term) {
    return std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) == 0;
}

class TmuxKeys : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxKeys, ::testing::Values("xterm", "tmux-256color", "linux"),
                         [](const auto& info) { return testName(info.param); });

struct KeyCase {
    const char* tmuxKey;
    const char* shown;  // what the key echo shows after "key "
};

TEST_P(TmuxKeys, EveryKeyFamilyArrivesAsItsKeyCode) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (!haveTerminfo(GetParam())) GTEST_SKIP() << "no terminfo entry " << GetParam();
    const KeyCase cases[] = {
        {"F8", "66 ext"},    {"F9", "67 ext"},           {"F10", "68 ext"},   {"C-End", "117 ext"},
        {"C-e", "117 ext"},  {"IC", "82 ext"},           {"DC", "83 ext"},    {"PPage", "73 ext"},
        {"NPage", "81 ext"}, {"Home", "71 ext"},         {"End", "79 ext"},   {"Up", "72 ext"},
        {"Down", "80 ext"},  {"Left", "75 ext"},         {"Right", "77 ext"}, {"Escape", "27 chr"},
        {"BSpace", "8 chr"}, {"Enter", "13 chr"},        {"a", "97 chr"},     {"u", "117 chr"},
        {"C-s", "19 chr"},   {"-l \xC3\xA9", "130 chr"},  // e acute as code page 437 130
    };
    Folder dir("keys-" + testName(GetParam()));
    TmuxSession t(dir.path, keyEcho(), GetParam());
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.waitFor("ready").find("ready"), std::string::npos) << t.screen();
    int n = 0;
    for (const auto& c : cases) {
        t.keys(c.tmuxKey);
        std::string want = "#" + std::to_string(++n) + " key " + c.shown;
        std::string s = t.waitFor(want, 2000);
        EXPECT_NE(s.find(want), std::string::npos) << c.tmuxKey << "\n" << s;
        if (s.find("#" + std::to_string(n) + " ") == std::string::npos) {
            // The key was lost or split: go on counting from what the echo shows.
            ADD_FAILURE() << c.tmuxKey << " gave no key";
            --n;
        }
    }
    // Esc followed at once by a key is two keys, the Esc without delay.
    t.keys("Escape x");
    std::string want = "#" + std::to_string(n + 2) + " key 120 chr";
    EXPECT_NE(t.waitFor(want, 2000).find(want), std::string::npos) << t.screen();
    t.keys("q");
    EXPECT_NE(t.waitFor("EXIT=0").find("EXIT=0"), std::string::npos) << t.screen();
}

TEST(TmuxResize, SmallerThan80x25AsksForMoreAndGrowingBackRedraws) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Folder dir("resize");
    TmuxSession t(dir.path, keyEcho(), "xterm");
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.waitFor("ready").find("ready"), std::string::npos) << t.screen();
    t.resize(70, 20);
    std::string s = t.waitFor("at least 80x25");
    EXPECT_NE(s.find("The terminal is 70x20. Make it at least 80x25 to go on."), std::string::npos)
        << s;
    // A key typed meanwhile is refused, not acted on blind.
    t.keys("x");
    t.resize(80, 25);
    s = t.waitFor("bottom left");
    auto rows = lines(s);
    ASSERT_GE(rows.size(), 25u) << s;
    EXPECT_EQ(rows[0].substr(0, 5), "ready") << s;
    EXPECT_EQ(rows[1], "\u2554 top left") << s;
    EXPECT_EQ(rows[24], "bottom left") << s;
    t.keys("a");
    EXPECT_NE(t.waitFor("#1 key 97 chr").find("#1 key 97 chr"), std::string::npos) << t.screen();
    t.keys("q");
    EXPECT_NE(t.waitFor("EXIT=0").find("EXIT=0"), std::string::npos) << t.screen();
}

TEST(TmuxResize, TypedAnswerSurvivesAResize) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Folder dir("resize-editor");
    TmuxSession t(dir.path, "'" + binPath("orvane") + "' --record r.rec --entry 3 --no-host",
                  "xterm");
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.waitFor("name of the data file").find("name"), std::string::npos) << t.screen();
    t.keys("N O");
    t.waitFor("NO");
    t.resize(60, 30);
    t.waitFor("at least 80x25");
    t.resize(80, 25);
    std::string s = t.waitFor("Read a Model");
    EXPECT_NE(s.find("name of the data file? NO"), std::string::npos) << s;
    t.keys("P E Enter");
    s = t.waitFor("NOPE");
    EXPECT_NE(s.find("NOPE"), std::string::npos) << s;
    t.keys("F9");
    s = t.waitFor("EXIT=");
    EXPECT_NE(s.find("hand-back to MELKI"), std::string::npos) << s;
    EXPECT_NE(s.find("EXIT=0"), std::string::npos) << s;
}

struct ColourCase {
    const char* term;
    const char* noColour;     // NO_COLOR for the host: the monochrome colours
    const char* titleColour;  // the title's colour as tmux shows it
};

class TmuxColours : public ::testing::TestWithParam<ColourCase> {};

// Yellow (14) is bright yellow on 16 colours and bold brown on 8; monochrome gives
// white (15); a terminal without colours shows the bright title in bold.
INSTANTIATE_TEST_SUITE_P(Terminals, TmuxColours,
                         ::testing::Values(ColourCase{"tmux-256color", "", "\x1b[93m"},
                                           ColourCase{"xterm", "", "\x1b[1m\x1b[33m"},
                                           ColourCase{"xterm", "1", "\x1b[1m\x1b[37m"},
                                           ColourCase{"vt100", "", "\x1b[1m"}),
                         [](const auto& info) {
                             return testName(info.param.term) +
                                    (*info.param.noColour ? "_mono" : "");
                         });

TEST_P(TmuxColours, TitleInTheColourTheTerminalHas) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const ColourCase& c = GetParam();
    Folder dir("colours");
    TmuxSession t(
        dir.path,
        std::string("NO_COLOR=") + c.noColour + " '" + binPath("torva") + "' --record r.rec",
        c.term);
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.waitFor("Use the arrow keys").find("Use the arrow"), std::string::npos)
        << t.screen();
    std::string screen = t.screenWithAttributes();
    std::size_t title = screen.find("TORVA: Linear Programming");
    ASSERT_NE(title, std::string::npos) << screen;
    std::size_t lineStart = screen.rfind('\n', title);
    std::string before = screen.substr(lineStart + 1, title - lineStart - 1);
    EXPECT_NE(before.find(c.titleColour), std::string::npos) << before;
    t.keys("Escape");
    EXPECT_NE(t.waitFor("EXIT=0").find("EXIT=0"), std::string::npos) << t.screen();
}

// Closing the terminal window while the editor waits hands the record back with the
// model as far as it was stored.
TEST(TmuxHangUp, ClosedTerminalHandsTheRecordBack) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    Folder dir("hangup");
    {
        TmuxSession t(dir.path, "'" + binPath("orvane") + "' --record r.rec --entry 1 --no-host",
                      "xterm");
        ASSERT_TRUE(t.started());
        ASSERT_NE(t.waitFor("name of the new problem").find("name"), std::string::npos)
            << t.screen();
        t.keys("H U P Enter");
        ASSERT_NE(t.waitFor("Model Entry for HUP").find("HUP"), std::string::npos) << t.screen();
    }  // the tmux server and its terminal go
    for (int i = 0; i < 80 && !fs::exists(dir.path / "r.rec"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(dir.path / "r.rec"));
    ProcessResult dump = runPiped(
        {binPath("torva"), "--record", (dir.path / "r.rec").string(), "--dump"}, dir.path.string());
    EXPECT_NE(dump.out.find("\"problemName\":\"HUP\""), std::string::npos)
        << dump.out.substr(0, 400);
    EXPECT_NE(dump.out.find("\"modelKind\":-1"), std::string::npos);
}

}  // namespace
}  // namespace oredit::test
