// The editor's main line on the in-memory console: dispatch, hand-back, the function keys
// and the error recovery.
#include "apps/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>

#include "console/lines.h"
#include "files/helpfile.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// Tail of the recovery messages, joined on without a space because its exclamation mark closes the
// error text, as in "Disk full! Esc -- Function menu; ...".
const std::string kResume = "! Esc -- Function menu; Other key -- Resume";

// Centred as the toolkit centres: column 40 - length / 2.
int centreColumn(const std::string& text) {
    // The column counts from 1 and the halving drops a remainder. "Disk full" with the 43
    // characters of kResume is 52 long, so it starts at 40 - 26 = 14. Callers that index a row
    // string subtract 1.
    return 40 - static_cast<int>(text.size()) / 2;
}

// An action that draws a framed box and waits for one key, remembering it.
EditorActions boxAndWait(int mode, Key* got) {
    // `got` is copied into the action as a pointer, so the key it points to must outlive the run.
    // It may be null. It is written only when readKey returns, so a wait that is broken off leaves
    // it as it was.
    EditorActions a;
    a.byEntryMode[static_cast<std::size_t>(mode)] = [got](Session& s) {
        drawBox(s, 10, 70);
        // The two high bytes are there for the print test, which expects them on paper as < and >.
        // The blanks after them also end the hex escapes, which would otherwise take in the digits
        // that follow.
        showAt(s, "x \xF3 5 \xF2 2", 10, 10);
        Key k = s.con.readKey();
        if (got) *got = k;
    };
    return a;
}

struct HandBackCase {
    EditorKind kind;
    int modelKind;
    const char* module;
};

TEST(EditorHandBack, ModuleByEditorAndModelKind) {
    // Only Orvane looks at the model kind: 1 leads to TORVA and the other values tried, 0 and -1
    // among them, to MELKI. The other two editors have one host whatever the kind.
    const HandBackCase cases[] = {
        {EditorKind::Orvane, 1, "TORVA"},  {EditorKind::Orvane, 2, "MELKI"},
        {EditorKind::Orvane, -1, "MELKI"}, {EditorKind::Orvane, 0, "MELKI"},
        {EditorKind::Taberin, 1, "DASSO"}, {EditorKind::Taberin, 2, "DASSO"},
        {EditorKind::Muskal, 1, "PINTRA"}, {EditorKind::Muskal, -1, "PINTRA"},
    };
    for (const auto& c : cases) {
        // 255 is the highest entry mode accepted; 256 is an error in the next test. None of these
        // three modes has an action that waits, which is why no key is queued and keysRead must
        // stay 0.
        for (int mode : {0, 8, 255}) {
            test::Harness h(c.kind);
            h.rec.modelKind = c.modelKind;
            h.rec.EntryMode = mode;
            // Text put on row 3 beforehand, so that the empty row checked after the run proves the
            // screen was cleared and not merely unused.
            h.con.locate(3, 3);
            h.con.print("left over");
            EditorOutcome out = runEditor(h.s, standardActions());
            SCOPED_TRACE(std::string(h.rec.variant().programName) + " modelKind " +
                         std::to_string(c.modelKind) + " EntryMode " + std::to_string(mode));
            EXPECT_EQ(out.end, EditorEnd::HandBack);
            EXPECT_EQ(out.hostModule, c.module);
            // The hand-back overwrites modelKind with its own mark. The module therefore has to be
            // chosen before that: the mark is -1, which for Orvane would select MELKI even when
            // the model was of kind 1.
            EXPECT_EQ(h.rec.modelKind, codeOf(ModelKind::HandedBack));
            EXPECT_EQ(h.rec.EntryMode, mode);
            EXPECT_EQ(h.row(3), "") << "start-up clears the screen";
            EXPECT_EQ(h.keys.keysRead, 0);
        }
    }
}

