// The host stand-in's menu on the in-memory console.
#include "hostprogram/hostmenu.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "host/errors.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// The returned entry mode is not the item's number: item 2 gives 3, item 3 gives 4, item 4 gives 6
// and item 5 gives 7. Zero means leave, whether by Quit, Esc or F10. Item 6 has its own tests
// below because it solves inside the menu instead of returning.
TEST(HostMenu, ChoicesGiveTheirEntryModeAndQuitGivesZero) {
    const HostModule* torva = hostModuleByProgram("torva");
    ASSERT_NE(torva, nullptr);
    struct Case {
        std::function<void(MemoryBackend&)> keys;
        int entry;
        const char* what;
    };
    const Case cases[] = {
        {[](MemoryBackend& k) { k.press('1'); }, 1, "new model"},
        {[](MemoryBackend& k) { k.press('2'); }, 3, "item key"},
        {[](MemoryBackend& k) { k.pressExt(key::Down).enter(); }, 3, "bar"},
        {[](MemoryBackend& k) { k.press('3'); }, 4, "output menu"},
        {[](MemoryBackend& k) { k.press('4'); }, 6, "save"},
        {[](MemoryBackend& k) { k.press('5'); }, 7, "modify"},
        {[](MemoryBackend& k) { k.press('7'); }, 0, "quit item"},
        {[](MemoryBackend& k) { k.press(key::Esc); }, 0, "Esc"},
        {[](MemoryBackend& k) { k.pressExt(key::F10); }, 0, "F10"},
        {[](MemoryBackend& k) { k.pressExt(key::F9).press('1'); }, 1, "F9 shows the menu again"},
    };
    for (const auto& c : cases) {
        test::Harness h;
        c.keys(h.keys);
        EXPECT_EQ(runHostMenu(h.s, *torva), c.entry) << c.what;
        // An empty queue shows that the menu read the whole script. For the F9 case this is what
        // tells that F9 alone did not end the menu, since the '1' after it still had to be taken.
        EXPECT_TRUE(h.keys.keys.empty()) << c.what;
    }
}

