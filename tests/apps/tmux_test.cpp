// Smoke test of the real programs on a real terminal: the host stand-in and an editor in
// an 80x25 tmux window, driven by keys as a person types them.
#include "tests/support/tmux.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "tests/apps/processrun.h"
#include "tests/support/harness.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

struct TerminalKind {
    const char* term;
    const char* lang;
    const char* boxCorner;  // what the top left corner of a box looks like
};

class TmuxSmoke : public ::testing::TestWithParam<TerminalKind> {};

// Terminal types whose key sequences differ from what tmux sends (xterm) are covered by
// the sequences the backend adds; a locale without UTF-8 gets plain line characters.
INSTANTIATE_TEST_SUITE_P(Terminals, TmuxSmoke,
                         ::testing::Values(TerminalKind{"screen", "C.UTF-8", "\u250c\u2500\u2500"},
                                           TerminalKind{"tmux-256color", "C.UTF-8",
                                                        "\u250c\u2500\u2500"},
                                           TerminalKind{"xterm", "C", "+---"}),
                         [](const auto& info) {
                             std::string n = std::string(info.param.term) + "_" + info.param.lang;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_P(TmuxSmoke, HostAndEditorOnARealTerminal) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const TerminalKind& kind = GetParam();
    fs::path dir = fs::temp_directory_path() / ("oredit-smoke-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        TmuxSession t(dir, "'" + binPath("torva") + "' --record r.rec", kind.term, kind.lang);
        ASSERT_TRUE(t.started());
        // The hint on row 25 is drawn last.
        std::string s = t.waitFor("Use the arrow keys");
        ASSERT_NE(s.find("TORVA: Linear Programming"), std::string::npos) << s;
        EXPECT_NE(s.find(kind.boxCorner), std::string::npos) << "box corners\n" << s;
        EXPECT_NE(s.find("Use the arrow keys"), std::string::npos);

        // Modify with no model: the no-model screen of orvane.
        t.keys("5");
        s = t.waitFor("There is no model");
        auto rows = lines(s);
        ASSERT_GE(rows.size(), 10u) << s;
        EXPECT_NE(rows[9].find("There is no model"), std::string::npos) << s;
        // Blinking black on light grey.
        std::string row10 = lines(t.screenWithAttributes())[9];
        std::size_t textAt = row10.find("There is no model");
        EXPECT_NE(row10.rfind("\x1b[5m", textAt), std::string::npos) << row10;
        EXPECT_NE(row10.rfind("47m", textAt), std::string::npos) << row10;
        EXPECT_NE(row10.rfind("\x1b[30m", textAt), std::string::npos) << row10;

        // F8 prints the screen and the wait goes on.
        t.keys("F8");
        std::string printed;
        for (int i = 0; i < 60 && printed.find('\f') == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(dir / "prn.txt", std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            printed = ss.str();
        }
        EXPECT_NE(printed.find("There is no model"), std::string::npos) << printed;
        EXPECT_NE(printed.find("\f\r\n"), std::string::npos);
        EXPECT_NE(t.screen().find("There is no model"), std::string::npos);

        // A key hands back to TORVA, which shows its menu again.
        t.keys("x");
        s = t.waitFor("TORVA: Linear Programming");
        ASSERT_NE(s.find("TORVA: Linear Programming"), std::string::npos) << s;

        // A new model: the name, then Ctrl-End in the header form hands back.
        t.keys("1");
        t.waitFor("name of the new problem");
        t.keys("P L A N Enter");
        s = t.waitFor("LP Model Entry for PLAN");
        ASSERT_NE(s.find("LP Model Entry for PLAN"), std::string::npos) << s;
        // End goes to the form's confirmation; Esc refuses it.
        t.keys("End");
        s = t.waitFor("Are these values correct");
        EXPECT_NE(lines(s).back().find("Are these values correct"), std::string::npos) << s;
        t.keys("Escape");
        // Home goes back to field 1 (row 16), where a digit then stands.
        t.keys("Home");
        t.keys("7");
        s = t.waitFor("<7");
        rows = lines(s);
        ASSERT_GE(rows.size(), 16u);
        EXPECT_NE(rows[15].find("<7"), std::string::npos) << s;
        // PgDn also goes to the confirmation; after Esc, PgUp goes to field 1 again.
        t.keys("PgDn");
        s = t.waitFor("Are these values correct");
        EXPECT_NE(lines(s).back().find("Are these values correct"), std::string::npos) << s;
        t.keys("Escape");
        t.keys("PPage");
        t.keys("8");
        s = t.waitFor("8");
        rows = lines(s);
        ASSERT_GE(rows.size(), 22u);
        EXPECT_NE(rows[15].find("8"), std::string::npos) << s;
        EXPECT_EQ(rows[21].find("8"), std::string::npos) << s;
        t.keys("C-End");
        s = t.waitFor("TORVA: Linear Programming");
        ASSERT_NE(s.find("TORVA: Linear Programming"), std::string::npos) << s;

        // Esc chooses Quit; the shell then finds the terminal as it was.
        t.keys("Escape");
        s = t.waitFor("EXIT=0");
        EXPECT_NE(s.find("EXIT=0"), std::string::npos) << s;
        s = t.waitFor("echo");
        rows = lines(s);
        bool icanon = false, echo = false;
        for (const auto& r : rows) {
            if (r == "icanon") icanon = true;
            if (r == "echo") echo = true;
            EXPECT_NE(r, "-icanon");
            EXPECT_NE(r, "-echo");
            EXPECT_NE(r, "-ixon") << "flow control is given back";
        }
        EXPECT_TRUE(icanon && echo) << s;
        EXPECT_EQ(s.find("TORVA: Linear"), std::string::npos) << "the menu screen is gone\n" << s;
    }
    ProcessResult dump =
        runPiped({binPath("torva"), "--record", (dir / "r.rec").string(), "--dump"}, dir.string());
    EXPECT_NE(dump.out.find("\"problemName\":\"PLAN\""), std::string::npos)
        << dump.out.substr(0, 600);
    fs::remove_all(dir);
}

// A fresh folder for one case of a test.
fs::path freshFolder(const std::string& what) {
    fs::path dir =
        fs::temp_directory_path() / ("oredit-smoke-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Shell text that runs `program` with `args`, its process id first written to "pid".
std::string withPidFile(const std::string& program, const std::string& args) {
    return "sh -c 'echo $$ > pid; exec \"$0\" " + args + "' '" + binPath(program) + "'";
}

int pidIn(const fs::path& dir) {
    std::ifstream in(dir / "pid");
    int pid = 0;
    in >> pid;
    return pid;
}

// F8 on the real editor with a printer command that never ends or fails: after a bounded
// wait "Printer not ready" is reported, and the keys work again (Esc hands back).
TEST(TmuxPrinter, PrinterCommandThatHangsOrFailsIsNotReady) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* printer : {"|sleep 1000", "|false"}) {
        SCOPED_TRACE(printer);
        fs::path dir = freshFolder("prn");
        {
            TmuxSession t(dir, "env OREDIT_PRINTER=" + shellQuoted(printer) + " '" +
                                   binPath("orvane") + "' --record r.rec --entry 6 --no-host");
            ASSERT_TRUE(t.started());
            ASSERT_NE(t.waitFor("There is no model").find("no model"), std::string::npos)
                << t.screen();
            t.keys("F8");
            std::string s = t.waitFor("Printer not ready", 8000);
            EXPECT_NE(s.find("Printer not ready! Esc -- Function menu; Other key -- Resume"),
                      std::string::npos)
                << s;
            t.keys("Escape");
            s = t.waitFor("EXIT=");
            EXPECT_NE(s.find("hand-back to MELKI"), std::string::npos) << s;
            EXPECT_NE(s.find("EXIT=0"), std::string::npos) << s;
        }
        fs::remove_all(dir);
    }
}

// Ctrl-C, Ctrl-\ and the signals that ask a program to end hand the record back with the
// model as far as it was stored, give the terminal back and end (no host is started),
// with the status of the signal. A terminal whose signal keys are turned off passes
// Ctrl-C on as a character: the same end.
struct EndCase {
    const char* what;
    const char*
        action;  // "keys:" tmux key names, "kill:" a signal number, "isig:" keys after stty -isig
    int status;
};

TEST(TmuxSignal, EndRequestsHandTheStoredModelBackAndRestoreTheTerminal) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    const EndCase cases[] = {
        {"Ctrl-C", "keys:C-c", 130},
        {"Ctrl-\\", "keys:'C-\\'", 131},
        {"SIGTERM", "kill:15", 143},
        {"SIGINT", "kill:2", 130},
        {"Ctrl-C without ISIG", "isig:C-c", 130},
        {"Ctrl-\\ without ISIG", "isig:'C-\\'", 131},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = freshFolder("sig");
        {
            TmuxSession t(dir, withPidFile("orvane", "--record r.rec --entry 1 --no-host"));
            ASSERT_TRUE(t.started());
            ASSERT_NE(t.waitFor("name of the new problem").find("name"), std::string::npos)
                << t.screen();
            t.keys("S I G Enter");
            ASSERT_NE(t.waitFor("Model Entry for SIG").find("SIG"), std::string::npos)
                << t.screen();
            std::string action = c.action;
            std::string arg = action.substr(action.find(':') + 1);
            if (action.rfind("keys:", 0) == 0) {
                t.keys(arg);
            } else if (action.rfind("kill:", 0) == 0) {
                ASSERT_GT(pidIn(dir), 1);
                ::kill(pidIn(dir), std::stoi(arg));
            } else {
                runCommand("stty -isig < " + t.paneTty());
                t.keys(arg);
            }
            std::string s = t.waitFor("EXIT=");
            EXPECT_NE(s.find("EXIT=" + std::to_string(c.status)), std::string::npos) << s;
            s = t.waitFor("echo");
            EXPECT_EQ(s.find("-icanon"), std::string::npos) << s;
            EXPECT_EQ(s.find("-echo"), std::string::npos) << s;
            EXPECT_NE(s.find("icanon"), std::string::npos) << s;
            EXPECT_EQ(s.find("hand-back to"), std::string::npos) << "no host is started\n" << s;
        }
        ProcessResult dump = runPiped(
            {binPath("torva"), "--record", (dir / "r.rec").string(), "--dump"}, dir.string());
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_NE(dump.out.find("\"problemName\":\"SIG\""), std::string::npos)
            << dump.out.substr(0, 400);
        EXPECT_NE(dump.out.find("\"modelKind\":-1"), std::string::npos);
        fs::remove_all(dir);
    }
}

// The host menu asked to end (Ctrl-C, SIGTERM) ends too, with the signal's status and the
// terminal given back; it has nothing of the user's to write.
TEST(TmuxSignal, HostMenuEndsOnARequestToEnd) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const char* how : {"keys", "kill"}) {
        SCOPED_TRACE(how);
        fs::path dir = freshFolder("hostsig");
        {
            TmuxSession t(dir, withPidFile("torva", "--record r.rec"));
            ASSERT_TRUE(t.started());
            ASSERT_NE(t.waitFor("Use the arrow keys").find("arrow"), std::string::npos)
                << t.screen();
            int status = 130;
            if (std::string(how) == "keys") {
                t.keys("C-c");
            } else {
                ASSERT_GT(pidIn(dir), 1);
                ::kill(pidIn(dir), SIGTERM);
                status = 143;
            }
            std::string s = t.waitFor("EXIT=");
            EXPECT_NE(s.find("EXIT=" + std::to_string(status)), std::string::npos) << s;
            s = t.waitFor("echo");
            EXPECT_EQ(s.find("-icanon"), std::string::npos) << s;
        }
        fs::remove_all(dir);
    }
}