TEST(EditorHandBack, EntryModeOutOfRangeGoesThroughRecoveryWithCode5) {
    // The values just outside 0 .. 255 on either side, and a far one. Each must be caught before
    // it is used as an index into the action table.
    for (int mode : {-1, 256, 32767}) {
        test::Harness h;
        h.rec.EntryMode = mode;
        h.keys.press('x');
        EditorOutcome out = runEditor(h.s, standardActions());
        EXPECT_EQ(out.end, EditorEnd::HandBack) << mode;
        EXPECT_EQ(h.rec.modelKind, codeOf(ModelKind::HandedBack));
        std::string msg = "Error 5 on line " + std::to_string(loc::entryModeOutOfRange) + kResume;
        // Row strings count from 0, hence the - 1. The substring runs to the end of the row, so
        // anything left standing behind the message would fail the comparison too.
        EXPECT_EQ(h.row(25).substr(static_cast<std::size_t>(centreColumn(msg) - 1)), msg)
            << h.dump();
        // The single queued key must have been taken by the recovery's wait: an out-of-range mode
        // is reported and acknowledged before the hand-back, not passed over in silence.
        EXPECT_TRUE(h.keys.keys.empty());
    }
}

TEST(EditorRecovery, MessagesOfTheKnownCodesAndTheGeneralForm) {
    // A code with a text of its own drops the location, and 24, 25 and 27 share one text. The
    // rest, here 62, 9 and 5, take the general form, the only one in which 862 appears.
    const std::pair<int, const char*> cases[] = {
        {24, "Printer not ready"},  {25, "Printer not ready"},  {27, "Printer not ready"},
        {53, "File not found"},     {61, "Disk full"},          {64, "Bad file name"},
        {71, "Disk not ready"},     {7, "Not enough memory"},   {62, "Error 62 on line 862"},
        {9, "Error 9 on line 862"}, {5, "Error 5 on line 862"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(errorMessage(code, 862), text) << code;
}

// What escapes an action, and the message the recovery shows for it.
TEST(EditorRecovery, UnexpectedFailuresBecomeErrorsNotCrashes) {
    struct Case {
        std::function<void()> fail;
        std::string message;
    };
    // A bad_alloc gets the memory text, and another standard exception becomes the internal error
    // at a fixed location, its own "oops" not shown. The raised disk error has a known code, so
    // its location 40 does not appear.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "Not enough memory"},
        {[] { throw std::logic_error("oops"); }, "Error " + std::to_string(err::internalError) +
                                                     " on line " +
                                                     std::to_string(loc::unexpectedFailure)},
        {[] { raiseError(err::diskFull, 40); }, "Disk full"},
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.rec.EntryMode = 7;
        EditorActions a;
        // Capturing the case by reference is sound because the action runs only inside runEditor,
        // within the same turn of the loop.
        a.byEntryMode[7] = [&](Session&) { c.fail(); };
        h.keys.press(key::Esc);
        EditorOutcome out = runEditor(h.s, a);
        EXPECT_EQ(out.end, EditorEnd::HandBack);
        EXPECT_NE(h.row(25).find(c.message + kResume), std::string::npos) << h.dump();
    }
}

TEST(EditorRecovery, ReadErrorRestartsTheReadScreenUnlessEsc) {
    for (bool esc : {false, true}) {
        test::Harness h;
        h.rec.EntryMode = 3;
        int reads = 0;
        EditorActions a;
        // The same action fills both places: the table entry runs first, and readScreen is what
        // the recovery calls to start again. The shared counter thus tells a restart (2) from a
        // direct hand-back (1).
        a.byEntryMode[3] = a.readScreen = [&](Session& s) {
            ++reads;
            // The context has to be set before the error is raised, because the recovery goes by
            // it when it decides between restarting the read screen and handing back.
            s.errorContext = ErrorContext::ReadScreen;
            // Only the first run fails. A restarted run gets past this line to its own wait; if it
            // failed again, it would need a further key that the script does not hold.
            if (reads == 1) raiseError(err::fileNotFound, 500);
            s.con.readKey();
        };
        // Esc alone ends the run from the message. In the other case Enter dismisses the message
        // and 'k' is left for the wait of the second run, so an empty queue proves that both waits
        // took place.
        if (esc)
            h.keys.press(key::Esc);
        else
            h.keys.press(key::Enter).press('k');
        EditorOutcome out = runEditor(h.s, a);
        EXPECT_EQ(out.end, EditorEnd::HandBack);
        EXPECT_EQ(reads, esc ? 1 : 2);
        EXPECT_TRUE(h.keys.keys.empty());
    }
}

TEST(EditorRecovery, OtherContextsHandBackOnAnyKey) {
    for (ErrorContext context :
         {ErrorContext::Start, ErrorContext::SaveScreen, ErrorContext::OutputMenu}) {
        test::Harness h;
        h.rec.EntryMode = 4;
        int runs = 0;
        EditorActions a;
        // readScreen is filled here too, although it must not be called: a recovery that restarted
        // in one of these contexts would raise `runs` to 2 instead of going unnoticed.
        a.byEntryMode[4] = a.readScreen = [&](Session& s) {
            ++runs;
            s.errorContext = context;
            raiseError(err::fileNotFound, 500);
        };
        // Enter is the key that restarts the read screen in the test before this one. Here it must
        // hand back, so the difference comes from the context and not from the key.
        h.keys.press(key::Enter);
        EditorOutcome out = runEditor(h.s, a);
        EXPECT_EQ(out.end, EditorEnd::HandBack) << static_cast<int>(context);
        EXPECT_EQ(runs, 1) << static_cast<int>(context);
    }
}

// Output still buffered when the action ends (or F9 or F10 leaves it) is flushed on the
// way out; a full disk then is reported before the hand-back, and F10 ends regardless.
TEST(EditorRecovery, OutputThatCannotBeFlushedOnTheWayOut) {
    // /dev/full is a Linux device that can be opened but fails each write with "no space left".
    // Systems without it cannot produce the failure this way, so the test is skipped there.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* what;
        int leavingKey;  // 0: the action returns
        EditorEnd end;
        bool message;
    };
    const Case cases[] = {
        {"action returns", 0, EditorEnd::HandBack, true},
        {"F9", key::F9, EditorEnd::HandBack, true},
        {"F10", key::F10, EditorEnd::Farewell, false},
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.rec.EntryMode = 5;
        EditorActions a;
        a.byEntryMode[5] = [&c](Session& s) {
            s.outputDevice = "/dev/full";
            openOutputChannel(s);
            // This short line must stay in the buffer. If it were written through at once, the
            // failure would come from inside the action, and the flush on the way out would not be
            // tested.
            s.outputChannel.writeLine("a line that stays in the buffer");
            // With leavingKey 0 the action simply returns. Otherwise it stops in this wait and the
            // queued function key breaks it off, so the output is still unflushed on all three
            // ways out.
            if (c.leavingKey != 0) s.con.readKey();
        };
        if (c.leavingKey != 0) h.keys.pressExt(c.leavingKey);
        // Queued in every case but needed only by the message's wait. After F10 no message is
        // shown, so the key stays in the queue; the last check of the loop relies on this.
        h.keys.press('x');
        EditorOutcome out;
        // The failed flush must not escape as an exception. `out` is declared outside the macro
        // because the assignment stands in a block of the macro's own and the result is needed
        // after it.
        ASSERT_NO_THROW(out = runEditor(h.s, a)) << c.what;
        EXPECT_EQ(out.end, c.end) << c.what;
        if (c.message) {
            EXPECT_NE(h.row(25).find("Disk full" + kResume), std::string::npos) << c.what << "\n"
                                                                                << h.dump();
        }
        EXPECT_EQ(h.keys.keys.empty(), c.message) << c.what;
    }
}

