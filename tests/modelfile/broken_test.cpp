// Broken files: each gives the error path with its code and a clear detail, and the model
// held before the read stays as it was.
#include <gtest/gtest.h>

#include "host/errors.h"
#include "model_helpers.h"
#include "modelfile/native.h"
#include "modelfile/screens.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// One damaged file and the error it must raise. In the table, code 62 goes with text that ends too
// early, 13 with an item that is not a number, 9 with a count or index outside its range, and 6
// with a value too large for a single.
struct BrokenCase {
    EditorKind kind;
    const char* text;
    int code;
    const char* detail;  // a part of the error's detail text
};

// The DEMO header and variable lines, for cases that break later.
#define DEMO_HEAD " 81 1 2 1 DEMO\r\n 0 4 3 0 X1\r\n 0 1E+30 5 0 X2\r\n"

// The cases follow the order in which a file is read: header counts, variable lines, coefficients,
// then constraints. Adjacent literals join, so DEMO_HEAD " 2\r\n 1 1 1\r\n" is a sound head that
// promises two coefficients and holds one; the reader then runs out at the second one's constraint
// index. An Orvane session given a 181 file still reports the fault in the goals, so such a fault
// must surface before any refusal for the file's kind. With two variables there are four ordered
// pairs, and a quadratic count of 5 is refused while 3 is let through to its entries.
const BrokenCase kCases[] = {
    {EditorKind::Orvane, "", 62, "ends before the kind code"},
    {EditorKind::Orvane, " 81  1  2", 62, "constraint count"},
    {EditorKind::Orvane, " 81 1 -2 1 X\r\n", 9, "variable count -2"},
    {EditorKind::Orvane, " 81 1 2001 1 X\r\n", 9, "variable count 2001"},
    {EditorKind::Muskal, " 191 1 1001 1 X\r\n", 9, "variable count 1001"},
    {EditorKind::Orvane, " 81 1 2 40000 X\r\n", 9, "constraint count 40000"},
    {EditorKind::Orvane, " 81 1 abc 1 X\r\n", 13, "variable count is not a number"},
    {EditorKind::Orvane, " 81 1 2 1 X\r\n 0 4 3 0 X1\r\n", 62, "lower bound"},
    {EditorKind::Orvane, DEMO_HEAD, 62, "coefficient count"},
    {EditorKind::Orvane, DEMO_HEAD " -1\r\n", 9, "coefficient count -1"},
    {EditorKind::Orvane, DEMO_HEAD " 40000\r\n", 9, "coefficient count 40000"},
    {EditorKind::Orvane, DEMO_HEAD " 2\r\n 1 1 1\r\n", 62, "constraint index"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 2 1 1\r\n 1 10\r\n", 9,
     "constraint index 2 is outside 1..1"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 0 1\r\n 1 10\r\n", 9, "variable index 0"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 3 1\r\n 1 10\r\n", 9, "variable index 3"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 1 X\r\n 1 10\r\n", 13, "coefficient is not a number"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 1 1E+39\r\n 1 10\r\n", 6, "too large"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 1 1\r\n", 62, "relation code"},
    {EditorKind::Orvane, DEMO_HEAD " 1\r\n 1 1 1\r\n 1", 62, "right-hand side"},
    {EditorKind::Orvane, " 181 0 2 1 X\r\n", 9, "goal count 0"},
    {EditorKind::Orvane, " 181 3 2 1 X\r\n 1\r\n -1\r\n", 62, "goal sense"},
    {EditorKind::Taberin, " 181 2 2 1 X\r\n 1\r\n -1\r\n 1\r\n 2\r\n 3\r\n", 62,
     "goal coefficient"},
    {EditorKind::Muskal, " 191 1 2 1 X\r\n 1\r\n 2\r\n 1\r\n 3 1 1\r\n", 9,
     "quadratic row index 3"},
    {EditorKind::Muskal, " 191 1 2 1 X\r\n 1\r\n 2\r\n 3\r\n 1 1 1\r\n", 62, "quadratic row index"},
    {EditorKind::Muskal, " 191 1 2 1 X\r\n 1\r\n 2\r\n 5\r\n", 9, "quadratic count 5"},
    {EditorKind::Orvane, "21 1 2 1 X\r\n 0\r\n 1 A\r\n 2 B\r\n 1 1\r\n", 62, "relation code"},
    {EditorKind::Orvane, "21 1 2 1 X\r\n 0\r\n 1 A\r\n", 62, "objective coefficient"},
};

TEST(BrokenFiles, EachGivesItsErrorAndKeepsTheHeldModel) {
    for (const BrokenCase& c : kCases) {
        test::Harness h(c.kind);
        test::makeDemo(h.rec);
        h.rec.problemName = "HELD";
        // The held model is compared through its file text, so one string comparison covers all
        // that the writer puts out.
        std::string before = nativeModelText(h.rec);
        h.platform.writeFile("BAD.DAT", c.text);
        h.keys.line("bad.dat");
        // Keys are taken in the order queued: the file name first, then this answer, which only
        // variants with hasMps need.
        if (h.s.variant.hasMps) h.keys.line("n");
        try {
            readModelFile(h.s);
            // ADD_FAILURE does not leave the function, so the checks below and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), c.code) << "file: «" << c.text << "»: " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos)
                << "file: «" << c.text << "»: " << e.what();
        }
        // The context must still be the read screen's after the throw.
        EXPECT_EQ(h.s.errorContext, ErrorContext::ReadScreen);
        EXPECT_EQ(h.rec.problemName, "HELD") << c.text;
        EXPECT_EQ(h.rec.modelPresent, 1);
        EXPECT_EQ(nativeModelText(h.rec), before) << c.text;
    }
}

TEST(BrokenFiles, MissingFileIsFileNotFound) {
    test::Harness h(EditorKind::Taberin);
    h.keys.line("nothere.dat");
    try {
        readModelFile(h.s);
        // FAIL returns from the test at once, so the check after the try block runs only when an
        // error was thrown.
        FAIL();
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::fileNotFound);
    }
    EXPECT_EQ(h.rec.modelPresent, 0);
}