// A save onto a FIFO whose reader has stopped waits; Ctrl-C gives the wait up at once and
// then ends the program as it does anywhere: the record handed back, status 130.
TEST(TmuxSignal, CtrlCEndsASaveThatWaitsOnAFifo) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    fs::path dir = freshFolder("fifosig");
    HostRecord rec(EditorKind::Orvane);
    makeModel(rec, 300, 2);
    rec.problemName = "WAITS";
    saveRecord(rec, dir / "r.rec");
    ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
    const int reader = ::open((dir / "PIPE").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);  // the model's text is more than the pipe holds
    {
        TmuxSession t(dir, "'" + binPath("orvane") + "' --record r.rec --entry 6 --no-host");
        ASSERT_TRUE(t.started());
        ASSERT_NE(t.waitFor("name of the data file").find("name"), std::string::npos) << t.screen();
        t.text("pipe");
        t.keys("Enter");
        ASSERT_NE(t.waitFor("MPS file").find("MPS"), std::string::npos) << t.screen();
        t.keys("n Enter");
        ASSERT_NE(t.waitFor("Replace it").find("Replace"), std::string::npos) << t.screen();
        t.keys("y Enter");
        ASSERT_NE(t.waitFor("Saving the model").find("Saving"), std::string::npos) << t.screen();
        int held = 0;
        EXPECT_TRUE(pollUntil(4000, 20, [&] {
            return ::ioctl(reader, FIONREAD, &held) == 0 && held >= 4096;
        })) << held;
        ASSERT_EQ(t.screen().find("has been saved"), std::string::npos) << "the text fits the pipe";
        const auto asked = std::chrono::steady_clock::now();
        t.keys("C-c");
        std::string s = t.waitFor("EXIT=", 8000);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        EXPECT_NE(s.find("EXIT=130"), std::string::npos) << s;
        EXPECT_LT(took, 4.5) << "the save waited on after Ctrl-C";
    }
    ::close(reader);
    ProcessResult dump =
        runPiped({binPath("torva"), "--record", (dir / "r.rec").string(), "--dump"}, dir.string());
    EXPECT_NE(dump.out.find("\"problemName\":\"WAITS\""), std::string::npos)
        << dump.out.substr(0, 400);
    EXPECT_NE(dump.out.find("\"modelKind\":-1"), std::string::npos);
    fs::remove_all(dir);
}