TEST(HostMenu, ShowsTheModuleAndTheModelItHolds) {
    test::Harness h(EditorKind::Taberin);
    // The last argument is the number of goals, which the model line reports after the variables
    // and constraints.
    test::makeModel(h.rec, 3, 2, 2);
    h.rec.problemName = "MIX";
    // Quit ends the run but leaves the menu on the screen, so the dump taken afterwards still
    // holds it.
    h.keys.press('7');
    runHostMenu(h.s, *hostModuleByProgram("dasso"));
    std::string screen = h.dump();
    EXPECT_NE(screen.find("DASSO: Goal Programming"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Model MIX: 3 variables  2 constraints  2 goals"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("1  ----  Enter a new goal model"), std::string::npos) << screen;
}

// A count of one reads in the singular, every other count in the plural.
TEST(HostMenu, ModelLineCountsInTheSingularForOne) {
    struct Case {
        int n, m, goals;
        const char* line;
    };
    const Case cases[] = {{1, 1, 1, "Model MIX: 1 variable  1 constraint  1 goal"},
                          {2, 1, 1, "Model MIX: 2 variables  1 constraint  1 goal"},
                          {1, 0, 2, "Model MIX: 1 variable  0 constraints  2 goals"}};
    for (const auto& c : cases) {
        test::Harness h(EditorKind::Taberin);
        test::makeModel(h.rec, c.n, c.m, c.goals);
        h.rec.problemName = "MIX";
        h.keys.press('7');
        runHostMenu(h.s, *hostModuleByProgram("dasso"));
        // The blank added to the expected text closes the last word: without it "1 goal" would
        // also be found inside "1 goals" and a wrong plural would pass.
        EXPECT_NE(h.dump().find(std::string(c.line) + " "), std::string::npos) << c.line << "\n"
                                                                               << h.dump();
    }
}

// "Enter a new model" replaces a held model only when the user agrees; otherwise the menu
// comes back with the model as it was.
TEST(HostMenu, NewModelOverAHeldOneAsksFirst) {
    struct Case {
        bool held;
        const char* answer;  // nullptr: no question expected
        int entry;
    };
    // An agreeing answer may be in either case and have blanks around it, as " y " shows. Entry 0
    // stands for a refusal followed by Quit.
    const Case cases[] = {
        {true, "Y", 1}, {true, " y ", 1}, {true, "N", 0}, {true, "", 0}, {false, nullptr, 1}};
    for (const auto& c : cases) {
        // The answer may be joined to the text only when a model is held, as the case without one
        // has a null answer. A new case with a held model therefore needs an answer.
        SCOPED_TRACE(c.held ? std::string("held, answer «") + c.answer + "»" : "none held");
        test::Harness h;
        test::makeModel(h.rec, 2, 1);
        h.rec.problemName = "PLAN";
        // The same model is built in both situations and only this flag differs, so the question
        // must depend on the flag and not on the name or the counts.
        h.rec.modelPresent = c.held ? 1 : 0;
        h.keys.press('1');
        if (c.answer != nullptr) h.keys.line(c.answer);
        // After a refusal the menu is shown again: Quit.
        if (c.entry == 0) h.keys.press('7');
        EXPECT_EQ(runHostMenu(h.s, *hostModuleByProgram("torva")), c.entry);
        EXPECT_TRUE(h.keys.keys.empty());
        // Even after a yes the record is untouched: the menu only returns entry 1 and leaves the
        // replacing to its caller.
        EXPECT_EQ(h.rec.modelPresent, c.held ? 1 : 0);
        EXPECT_EQ(h.rec.problemName, "PLAN");
        // The question is looked for only after a yes, when the menu returns with it still on the
        // screen. After a refusal the menu is shown again before the dump could be taken.
        if (c.answer != nullptr && c.entry == 1) {
            EXPECT_NE(h.row(23).find("Replace the model PLAN by a new one (Y/N) ? "),
                      std::string::npos)
                << h.dump();
        }
        if (c.answer == nullptr) {
            EXPECT_EQ(h.dump().find("Replace the model"), std::string::npos) << h.dump();
        }
    }
}

TEST(HostMenu, MelkiOffersANewIntegerModel) {
    test::Harness h;
    // No model is held here, so '1' returns at once without the question about replacing one.
    h.keys.press('1');
    EXPECT_EQ(runHostMenu(h.s, *hostModuleByProgram("melki")), 1);
    EXPECT_NE(h.dump().find("1  ----  Enter a new integer model"), std::string::npos) << h.dump();
}

TEST(HostMenu, PrinterFailureOnF8IsShownAndTheMenuGoesOn) {
    test::Harness h;
    h.platform.printerReady = false;
    // F8 fails because the printer is not ready, 'x' answers the message, and '2' then has to give
    // entry 3, which shows that the menu still works.
    h.keys.pressExt(key::F8).press('x').press('2');
    EXPECT_EQ(runHostMenu(h.s, *hostModuleByProgram("melki")), 3);
    EXPECT_TRUE(h.keys.keys.empty());
}

// "Solve the model" stands before Quit whether a model is held or not, so Quit keeps its
// number; without a model it says so and waits for a key.
TEST(HostMenu, SolveItemKeepsItsPlace) {
    struct Case {
        bool model;
        bool solver;
        int solves;  // after choosing item 6
    };
    // The solver's action runs only when there is both a model and a solver. With a model but no
    // solver, item 6 neither solves nor waits for a key.
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("model ") + (c.model ? "held" : "none") +
                     (c.solver ? ", solver" : ", no solver"));
        test::Harness h;
        if (c.model) test::makeModel(h.rec, 2, 1);
        int solves = 0;
        // Left empty, the action stands for a host without a solver.
        SolveAction solve;
        if (c.solver) solve = [&solves](Session&) { ++solves; };
        // Solve; without a model the message takes "x"; then Quit by its number.
        h.keys.press('6');
        if (!c.model) h.keys.press('x');
        h.keys.press('7');
        EXPECT_EQ(runHostMenu(h.s, *hostModuleByProgram("torva"), solve), 0);
        EXPECT_TRUE(h.keys.keys.empty());
        // A key unknown to the menu beeps, so no beep means that 'x' was taken by the message
        // about the missing model. This holds with and without a solver.
        EXPECT_EQ(h.keys.beeps, 0);
        const std::string screen = h.dump();
        EXPECT_NE(screen.find("6  ----  Solve the model"), std::string::npos) << screen;
        EXPECT_NE(screen.find("7  ----  Quit"), std::string::npos) << screen;
        EXPECT_EQ(solves, c.solves);
    }
}

