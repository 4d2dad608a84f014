// After "Solve the model": the solution pages, then the menu that shows them again, prints
// the report or saves it as a text file; the report is the same text everywhere.
#include "hostprogram/solution.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "console/keys.h"
#include "host/errors.h"
#include "tests/hostprogram/fakesolver.h"
#include "tests/solve/solvetest.h"
#include "tests/support/lines.h"

namespace oredit::test {
namespace {

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SolutionScreens : public ::testing::Test {
  protected:
    SolutionScreens() {
        makeModel(h.rec, 30, 4);
        h.rec.problemName = "MIX";
        solver.answer = sampleSolution("MIX", 30, 4);
        structure = solve::buildReport(solver.answer);
        report = solve::reportText(structure);
    }
    void run() { solveHeldModel(h.s, solver.function(h)); }

    Harness h;
    FakeSolver solver;
    solve::Report structure;
    std::vector<std::string> report;
};

TEST_F(SolutionScreens, FirstTheSolutionThenTheMenu) {
    // F8 on the first page keeps a copy of it; Esc leaves the pages; 5 returns.
    h.keys.pressExt(key::F8).press(key::Esc).press('5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    const std::string printed = h.platform.printed();
    EXPECT_EQ(printed.rfind(centred("Solution of the model MIX"), 0), 0u) << printed;
    ASSERT_FALSE(report.empty());
    const ReportPage first = reportPages(structure).front();
    for (const ReportRow& r : first)
        EXPECT_NE(printed.find("\r\n " + r.text), std::string::npos) << r.text << "\n" << printed;

    const std::string screen = h.dump();
    for (const char* item :
         {"1  ----  Display the solution", "2  ----  Ranges of costs and right-hand sides",
          "3  ----  Print the solution", "4  ----  Save the solution as a text file",
          "5  ----  Return to the main menu"})
        EXPECT_NE(screen.find(item), std::string::npos) << item << "\n" << screen;
    EXPECT_NE(screen.find("Solution of the model MIX"), std::string::npos) << screen;
    for (const std::string& line : {structure.status, structure.objective})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    EXPECT_TRUE(solver.rangesAsked) << "the screens can show the ranges";
}

TEST_F(SolutionScreens, DisplayShowsThePagesAgain) {
    const int pageCount = static_cast<int>(reportPages(structure).size());
    h.keys.press(key::Esc).press('1').pressExt(key::End).pressExt(key::F8).press(key::Esc).press(
        '5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    const std::string pageLine =
        "Page " + std::to_string(pageCount) + " of " + std::to_string(pageCount);
    EXPECT_NE(h.platform.printed().find(pageLine), std::string::npos) << h.platform.printed();
}

TEST_F(SolutionScreens, PrintSendsTheWholeReport) {
    h.keys.press(key::Esc).press('3').press('x').press('5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.platform.printed(), joinLines(report, "\r\n") + "\f\r\n");
    EXPECT_EQ(h.s.outputDevice, "CON");
}

TEST_F(SolutionScreens, PrinterNotReadyIsShownAndTheMenuGoesOn) {
    h.platform.printerReady = false;
    // The message takes "x"; back at the menu 5 returns (a beep would tell that "x" came to
    // the menu instead).
    h.keys.press(key::Esc).press('3').press('x').press('5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST_F(SolutionScreens, SaveAsATextFile) {
    const std::string kReport = "(the report)";  // stands for the report's text below
    struct Case {
        const char* what;
        const char* existing;                      // contents of sol.txt before, or nullptr
        const char* typed;                         // the name typed at the prompt
        std::vector<std::string> answers;          // the lines typed after it
        std::map<std::string, std::string> after;  // every file of the folder afterwards
        bool saved;
    };
    const Case cases[] = {
        {"a new file", nullptr, "sol.txt", {}, {{"sol.txt", kReport}}, true},
        {"an existing file replaced", "old", "sol.txt", {"y"}, {{"sol.txt", kReport}}, true},
        {"a name differing in case replaces that file",
         "old",
         "SOL.TXT",
         {"y"},
         {{"sol.txt", kReport}},
         true},
        {"an existing file kept, another name given",
         "old",
         "sol.txt",
         {"n", "new.txt"},
         {{"sol.txt", "old"}, {"new.txt", kReport}},
         true},
        // No name at all then: the solution is shown instead (Esc leaves it).
        {"an existing file kept, no other name",
         "old",
         "sol.txt",
         {"n", ""},
         {{"sol.txt", "old"}},
         false},
    };
    for (const auto& c : cases) {
        Harness h;
        makeModel(h.rec, 3, 2);
        h.rec.problemName = "MIX";
        FakeSolver solver;
        solver.answer = sampleSolution("MIX", 3, 2);
        const std::string report = joinLines(solve::reportLines(solver.answer), "\r\n");
        if (c.existing != nullptr) h.platform.writeFile("sol.txt", c.existing);
        h.keys.press(key::Esc).press('4').line(c.typed);
        for (const std::string& a : c.answers)
            h.keys.line(a);
        h.keys.press(c.saved ? 'x' : key::Esc).press('5');
        solveHeldModel(h.s, solver.function(h));
        EXPECT_TRUE(h.keys.keys.empty()) << c.what;
        std::map<std::string, std::string> found;
        for (const std::string& name : filesIn(h.platform.dir))
            found[name] = h.platform.readFile(name);
        std::map<std::string, std::string> expected = c.after;
        for (auto& [name, contents] : expected)
            if (contents == kReport) contents = report;
        EXPECT_EQ(found, expected) << c.what;
    }
}

TEST_F(SolutionScreens, SaveAsksWithThePackagesPrompts) {
    h.platform.writeFile("sol.txt", "old");
    // The script ends at the overwrite question, so the screen shows both prompts.
    h.keys.press(key::Esc).press('4').line("sol.txt");
    EXPECT_THROW(run(), ScriptExhausted);
    EXPECT_EQ(h.row(22), std::string(14, ' ') + "What is the file name ? sol.txt");
    EXPECT_NE(h.dump().find("\nThe file exists already. Replace it (Y/N)? "), std::string::npos)
        << h.dump();
}

TEST_F(SolutionScreens, SavedMessageNamesTheFile) {
    // The script ends at the message's key wait, so the screen shows it.
    h.keys.press(key::Esc).press('4').line("plan.sol");
    EXPECT_THROW(run(), ScriptExhausted);
    EXPECT_EQ(h.row(25),
              centred("The solution has been saved in plan.sol. Press any key to continue."));
    EXPECT_EQ(h.platform.readFile("plan.sol"), joinLines(report, "\r\n"));
}

TEST_F(SolutionScreens, NoFileNameShowsTheSolutionInstead) {
    h.keys.press(key::Esc).press('4').enter().pressExt(key::F8).press(key::Esc).press('5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_NE(h.platform.printed().find("Page 1 of"), std::string::npos);
    EXPECT_EQ(filesIn(h.platform.dir), std::vector<std::string>{"PRN.TXT"});
}

TEST_F(SolutionScreens, F9AndF10LeaveFromThePagesAndTheMenu) {
    h.keys.pressExt(key::F9);
    EXPECT_THROW(run(), HandBackRequest);
    h.keys.keys.clear();
    h.keys.press(key::Esc).pressExt(key::F10);
    EXPECT_THROW(run(), FarewellRequest);
}

// "Ranges" shows the section Ranges in pages of its own; print and save then give the
// report with its ranges, until the solution is displayed again.
TEST_F(SolutionScreens, RangesPagesAndTheReportWithItsRanges) {
    solver.answer = sampleSolution("MIX", 3, 2);
    addRanges(solver.answer);
    solve::ReportOptions withRanges;
    withRanges.ranges = true;
    const std::vector<std::string> plain = solve::reportLines(solver.answer);
    const std::vector<std::string> full = solve::reportLines(solver.answer, withRanges);
    // Ranges, F8 on its page, back to the menu; print; display, back; print; return.
    h.keys.press(key::Esc).press('2').pressExt(key::F8).press(key::Esc);
    h.keys.press('3').press('x').press('1').press(key::Esc).press('3').press('x').press('5');
    run();
    EXPECT_TRUE(h.keys.keys.empty());
    std::size_t rest = 0;
    const std::vector<std::string> printed = crLfLines(h.platform.printed(), rest);
    const std::vector<std::string> expectedTop = {
        centred("Ranges of the model MIX"),
        "",
        " Ranges",
        " Limiting: what enters or leaves the basis at the limit (a slack by its row).",
        "",
        " Costs",
        " Between its lowest and highest cost the solution stays optimal.",
        " Name  Basis  Cost  Lowest  Limiting  Highest  Limiting",
        " X1    B         1     0.5  X2              4  R1",
        " X2    B         2     1.5  X3              8  R1",
        " X3    B         3     2.5  X4             12  R1",
        "",
        " Right-hand sides",
        " Between its lowest and highest value a right-hand side keeps its dual price.",
        " Name  Basis  Value  Lowest  Limiting  Highest  Limiting",
        " R1    NU         3     1.5  X1             23  X2",
        " R2    NL         5     3.5  X1             25  X2",
    };
    ASSERT_GE(printed.size(), expectedTop.size());
    for (std::size_t i = 0; i < expectedTop.size(); ++i) {
        std::string row = printed[i];
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, expectedTop[i]) << "row " << i + 1;
    }
    // After the screen copy: the report with its ranges, then the report alone.
    const std::string all = h.platform.printed();
    const std::string withSection = joinLines(full, "\r\n") + "\f\r\n";
    const std::string without = joinLines(plain, "\r\n") + "\f\r\n";
    EXPECT_EQ(all.substr(all.size() - without.size()), without);
    EXPECT_EQ(all.substr(all.size() - without.size() - withSection.size(), withSection.size()),
              withSection);
    EXPECT_NE(std::find(full.begin(), full.end(), "Ranges"), full.end());
}

TEST_F(SolutionScreens, TheMenuSaysWhenPrintAndSaveGiveTheRanges) {
    h.keys.press(key::Esc).press('2').press(key::Esc);
    EXPECT_THROW(run(), ScriptExhausted);
    const std::string screen = h.dump();
    EXPECT_NE(screen.find("3  ----  Print the solution with its ranges"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("4  ----  Save the solution with its ranges as a text file"),
              std::string::npos)
        << screen;
}

// An infeasible model's conflict on the first page, each member as the listing writes it.
TEST(SolutionScreensOfAConflict, MembersAsTheListingWritesThem) {
    Harness h;
    h.rec = recordWith(EditorKind::Orvane, 2, {{{1, 1}, 1, 3}, {{2, 1}, -1, 10}});
    h.rec.problemName = "CLASH";
    h.rec.store.varUpper(2) = 4;
    FakeSolver solver;
    solver.answer.outcome = solve::Outcome::Infeasible;
    solver.answer.problemName = "CLASH";
    solver.answer.conflict = solve::Conflict{{2}, {{2, true, 4}, {1, false, 0}}, true, false};
    // The script ends on the first page.
    EXPECT_THROW(solveHeldModel(h.s, solver.function(h)), ScriptExhausted);
    EXPECT_EQ(h.row(4), " Status: Infeasible") << h.dump();
    EXPECT_EQ(h.row(5), " Iterations: 0");
    EXPECT_EQ(h.row(6), " These constraints and bounds cannot all hold:");
    EXPECT_EQ(h.row(7), "   R2: 2X1+ 1X2 >= 10");
    EXPECT_EQ(h.row(8), "   upper bound of X2: 4");
    EXPECT_EQ(h.row(9), "   lower bound of X1: 0");
}

// A model whose optimum is (0.2, 0.9): min -1.2 X1 - 0.5 X2 with X1 <= 0.2 and X2 <= 0.9. The
// pages and the printed report read 0.2, 0.9 and -0.69, not the neighbours of the singles.
TEST(SolutionWithTheSolver, ValuesAsTyped) {
    Harness h;
    h.rec = recordWith(EditorKind::Orvane, 2, {{{1, 0}, 1, 0.2f}, {{0, 1}, 1, 0.9f}});
    setObjective(h.rec, {-1.2f, -0.5f}, -1);
    h.keys.pressExt(key::F8).press(key::Esc).press('3').press('x').press('5');
    solveHeldModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty());
    std::size_t rest = 0;
    const std::vector<std::string> printed = crLfLines(h.platform.printed(), rest);
    for (const char* line : {"Objective value: -0.69 (MIN)", "X1      0.2", "X2      0.9"}) {
        SCOPED_TRACE(line);
        // On the page (after the column the pages start at) and in the printed report.
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& row) {
            return row.rfind(std::string(" ") + line + " ", 0) == 0;
        }));
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                                [&](const std::string& row) { return row.rfind(line, 0) == 0; }));
    }
}

// The screens on the real solver: max 3 X1 + 2 X2 with X1 + X2 <= 4, X1 + 3 X2 <= 6 has its
// optimum 12 at X1 = 4; Esc typed before the first progress report stops the run.
TEST(SolutionWithTheSolver, SolvedAndStopped) {
    struct Case {
        bool esc;
        const char* status;
    };
    for (const Case& c : {Case{false, "Status: Optimal"}, Case{true, "Status: Stopped"}}) {
        Harness h;
        makeModel(h.rec, 2, 2);
        h.rec.problemName = "MIX";
        h.rec.store.objCoef(1) = 3;
        h.rec.store.objCoef(2) = 2;
        h.rec.objSense = 1;
        const float rows[2][3] = {{1, 1, 4}, {1, 3, 6}};
        for (int i = 1; i <= 2; ++i) {
            h.rec.setCoefficient(i, 1, rows[i - 1][0]);
            h.rec.setCoefficient(i, 2, rows[i - 1][1]);
            h.rec.store.conType(i) = 1;
            h.rec.store.conRhs(i) = rows[i - 1][2];
        }
        if (c.esc) h.keys.busyKeys.push_back(Key::ch(key::Esc));
        // Page 1 printed: the status, and when solved the tables too.
        h.keys.pressExt(key::F8).press(key::Esc).press('5');
        solveHeldModel(h.s);
        EXPECT_TRUE(h.keys.keys.empty()) << c.status;
        const std::string printed = h.platform.printed();
        EXPECT_NE(printed.find(std::string("\r\n ") + c.status), std::string::npos) << printed;
        if (!c.esc) {
            EXPECT_NE(printed.find(" Objective value: 12 (MAX) "), std::string::npos) << printed;
            EXPECT_NE(printed.find("\r\n X1        4             0 "), std::string::npos)
                << printed;
        }
    }
}

// Each kind of model on the screens with the real solver: the lines before the tables on the
// first page as the report has them, and the variables under the captions of their kind.
TEST(SolutionWithTheSolver, EveryKindOfModel) {
    struct Case {
        const char* what;
        std::function<HostRecord()> model;
        const char* captions;
    };
    const Case cases[] = {
        {"linear",
         [] {
             HostRecord r = recordWith(EditorKind::Orvane, 2, {{{1, 1}, 1, 4}, {{1, 3}, 1, 6}});
             setObjective(r, {3, 2}, 1);
             return r;
         },
         " Name  Value  Reduced cost"},
        {"integer",
         [] {
             HostRecord r = recordWith(EditorKind::Orvane, 2, {{{2, 2}, 1, 7}});
             setObjective(r, {1, 1}, 1);
             r.store.varKind(1) = 1;
             r.store.varKind(2) = 1;
             return r;
         },
         " Name  Value"},
        {"goals",
         [] {
             HostRecord r =
                 recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, 0}, 1, 8}}, 2);
             setGoal(r, 1, {1, 1}, 1);
             setGoal(r, 2, {1, -1}, 1);
             return r;
         },
         " Name  Value  Reduced cost"},
        {"quadratic",
         [] {
             HostRecord r = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 1}});
             setObjective(r, {-2, -4}, -1);
             r.store.quadCoef(1, 1) = 1;
             r.store.quadCoef(2, 2) = 1;
             return r;
         },
         " Name  Value  Reduced cost"},
    };
    for (const auto& c : cases) {
        HostRecord model = c.model();
        Harness h(model.kind());
        h.rec = model;
        const std::vector<std::string> report = solve::reportLines(solve::solveRecord(model));
        h.keys.pressExt(key::F8).press(key::Esc).press('5');
        solveHeldModel(h.s);
        EXPECT_TRUE(h.keys.keys.empty()) << c.what;
        const std::string printed = h.platform.printed();
        ASSERT_GE(report.size(), 3u) << c.what;
        EXPECT_EQ(report[1], "Status: Optimal") << c.what;
        for (std::size_t i = 0; i < report.size() && !report[i].empty(); ++i)
            EXPECT_NE(printed.find("\r\n " + report[i] + " "), std::string::npos)
                << c.what << ": " << report[i] << "\n"
                << printed;
        // The row under the heading: the captions.
        const std::size_t heading = printed.find("\r\n Variables ");
        ASSERT_NE(heading, std::string::npos) << c.what << printed;
        const std::size_t from = printed.find("\r\n", heading + 2) + 2;
        std::string captions = printed.substr(from, printed.find("\r\n", from) - from);
        captions.erase(captions.find_last_not_of(' ') + 1);
        for (std::size_t at; (at = captions.find("   ")) != std::string::npos;)
            captions.erase(at, 1);
        EXPECT_EQ(captions, c.captions) << c.what << printed;
    }
}

}  // namespace
}  // namespace oredit::test