// A market-split model: 45 binary variables in five equality rows whose right-hand sides
// are half the row sums of scattered weights. Branch and bound runs for minutes on it.
HostRecord marketSplit() {
    const int m = 5, n = 45;
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = n;
    rec.numCons = m;
    rec.sizeModelStore(0);
    rec.problemName = "SPLIT";
    std::mt19937 rng(7);
    for (int j = 1; j <= n; ++j) {
        rec.store.varName(j) = "X" + std::to_string(j);
        rec.store.varKind(j) = 2;
        rec.store.objCoef(j) = 1;
    }
    for (int i = 1; i <= m; ++i) {
        int sum = 0;
        for (int j = 1; j <= n; ++j) {
            const int w = std::uniform_int_distribution<int>(0, 99)(rng);
            rec.setCoefficient(i, j, static_cast<float>(w));
            sum += w;
        }
        rec.store.conType(i) = 2;
        rec.store.conRhs(i) = static_cast<float>(sum / 2);
    }
    rec.objSense = -1;
    rec.modelPresent = 1;
    return rec;
}

// melki started on the market-split record and its solve under way: row 25 counts.
void startLongSolve(TmuxSession& t) {
    ASSERT_TRUE(t.started());
    ASSERT_NE(t.waitFor("6  ----  Solve the model").find("Solve the model"), std::string::npos)
        << t.screen();
    t.keys("6");
    // "Solving: " is the first report of the run's progress, not the screen before it.
    ASSERT_NE(t.waitFor("Solving: ", 10000).find("Solving: "), std::string::npos) << t.screen();
}