TEST(EditorKeys, F9FromAWaitHandsBackWithTheRecordAsItStands) {
    test::Harness h;
    h.rec.EntryMode = 7;
    h.rec.modelKind = 1;
    EditorActions a;
    a.byEntryMode[7] = [](Session& s) {
        // Changes made before the wait must survive F9, with nothing rolled back: the name stays
        // HALF DONE, and EntryMode stays at 3 although the run began at 7.
        s.rec.problemName = "HALF DONE";
        s.rec.EntryMode = 3;  // as a menu leaves its choice
        s.con.readLine();
        s.rec.problemName = "NEVER";
    };
    // No Enter follows "ab", so F9 arrives in the middle of a line. readLine then does not return,
    // and the assignment of NEVER behind it is not reached.
    h.keys.type("ab").pressExt(key::F9);
    EditorOutcome out = runEditor(h.s, a);
    EXPECT_EQ(out.end, EditorEnd::HandBack);
    EXPECT_EQ(out.hostModule, "TORVA");
    EXPECT_EQ(h.rec.problemName, "HALF DONE");
    EXPECT_EQ(h.rec.EntryMode, 3);
    EXPECT_EQ(h.rec.modelKind, codeOf(ModelKind::HandedBack));
}

TEST(EditorKeys, F10ShowsTheFarewellAndEndsWithoutHandBack) {
    // F10 is taken once in the action's own wait and once in the wait of the recovery message, and
    // both must end in the same farewell.
    for (bool inRecovery : {false, true}) {
        test::Harness h;
        h.rec.EntryMode = 2;
        h.rec.modelKind = 1;
        h.rec.titleColour = 14;
        EditorActions a;
        a.byEntryMode[2] = [inRecovery](Session& s) {
            if (inRecovery) raiseError(err::diskFull, 1);
            s.con.readKey();
        };
        h.keys.pressExt(key::F10);
        EditorOutcome out = runEditor(h.s, a);
        EXPECT_EQ(out.end, EditorEnd::Farewell);
        // modelKind keeps the 1 it was given. A hand-back would have replaced it with the mark, so
        // the unchanged value shows that no hand-back was made.
        EXPECT_EQ(h.rec.modelKind, codeOf(ModelKind::Linear))
            << "no hand-back: the record is not touched";
        const std::string& bye = h.rec.hostText(text::farewellText);
        int col = centreColumn(bye);
        EXPECT_EQ(h.con.screen().textAt(5, col, static_cast<int>(bye.size())), bye) << h.dump();
        Cell c = h.con.screen().cell(5, col);
        EXPECT_EQ(c.foreground(), 14);
        EXPECT_EQ(c.background(), 0);
        // Row 5 must be the only one with text. Row 25 is included, so in the recovery case the
        // error message has to be gone once the farewell stands.
        for (int r = 1; r <= 25; ++r)
            if (r != 5) {
                EXPECT_EQ(h.row(r), "") << r;
            }
    }
}