// Any text, cut anywhere, must end on the error path or read; never crash or write out of
// bounds (the sanitizer build watches the latter).
TEST(BrokenFiles, EveryPrefixOfAGoodFileIsReadOrRefusedCleanly) {
    HostRecord model(EditorKind::Taberin);
    test::makeDemo(model);
    std::string text = nativeModelText(model);
    // The full text is left out. Some prefixes may still read, for instance when the cut falls
    // inside the last number and leaves a shorter one.
    for (std::size_t len = 0; len < text.size(); ++len) {
        HostRecord rec(EditorKind::Taberin);
        try {
            readNativeModel(std::string_view(text).substr(0, len), rec);
        } catch (const EditorError& e) {
            // An overflow error is not accepted here.
            EXPECT_TRUE(e.code() == err::readPastEnd || e.code() == err::typeMismatch ||
                        e.code() == err::indexOutOfRange)
                << len << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace oredit

namespace oredit {
namespace {

// Seeded byte changes of good files of every layout: each reads, is refused for its kind,
// or raises EditorError; nothing else escapes (and the sanitizer build sees no bad access).
TEST(BrokenFiles, ChangedBytesNeverEscapeTheErrorPath) {
    // The 19 characters can form, split or spoil items and lines; the modulus 19 below must match
    // this length.
    const char* alphabet = "0123456789 -.,E\r\n\"X";
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        HostRecord model(kind);
        test::makeDemo(model);
        if (kind == EditorKind::Muskal) model.store.quadCoef(1, 2) = 2;
        std::string good = nativeModelText(model);
        // Restarting the seed for each kind makes a failure repeatable without running the other
        // kinds first.
        unsigned seed = 12345;
        auto next = [&seed] {
            // Unsigned arithmetic wraps, and the shift and mask give 0 to 32767.
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7fff;
        };
        for (int trial = 0; trial < 400; ++trial) {
            std::string text = good;
            int changes = 1 + static_cast<int>(next() % 3);
            // The right side of an assignment is evaluated first since C++17, so the character is
            // drawn before the position. Positions may repeat, and the length never changes.
            for (int c = 0; c < changes; ++c)
                text[next() % text.size()] = alphabet[next() % 19];
            HostRecord rec(kind);
            try {
                readNativeModel(text, rec);
            } catch (const EditorError&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped: " << e.what() << " for «" << text << "»";
            }
        }
    }
}

}  // namespace
}  // namespace oredit