// How long until the screen shows `text`, in milliseconds; -1 when it did not within 5 s.
long msUntil(const TmuxSession& t, const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    if (t.waitFor(text, 5000).find(text) == std::string::npos) return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// Ctrl-C during a solve stops the run as Esc does and shows what was found; a second one
// then ends the program, as Ctrl-C does elsewhere. Without the terminal's signals the
// character does the same.
TEST(TmuxSignal, CtrlCStopsASolveAsEscDoesAndASecondEndsTheProgram) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (bool isig : {true, false}) {
        SCOPED_TRACE(isig ? "signal" : "character");
        fs::path dir = freshFolder("solveint");
        saveRecord(marketSplit(), dir / "r.rec");
        {
            TmuxSession t(dir, withPidFile("melki", "--record r.rec"));
            ASSERT_NO_FATAL_FAILURE(startLongSolve(t));
            if (!isig) runCommand("stty -isig < " + t.paneTty());
            t.keys("C-c");
            const long ms = msUntil(t, "Solution of the model SPLIT");
            EXPECT_GE(ms, 0) << t.screen();
            EXPECT_LT(ms, 1000);
            EXPECT_NE(t.screen().find("Status: Stopped"), std::string::npos) << t.screen();
            t.keys("C-c");
            std::string s = t.waitFor("EXIT=");
            EXPECT_NE(s.find("EXIT=130"), std::string::npos) << s;
            EXPECT_EQ(t.waitFor("echo").find("-icanon"), std::string::npos);
        }
        fs::remove_all(dir);
    }
}

