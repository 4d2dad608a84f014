// A model file refused for what it holds, in the editor's main line: row 24 says why and on
// which line, the recovery's own message stays on row 25, and the read screen starts again
// (or Esc hands back) with the model held before.
#include <gtest/gtest.h>

#include <string>

#include "apps/editor.h"
#include "host/hosttexts.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>(39 - text.size() / 2), ' ') + text;
}

TEST(ReadRefusal, RowTwentyFourSaysWhyAndTheRecoveryKeepsRowTwentyFive) {
    struct Case {
        EditorKind kind;
        const char* file;
        bool mps;
        const char* reason;
        const char* recovery;
    } cases[] = {
        {EditorKind::Orvane,
         "NAME X\r\nROWS\r\n N  OBJ\r\n L  R1\r\nCOLUMNS\r\n    X         R1        ABC\r\n", true,
         "Line 6: the value is not a number: 'ABC'", "Error 13 on line 878"},
        {EditorKind::Orvane, "NAME X\r\nROWS\r\n L R1 R2\r\n", true,
         "Line 3: outside the fixed columns, and 3 fields where ROWS has 2.",
         "Error 2 on line 882"},
        {EditorKind::Orvane, "NAME X\r\nROWS\r\n L  R1\r\n G  R1\r\n", true,
         "Line 4: the row name R1 is given twice.", "Error 10 on line 885"},
        {EditorKind::Taberin, " 181 1 2 1 G\r\n 1\r\n 3\r\n X\r\n", false,
         "Line 4: a goal coefficient is not a number: 'X'", "Error 13 on line 510"},
        {EditorKind::Muskal, " 191 1 2 1 Q\r\n 1\r\n", false,
         "Line 3: the file ends before an objective coefficient", "Error 62 on line 510"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        test::Harness h(c.kind);
        test::makeModel(h.rec, 2, 1);
        h.rec.problemName = "HELD";
        h.rec.EntryMode = 3;
        h.platform.writeFile("BAD.DAT", c.file);
        h.keys.line("bad.dat");
        if (h.s.variant.hasMps) h.keys.line(c.mps ? "y" : "n");
        // Esc at the recovery's message hands back; the screen is as it was left.
        h.keys.press(27);
        EditorOutcome out = runEditor(h.s, standardActions());
        EXPECT_EQ(out.end, EditorEnd::HandBack);
        EXPECT_EQ(h.row(24), centred(c.reason)) << h.dump();
        EXPECT_EQ(h.row(25),
                  centred(std::string(c.recovery) + "! Esc -- Function menu; Other key -- Resume"))
            << h.dump();
        EXPECT_EQ(h.rec.problemName, "HELD");
        EXPECT_EQ(h.rec.numVars, 2);
    }
}

}  // namespace
}  // namespace oredit