TEST(EditorKeys, F8PrintsTheScreenTranslatedAndReturnsToTheSameWait) {
    test::Harness h;
    h.rec.EntryMode = 4;
    h.rec.printerType = 2;
    Key got;
    // F8 is served inside the wait and is not delivered as a key. The action reads only once, so
    // receiving 'q' means that the same readKey went on after the print.
    h.keys.pressExt(key::F8).press('q');
    EditorOutcome out = runEditor(h.s, boxAndWait(4, &got));
    EXPECT_EQ(out.end, EditorEnd::HandBack);
    EXPECT_EQ(got, Key::ch('q')) << "the wait goes on after the print";
    std::string printed = h.platform.printed();
    std::size_t rest = 0;
    const std::vector<std::string> lines = test::crLfLines(printed, rest);
    // 24 printed rows and a last line that holds only the form feed. The screen's row 25 is not
    // printed, and the rows keep their trailing blanks, which gives each its full 80 characters.
    ASSERT_EQ(lines.size(), 25u) << printed;
    EXPECT_EQ(rest, 0u);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 80u);
    EXPECT_EQ(lines[24], "\f");
    // drawBox(10, 70): top row 7 from column 5, sides on rows 8..16, bottom on row 17.
    EXPECT_EQ(lines[6].substr(4, 72), "|" + std::string(70, '-') + "|");
    // Index 7 is screen row 8, and offsets 4 and 75 are columns 5 and 76, the two sides of the
    // box.
    EXPECT_EQ(lines[7][4], '|');
    EXPECT_EQ(lines[7][75], '|');
    // The text was placed at row 10, column 10, which is index 9 and offset 9 here. Each high byte
    // became exactly one character, so the length of 9 is unchanged.
    EXPECT_EQ(lines[9].substr(9, 9), "x < 5 > 2");
}