// Whether the process `pid` has ended (gone, or a zombie that nobody has reaped yet).
bool ended(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    std::size_t close = text.rfind(')');
    return !stat || close == std::string::npos || text.compare(close + 1, 3, " Z ") == 0;
}

// A request to end during a solve stops the run and ends the program within a second, with
// the status of the signal; a hang-up stops it and the program ends, also when the
// terminal is gone for good.
TEST(TmuxSignal, RequestsToEndAndHangUpsStopASolveAndEndTheProgram) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* what;
        int signal;  // 0: the terminal itself goes
        const char* exit;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM, "EXIT=143"},
                          {"SIGQUIT", SIGQUIT, "EXIT=131"},
                          {"SIGHUP", SIGHUP, "EXIT="},
                          {"the terminal closed", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = freshFolder("solveend");
        saveRecord(marketSplit(), dir / "r.rec");
        {
            TmuxSession t(dir, withPidFile("melki", "--record r.rec"));
            ASSERT_NO_FATAL_FAILURE(startLongSolve(t));
            const int pid = pidIn(dir);
            ASSERT_GT(pid, 1);
            const auto start = std::chrono::steady_clock::now();
            if (c.signal != 0) {
                ::kill(pid, c.signal);
                const long ms = msUntil(t, c.exit);
                EXPECT_GE(ms, 0) << t.screen();
                EXPECT_LT(ms, 1000);
                EXPECT_EQ(t.waitFor("echo").find("-icanon"), std::string::npos);
            } else {
                t.closeTerminal();
            }
            EXPECT_TRUE(pollUntil(1000, 20, [&] { return ended(pid); }));
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            if (!ended(pid)) ::kill(pid, SIGKILL);
        }
        fs::remove_all(dir);
    }
}

// A small concave maximum on which Clp's quadratic method spends most of a minute inside
// one iteration, without calling back.
HostRecord slowQuadratic() {
    HostRecord rec(EditorKind::Muskal);
    rec.numVars = rec.numCons = 3;
    rec.sizeModelStore(0);
    rec.problemName = "SLOWQP";
    const float q[3][3] = {{-19, 0, 4}, {0, -1, -9.48683e-05f}, {4, -9.48683e-05f, -2}};
    const float a[3][3] = {{-1, 0.000126491f, -3}, {-1, 9.48683e-05f, -3}, {0, -6.32456e-05f, 3}};
    const float cost[3] = {5, 0.000126491f, -4}, upper[3] = {1e30f, 316228, 10};
    const float rhs[3] = {0, 17, 17};
    for (int j = 1; j <= 3; ++j) {
        rec.store.varName(j) = "X" + std::to_string(j);
        rec.store.objCoef(j) = cost[j - 1];
        rec.store.varUpper(j) = upper[j - 1];
        for (int k = 1; k <= 3; ++k) {
            rec.store.quadCoef(j, k) = q[j - 1][k - 1];
            rec.setCoefficient(j, k, a[j - 1][k - 1]);
        }
        rec.store.conType(j) = 1;
        rec.store.conRhs(j) = rhs[j - 1];
    }
    rec.objSense = 1;
    rec.modelPresent = 1;
    return rec;
}

// A request to end, or a hang-up, while the solver runs on without calling back still ends
// the host within a second, the terminal given back: it holds nothing of the user's.
TEST(TmuxSignal, RequestsToEndEndTheHostWhileTheSolverDoesNotCallBack) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        fs::path dir = freshFolder("slowqp");
        saveRecord(slowQuadratic(), dir / "r.rec");
        {
            TmuxSession t(dir, withPidFile("pintra", "--record r.rec"));
            ASSERT_TRUE(t.started());
            ASSERT_NE(t.waitFor("Solve the model").find("Solve the model"), std::string::npos)
                << t.screen();
            t.keys("6");
            ASSERT_NE(t.waitFor("Solving: ").find("Solving: "), std::string::npos) << t.screen();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const int pid = pidIn(dir);
            ASSERT_GT(pid, 1);
            ::kill(pid, sig);
            const std::string exit = "EXIT=" + std::to_string(128 + sig);
            const long ms = msUntil(t, exit);
            EXPECT_GE(ms, 0) << t.screen();
            EXPECT_LT(ms, 1000);
            EXPECT_EQ(t.waitFor("echo").find("-icanon"), std::string::npos);
            if (!ended(pid)) ::kill(pid, SIGKILL);
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace oredit::test