TEST(HostMenu, SolvingWithoutAModelSaysSoAndWaits) {
    test::Harness h;
    h.keys.press('6');
    // The script ends after '6', so the next read throws and freezes the screen at that moment.
    // Row 25 then shows that the message was still waiting, not already replaced by the menu.
    EXPECT_THROW(runHostMenu(h.s, *hostModuleByProgram("melki"), [](Session&) {}), ScriptExhausted);
    EXPECT_NE(h.row(25).find("No model is loaded. Press any key to continue."), std::string::npos)
        << h.dump();
}

TEST(HostMenu, SolvingRunsTheHostsActionAndShowsTheMenuAgain) {
    for (const char* program : {"torva", "melki", "dasso", "pintra"}) {
        const HostModule& host = *hostModuleByProgram(program);
        // The record is made for the module's own editor, since the four modules do not share one
        // editor kind.
        test::Harness h(host.editor);
        test::makeModel(h.rec, 2, 1);
        int solves = 0;
        SolveAction solve = [&solves](Session& s) {
            ++solves;
            // Clearing the screen here makes the title check below meaningful: the title can only
            // come from the menu drawn again after solving.
            s.con.clear();
        };
        // Solve by its key, then by the bar (Up from Quit), then Quit by its key.
        h.keys.press('6').pressExt(key::Up).pressExt(key::Up).enter().press('7');
        EXPECT_EQ(runHostMenu(h.s, host, solve), 0) << program;
        EXPECT_EQ(solves, 2) << program;
        EXPECT_TRUE(h.keys.keys.empty()) << program;
        EXPECT_NE(h.dump().find(host.title), std::string::npos) << program << "\n" << h.dump();
    }
}

TEST(HostMenu, ExitsDuringSolvingActAsInTheMenu) {
    struct Case {
        std::function<void()> during;
        std::size_t keysLeft;
        const char* what;
    };
    // After solving, "x" answers the error message or beeps at the menu, and "7" quits.
    const Case cases[] = {
        {[] { throw FarewellRequest{}; }, 2, "F10 quits at once"},
        {[] { throw HandBackRequest{}; }, 0, "F9 shows the menu again"},
        {[] { raiseError(err::deviceFault, 1); }, 0, "an error is shown, then the menu"},
    };
    for (const auto& c : cases) {
        test::Harness h;
        test::makeModel(h.rec, 2, 1);
        h.keys.press('6').press('x').press('7');
        // The exceptions thrown by the action must end inside the menu. All three cases return 0,
        // so only the number of unread keys tells them apart: 2 left means that neither 'x' nor
        // '7' was read.
        EXPECT_EQ(runHostMenu(h.s, *hostModuleByProgram("torva"), [&c](Session&) { c.during(); }),
                  0)
            << c.what;
        EXPECT_EQ(h.keys.keys.size(), c.keysLeft) << c.what;
    }
}

TEST(HostMenu, ModulesByProgramName) {
    struct Case {
        const char* program;
        EditorKind editor;
        const char* editorProgram;
        int modelKind;
    };
    // The first two modules share an editor and differ only in their model kind.
    const Case cases[] = {{"torva", EditorKind::Orvane, "orvane", 1},
                          {"melki", EditorKind::Orvane, "orvane", 2},
                          {"dasso", EditorKind::Taberin, "taberin", 1},
                          {"pintra", EditorKind::Muskal, "muskal", 1}};
    for (const auto& c : cases) {
        const HostModule* m = hostModuleByProgram(c.program);
        // A fatal check, because the lines below follow the pointer.
        ASSERT_NE(m, nullptr) << c.program;
        EXPECT_EQ(m->editor, c.editor);
        EXPECT_STREQ(m->editorProgram, c.editorProgram);
        EXPECT_EQ(codeOf(m->modelKind), c.modelKind);
    }
    // The name of an editor program is not a module's name, so the lookup answers null.
    EXPECT_EQ(hostModuleByProgram("orvane"), nullptr);
}

TEST(HostMenu, DisplayConvention) {
    HostRecord rec;
    applyDisplayConvention(rec, true);
    EXPECT_EQ(rec.monoDisplay, 1);
    EXPECT_EQ(rec.normalColour, 7);
    EXPECT_EQ(rec.fieldColour, 7);
    EXPECT_EQ(rec.titleColour, 15);
    // The same record is used again, so this also checks that the colour setting overwrites each
    // value the mono setting left, the flag included.
    applyDisplayConvention(rec, false);
    EXPECT_EQ(rec.monoDisplay, 0);
    EXPECT_EQ(rec.normalColour, 2);
    EXPECT_EQ(rec.fieldColour, 3);
    EXPECT_EQ(rec.titleColour, 14);
}

}  // namespace
}  // namespace oredit