TEST(EditorKeys, F8WithPrinterOffReportsAndAnyKeyHandsBack) {
    test::Harness h;
    h.rec.EntryMode = 4;
    h.platform.printerReady = false;
    // -1 serves as a marker that no key was stored. Unlike the successful print, a failed F8
    // leaves the wait for good, and the marker must still be there afterwards.
    Key got{-1, false};
    // The second F8 fails inside the recovery's own wait; it is recovered from in turn.
    h.keys.pressExt(key::F8).pressExt(key::F8).press('z');
    EditorOutcome out = runEditor(h.s, boxAndWait(4, &got));
    EXPECT_EQ(out.end, EditorEnd::HandBack);
    EXPECT_EQ(got.code, -1) << "the interrupted wait is abandoned";
    EXPECT_TRUE(h.keys.keys.empty());
    std::string msg = "Printer not ready" + kResume;
    // The message is 17 + 43 = 60 characters long, so it starts at column 10, offset 9 in the row
    // string.
    EXPECT_EQ(h.row(25).substr(static_cast<std::size_t>(centreColumn(msg) - 1)), msg);
    EXPECT_EQ(h.con.screen().cell(25, centreColumn(msg)).attr, makeAttr(8, 7, false));
    // The corner of the box is still in place on row 7 with its original byte: the recovery writes
    // its message over the screen without clearing it first.
    EXPECT_EQ(h.row(7).substr(4, 1), "\xDA") << "the screen stays under the message";
}

// The menus wait for their keys as every other wait does: F9 hands back with the model and
// the EntryMode as they stand (a menu writes its choice only when an item is chosen), F10
// ends without hand-back, from the first menu and from the output menu opened from the
// modification menu alike.
TEST(EditorKeys, F9AndF10FromTheMenus) {
    struct Case {
        const char* what;
        EditorKind kind;
        int entryMode;
        const char* keys;  // typed before the function key
        bool moveBar;      // Down twice before the function key
        int functionKey;
        EditorEnd end;
        int entryModeAfter;
    };
    // Moving the bar leaves the entry mode alone. The cases that end at 11 typed B first, which
    // chose the output menu from the modification menu and so stored that choice before the
    // function key came.
    const Case cases[] = {
        {"orvane modify menu", EditorKind::Orvane, 7, "", false, key::F9, EditorEnd::HandBack, 7},
        {"orvane modify menu, bar moved", EditorKind::Orvane, 7, "", true, key::F9,
         EditorEnd::HandBack, 7},
        {"orvane output menu", EditorKind::Orvane, 4, "", false, key::F9, EditorEnd::HandBack, 4},
        {"orvane output menu from the modify menu", EditorKind::Orvane, 7, "B", true, key::F9,
         EditorEnd::HandBack, 11},
        {"taberin modify menu", EditorKind::Taberin, 7, "", true, key::F9, EditorEnd::HandBack, 7},
        {"muskal output menu", EditorKind::Muskal, 5, "", false, key::F9, EditorEnd::HandBack, 5},
        {"orvane modify menu", EditorKind::Orvane, 7, "", true, key::F10, EditorEnd::Farewell, 7},
        {"orvane output menu from the modify menu", EditorKind::Orvane, 7, "B", false, key::F10,
         EditorEnd::Farewell, 11},
        {"taberin output menu", EditorKind::Taberin, 4, "", false, key::F10, EditorEnd::Farewell,
         4},
        {"muskal modify menu", EditorKind::Muskal, 7, "", false, key::F10, EditorEnd::Farewell, 7},
    };
    for (const Case& c : cases) {
        test::Harness h(c.kind);
        test::makeModel(h.rec, 3, 2);
        // Marks the model so that a change to it would be noticed. 4.5 is exact in single
        // precision, so it can be compared for equality after the run.
        h.rec.setCoefficient(2, 3, 4.5f);
        h.rec.modelKind = 1;
        h.rec.EntryMode = c.entryMode;
        h.keys.type(c.keys);
        if (c.moveBar) h.keys.pressExt(key::Down).pressExt(key::Down);
        // The 'x' behind the function key must be left over. If it were taken, the run would have
        // gone into a further wait, such as an error message, instead of ending at once.
        h.keys.pressExt(c.functionKey).press('x');
        EditorOutcome out = runEditor(h.s, standardActions());
        const std::string what = std::string(c.what) + ", key " + std::to_string(c.functionKey);
        EXPECT_EQ(out.end, c.end) << what << "\n" << h.dump();
        EXPECT_EQ(h.keys.keys.size(), 1u) << what << ": the function key ends the wait";
        EXPECT_EQ(h.rec.EntryMode, c.entryModeAfter) << what;
        // Both ways out start from kind 1: a hand-back replaces it with the mark, while the
        // farewell leaves it as it was.
        EXPECT_EQ(h.rec.modelKind,
                  codeOf(c.end == EditorEnd::HandBack ? ModelKind::HandedBack : ModelKind::Linear))
            << what;
        EXPECT_EQ(h.rec.getCoefficient(2, 3), 4.5) << what;
        EXPECT_EQ(h.rec.modelPresent, 1) << what;
        if (c.end == EditorEnd::Farewell) {
            const std::string& bye = h.rec.hostText(text::farewellText);
            EXPECT_EQ(h.row(5),
                      std::string(static_cast<std::size_t>(centreColumn(bye) - 1), ' ') + bye)
                << what;
        }
    }
}

// F8 on the output menu: the 24 rows as shown, the frame, the separator and the pointer in
// plain characters, then a form feed; the menu goes on waiting and takes its key.
TEST(EditorKeys, F8OnTheOutputMenuPrintsItAndTheMenuWaitsOn) {
    test::Harness h;
    test::makeModel(h.rec, 3, 2);
    h.rec.problemName = "PRINTED";
    h.rec.EntryMode = 4;
    h.rec.printerType = 2;
    // F8 must not end the menu, so Esc is still there for it to read. Esc counts as choosing the
    // last item, which is how the output target becomes Leave.
    h.keys.pressExt(key::F8).press(key::Esc);
    EditorOutcome out = runEditor(h.s, standardActions());
    EXPECT_EQ(out.end, EditorEnd::HandBack);
    EXPECT_EQ(h.s.outputTarget(), OutputTarget::Leave)
        << "Esc after the print chooses the last item";
    EXPECT_TRUE(h.keys.keys.empty());
    const std::string printed = h.platform.printed();
    std::size_t rest = 0;
    const std::vector<std::string> lines = test::crLfLines(printed, rest);
    ASSERT_EQ(lines.size(), 25u) << printed;
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(lines[24], "\f");
    // Seven items under four header lines: the box is 14 high, rows 5 to 19, columns 5 to 76,
    // the separator on row 9.
    const std::string blank4(4, ' ');
    // 4 blanks, a side, 70 dashes, a side and 4 blanks make the full 80 columns. The same line
    // serves for the top, the separator and the bottom, since corners and joints are all printed
    // as plain bars.
    const std::string border = blank4 + "|" + std::string(70, '-') + "|" + blank4;
    // r is the screen row, counted from 1, and the printed lines are indexed from 0. Rows outside
    // 5 .. 19 must be wholly blank.
    for (int r = 1; r <= 24; ++r) {
        const std::string& line = lines[static_cast<std::size_t>(r - 1)];
        ASSERT_EQ(line.size(), 80u) << "row " << r;
        if (r == 5 || r == 9 || r == 19) {
            EXPECT_EQ(line, border) << "row " << r;
        } else if (r > 5 && r < 19) {
            // Inside the box only the edges are checked: offset 4 is the left side in column 5,
            // and offset 75 the right side in column 76. The text between them is tested further
            // down.
            EXPECT_EQ(line.substr(0, 5), blank4 + "|") << "row " << r;
            EXPECT_EQ(line.substr(75), "|" + blank4) << "row " << r;
        } else {
            EXPECT_EQ(line, std::string(80, ' ')) << "row " << r;
        }
        // No byte of the screen's extended characters may reach the printer. The cast matters
        // where char is signed: a high byte would be negative there and would pass the comparison.
        for (char ch : line)
            EXPECT_LT(static_cast<unsigned char>(ch), 128u) << "row " << r << ": " << line;
    }
    EXPECT_NE(lines[5].find("PRINTED"), std::string::npos) << lines[5];
    // Index 11 is row 12, which holds item 1 under the pointer. With one row to an item, item 7
    // follows on row 18, index 17, and has three blanks where the pointer would stand.
    EXPECT_NE(lines[11].find("-->1  ----  "), std::string::npos) << lines[11];
    EXPECT_NE(lines[17].find("   7  ----  "), std::string::npos) << lines[17];
}

TEST(EditorActionsTable, SaveWithoutModelShowsNoModelTextAndTouchesNoFile) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        test::Harness h(kind);
        h.rec.EntryMode = 6;
        h.rec.modelPresent = 0;
        h.keys.press('x');
        EditorOutcome out = runEditor(h.s, standardActions());
        EXPECT_EQ(out.end, EditorEnd::HandBack);
        EXPECT_TRUE(h.keys.keys.empty());
        const std::string& noModel = h.rec.hostText(text::noModelText);
        int col = centreColumn(noModel);
        EXPECT_EQ(h.con.screen().textAt(10, col, static_cast<int>(noModel.size())), noModel)
            << h.dump();
        // Checks the attribute of each cell of the text, not only of the first. ASSERT stops at
        // the first wrong cell, so a wrong colour gives one failure and not one for each
        // character.
        for (int i = 0; i < static_cast<int>(noModel.size()); ++i)
            ASSERT_EQ(h.con.screen().cell(10, col + i).attr, makeAttr(0, 7, true)) << i;
        EXPECT_NE(h.row(25).find(h.rec.hostText(text::continueText).substr(1)), std::string::npos);
        // The harness folder must still be empty: the missing model has to be noticed before a
        // file is created for the save.
        EXPECT_TRUE(h.platform.listFiles(h.platform.dir).empty());
    }
}

// Display, print, save and modify all begin with the model check: with no model held the
// screen shows only the no-model text and the press-a-key message, no menu runs (the
// EntryMode is the one the host set) and any key hands back.
TEST(EditorActionsTable, ActionsNeedingAModelShowOnlyTheNoModelScreen) {
    // The model kind is not set in this test, so Orvane is expected to hand back to MELKI, the
    // module for kinds other than 1.
    const std::pair<EditorKind, const char*> editors[] = {{EditorKind::Orvane, "MELKI"},
                                                          {EditorKind::Taberin, "DASSO"},
                                                          {EditorKind::Muskal, "PINTRA"}};
    for (const auto& [kind, module] : editors) {
        for (EntryMode mode : {EntryMode::OutputMenu, EntryMode::OutputMenuAlt,
                               EntryMode::SaveModel, EntryMode::ModifyMenu}) {
            test::Harness h(kind);
            h.rec.EntryMode = codeOf(mode);
            h.rec.modelPresent = 0;
            h.keys.press('x');
            EditorOutcome out = runEditor(h.s, standardActions());
            const std::string what = std::string(h.rec.variant().programName) + " EntryMode " +
                                     std::to_string(codeOf(mode));
            EXPECT_EQ(out.end, EditorEnd::HandBack) << what;
            EXPECT_EQ(out.hostModule, module) << what;
            EXPECT_EQ(h.rec.EntryMode, codeOf(mode)) << what;
            EXPECT_TRUE(h.keys.keys.empty()) << what;
            const std::string& noModel = h.rec.hostText(text::noModelText);
            const std::string& more = h.rec.hostText(text::continueText);
            EXPECT_EQ(
                h.row(10),
                std::string(static_cast<std::size_t>(centreColumn(noModel) - 1), ' ') + noModel)
                << what;
            EXPECT_EQ(h.row(25),
                      std::string(static_cast<std::size_t>(centreColumn(more) - 1), ' ') + more)
                << what;
            // Rows 10 and 25 were compared whole above. With the other rows empty, no part of a
            // menu, a title or a frame can have been drawn.
            for (int r = 1; r <= 24; ++r)
                if (r != 10) {
                    EXPECT_EQ(h.row(r), "") << what << " row " << r << "\n" << h.dump();
                }
        }
    }
}

TEST(EditorHelpFiles, MissingOrShortHelpFileIsReportedThenHandsBack) {
    struct Case {
        const char* contents;  // nullptr: no help file at all
        std::string message;
    };
    // The absent file has a message of its own. The two-line file ends before the read has what it
    // asks for, which gives code 62 in the general form; the text stops before the location, so
    // that number is left open.
    const Case cases[] = {
        {nullptr, "File not found"},
        {"one\r\ntwo\r\n", "Error 62 on line "},
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.platform.helpDir = h.platform.dir / "help";
        // The folder is created in both cases, so the first one tests a missing file within an
        // existing folder. The file of the second case lands in this same folder.
        std::filesystem::create_directories(h.platform.helpDir);
        if (c.contents) h.platform.writeFile("help/TORVA.TXT", c.contents);
        h.rec.EntryMode = 1;
        EditorActions a;
        a.byEntryMode[1] = [](Session& s) {
            readHelpItems(s.platform.findHelpFile("TORVA.TXT"), 18, 10);
        };
        h.keys.press(key::Enter);
        EditorOutcome out = runEditor(h.s, a);
        EXPECT_EQ(out.end, EditorEnd::HandBack);
        EXPECT_NE(h.row(25).find(c.message), std::string::npos) << h.dump();
        // Looked for separately from the message, because in the general form the location number
        // stands between the two.
        EXPECT_NE(h.row(25).find(kResume), std::string::npos);
    }
}

TEST(EditorHelpFiles, NewModelWithoutHelpFileReportsFileNotFound) {
    test::Harness h;
    // This folder is not created, unlike the one in the test above: a missing help folder must be
    // reported in the same words as a missing file.
    h.platform.helpDir = h.platform.dir / "nowhere";
    h.rec.EntryMode = 1;
    h.keys.line("PLAN").press(key::Esc);
    EditorOutcome out = runEditor(h.s, standardActions());
    EXPECT_EQ(out.end, EditorEnd::HandBack);
    EXPECT_NE(h.row(25).find("File not found" + kResume), std::string::npos) << h.dump();
}

// A script that runs out is not an error of the editor: it ends the run where the editor
// waits, in an action or in the recovery's own wait, instead of being recovered from
// (which would wait for a key again, for ever).
TEST(EditorScript, ScriptRunningOutEndsTheRunWhereverTheEditorWaits) {
    struct Case {
        const char* what;
        std::function<void(Session&)> action;
        const char* row25;  // part of row 25 at the wait where the script ran out
    };
    const Case cases[] = {
        {"the action's wait", [](Session& s) { oneKeyWait(s, "Waiting"); }, "Waiting"},
        {"the recovery's wait", [](Session&) { raiseError(err::diskFull, 40); }, "Disk full"},
    };
    for (const Case& c : cases) {
        // No key is queued, so the first wait reached finds the script at its end.
        test::Harness h;
        h.rec.EntryMode = 7;
        EditorActions a;
        a.byEntryMode[7] = c.action;
        // The exception has to pass through runEditor, which turns other exceptions, such as
        // bad_alloc, into an error message. Treated like those, it would lead to one more wait
        // with no key to answer it.
        EXPECT_THROW(runEditor(h.s, a), ScriptExhausted) << c.what;
        // The screen survives the exception, and row 25 tells which wait was reached: the action's
        // own prompt, or the recovery message with the disk error.
        EXPECT_NE(h.row(25).find(c.row25), std::string::npos) << c.what << "\n" << h.dump();
    }
}

}  // namespace
}  // namespace oredit
