// What a model file may bring into the record and what a save can carry out of it: reads
// the record could not hold are refused with a message and the held model stays; values no
// file carries refuse the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "files/filesave.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/recordfile.h"
#include "model_helpers.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "modelfile/screens.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// The sign decides what an infinity means in these tests. As -kInf in a lower bound or kInf in an
// upper one it stands for no bound and is written; a kInf lower bound, a -kInf upper bound, an
// infinite coefficient or right-hand side, or a NaN refuses the save.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives the text as a screen row shows it, centred by leading blanks with no trailing ones: "Goal
// 2 passed over." has 19 characters, so 39 - 9 = 30 blanks go before it. The text must stay under
// 80 characters, since size() is unsigned and 39 - 40 would wrap to a huge count.
std::string centred(const std::string& text) {
    return std::string(39 - text.size() / 2, ' ') + text;
}

// Reads `file` (as MPS when `mps`) on the read screen of `kind` over the DEMO model; an
// empty name then leaves the screen.
void readOverDemo(test::Harness& h, const std::string& file, bool mps) {
    // The demo model is renamed to HELD so that a refused read can be told from one that replaced
    // the name. All keys are queued before readModelFile runs, because it takes its answers from
    // that queue.
    test::makeDemo(h.rec);
    h.rec.problemName = "HELD";
    h.platform.writeFile("IN.DAT", file);
    h.keys.line("in.dat");
    // The y/n answer is queued just for variants that ask about MPS; elsewhere it would be taken
    // as the answer to the next question.
    if (h.s.variant.hasMps) h.keys.line(mps ? "y" : "n");
    h.keys.line("");
    readModelFile(h.s);
}

// Builds an MPS file with one constraint and the given number of columns, each with a single entry
// of 1 in R1.
std::string mpsWithColumns(int columns) {
    std::ostringstream t;
    t << "NAME          WIDE\r\nROWS\r\n N  OBJ\r\n L  R1\r\nCOLUMNS\r\n";
    // The padding keeps the name field 10 wide whatever the digit count, so R1 starts at character
    // 15 on every line: X7 gets 8 blanks and X2001 gets 5. A number of more than 9 digits would
    // make the unsigned count wrap.
    for (int j = 1; j <= columns; ++j)
        t << "    X" << j << std::string(9 - std::to_string(j).size(), ' ') << "R1        1\r\n";
    t << "RHS\r\nENDATA\r\n";
    return t.str();
}

TEST(ReadLimits, WhatTheRecordCannotHoldIsRefusedWithTheLimitAndTheModelStays) {
    // One character past the limit of 1000 named in the messages; name1000 below covers the limit
    // itself.
    const std::string name1001(1001, 'N');
    struct Case {
        EditorKind kind;
        std::string file;
        bool mps;
        const char* message;
    } cases[] = {
        {EditorKind::Orvane, " 81 1 1 0 P\r\n 0 1E+30 1 0 " + name1001 + "\r\n 0\r\n", false,
         "The file is not read: a variable name is longer than 1000 characters."},
        {EditorKind::Orvane, " 81 1 1 0 " + name1001 + "\r\n 0 1E+30 1 0 X\r\n 0\r\n", false,
         "The file is not read: the problem name is longer than 1000 characters."},
        {EditorKind::Taberin, " 181 1 1 0 P\r\n 1\r\n 1\r\n 0 1E+30 " + name1001 + "\r\n 0\r\n",
         false, "The file is not read: a variable name is longer than 1000 characters."},
        {EditorKind::Muskal, " 191 1 1 0 " + name1001 + "\r\n 1\r\n 0\r\n 0 1E+30 X\r\n 0\r\n",
         false, "The file is not read: the problem name is longer than 1000 characters."},
        {EditorKind::Orvane, "21 1 1 1 P\r\n 0\r\n 1 " + name1001 + "\r\n 1 1 5\r\n", false,
         "The file is not read: a variable name is longer than 1000 characters."},
        {EditorKind::Orvane, mpsWithColumns(2001), true,
         "The MPS file has 2001 columns; the editor holds at most 2000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::Harness h(c.kind);
        // A second record gets the same demo model and the same name as readOverDemo gives the
        // harness, so equal native texts afterwards mean that the refused read changed nothing the
        // native file carries.
        HostRecord before(c.kind);
        test::makeDemo(before);
        before.problemName = "HELD";
        readOverDemo(h, c.file, c.mps);
        EXPECT_EQ(h.row(25), centred(c.message)) << h.dump();
        EXPECT_TRUE(h.keys.keys.empty());  // the name was asked again, and left empty
        EXPECT_EQ(nativeModelText(h.rec), nativeModelText(before));
        // The record with the held model is handed back whole.
        EXPECT_NO_THROW(recordToBytes(h.rec));
    }
    // At the limit the names are read.
    test::Harness h(EditorKind::Orvane);
    // The longest accepted name must pass both ways: through the file reader into the store, and
    // through the record's bytes and back.
    const std::string name1000(1000, 'N');
    readOverDemo(h, " 81 1 1 0 P\r\n 0 1E+30 1 0 " + name1000 + "\r\n 0\r\n", false);
    EXPECT_EQ(h.rec.store.varName(1), name1000) << h.dump();
    EXPECT_NO_THROW(loadRecordFromBytes(recordToBytes(h.rec)));
}

// muskal's auxRows, about 1.333 m5, is a 16-bit field: 24576 constraints are the most.
TEST(ReadLimits, QuadraticFilesStopWhereAuxRowsStaysSixteenBit) {
    // A file of one variable and m constraints, each with coefficient 1 and right-hand side 5. The
    // count in the first line always matches the lines that follow, so a refusal comes from the
    // count's size and not from a file cut short.
    auto file = [](int m) {
        std::string t = " 191 1 1 " + std::to_string(m) + " Q\r\n 1\r\n 0\r\n 0 1E+30 X\r\n 0\r\n";
        for (int i = 0; i < m; ++i)
            t += " 1  5\r\n";
        return t;
    };
    HostRecord tooMany(EditorKind::Muskal);
    try {
        readNativeModel(file(24577), tooMany);
        ADD_FAILURE() << "24577 constraints read";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::indexOutOfRange);
        // The message must name both the count found and the range allowed, not merely carry the
        // right error code.
        EXPECT_NE(std::string(e.what()).find("constraint count 24577 is outside 0..24576"),
                  std::string::npos)
            << e.what();
    }
    HostRecord most(EditorKind::Muskal);
    // An ASSERT, since the checks below make sense just for a model that was read.
    ASSERT_EQ(readNativeModel(file(24576), most).status, NativeReadStatus::Read);
    // 32766 is one below 32767, the largest signed 16-bit value, so the field is all but full at
    // this count.
    EXPECT_EQ(most.auxRows, 32766);
    // The trip through the record's bytes shows that the large counts survive there as well; the
    // right-hand side of the very last constraint shows that the rows came along to the end.
    HostRecord back = loadRecordFromBytes(recordToBytes(most));
    EXPECT_EQ(back.numCons, 24576);
    EXPECT_EQ(back.store.conRhs(24576), 5);
}

// A model of two variables and `goals` goals, as taberin writes it.
std::string goalFile(int goals) {
    HostRecord rec(EditorKind::Taberin);
    // The counts are set before sizeModelStore, and the store is indexed after it, so names, goals
    // and rows have their places when they are assigned.
    rec.numVars = 2;
    rec.numCons = 1;
    rec.numGoals = goals;
    rec.problemName = "DEMO";
    rec.sizeModelStore(0);
    rec.store.varName(1) = "X1";
    rec.store.varName(2) = "X2";
    for (int g = 1; g <= goals; ++g) {
        // Odd goals get sense 1 and even ones -1, and the first coefficient is the goal's number,
        // so no two goals are alike: goal 2 has sense -1 and coefficients 2 and 5.
        rec.store.goalSense(g) = g % 2 == 0 ? -1 : 1;
        rec.store.goalCoef(g, 1) = static_cast<float>(g);
        rec.store.goalCoef(g, 2) = 5;
    }
    rec.setCoefficient(1, 1, 1);
    rec.store.conType(1) = 1;
    rec.store.conRhs(1) = 10;
    return nativeModelText(rec);
}

// What the model holds otherwise than the file gives it is told on the rows above the done
// text, the last on row 24: ranged rows held as two constraints, the objective's constant,
// the goals orvane does not keep; other entries passed over keep their count on the done
// line.
TEST(ReadNotices, RowsAboveTheDoneTextSayWhatTheModelDoesNotHoldAsGiven) {
    // Two constraints, R1 and R2, are always present, so the expected count starts at 2 and grows
    // by one for each ranged row. The RANGES heading is left out when there are no range lines.
    auto file = [](const std::string& rhsLines, const std::string& rangeLines) {
        return "NAME          R\r\nROWS\r\n N  OBJ\r\n L  R1\r\n G  R2\r\nCOLUMNS\r\n"
               "    X         OBJ       1              R1        1\r\n"
               "    X         R2        1\r\nRHS\r\n" +
               rhsLines + (rangeLines.empty() ? "" : "RANGES\r\n" + rangeLines) + "ENDATA\r\n";
    };
    const std::string rhs = "    RHS       R1        4\r\n";
    const std::string objectiveRhs = "    RHS       OBJ       9\r\n";
    const std::string oneRange = "    RNG       R1        2\r\n";
    const std::string twoRanges = "    RNG       R1        2              R2        3\r\n";
    const std::string objectiveRange = "    RNG       OBJ       3\r\n";
    const std::string done = "The model has been read.";
    const std::string more = " Press any key to continue.";
    const std::string constant =
        centred("The objective's constant is passed over: the model has no place for it.");
    struct Case {
        std::string what, file;
        bool mps;
        // Notices fill up from row 24: a single one stands there with row 23 empty, while two put
        // the constant on row 23 and the ranges on row 24. A range of the objective gets no row of
        // its own and is counted in row 25.
        std::string row23, row24, row25;
        int rows;
    } cases[] = {
        {"one range", file(rhs, oneRange), true, "",
         centred("1 ranged row became two constraints."), centred(done + more), 3},
        {"ranges and a constant", file(rhs + objectiveRhs, twoRanges), true, constant,
         centred("2 ranged rows became two constraints each."), centred(done + more), 4},
        {"a constant", file(objectiveRhs, ""), true, "", constant, centred(done + more), 2},
        {"a range of the objective", file(rhs, objectiveRange), true, "", "",
         centred(done + " 1 entry passed over." + more), 2},
        {"nothing", file(rhs, ""), true, "", "", centred(done + more), 2},
        {"a zero constant", file(rhs + "    RHS       OBJ       0\r\n", ""), true, "", "",
         centred(done + more), 2},
        {"two goals", goalFile(2), false, "", centred("Goal 2 passed over."), centred(done + more),
         1},
        {"three goals", goalFile(3), false, "", centred("Goals 2 to 3 passed over."),
         centred(done + more), 1},
        {"one goal", goalFile(1), false, "", "", centred(done + more), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(EditorKind::Orvane);
        h.platform.writeFile("R.MPS", c.file);
        // The final key 13 answers "Press any key to continue." after the done text.
        h.keys.line("r.mps").line(c.mps ? "y" : "n").press(13);
        readModelFile(h.s);
        EXPECT_EQ(h.row(23), c.row23) << h.dump();
        EXPECT_EQ(h.row(24), c.row24) << h.dump();
        EXPECT_EQ(h.row(25), c.row25) << h.dump();
        EXPECT_EQ(h.rec.numCons, c.rows);
    }
}

// A value no file carries: the save is refused before a name is asked, and nothing is
// written; the writers themselves refuse it too.
TEST(SaveLimits, ValuesNoFileCarriesRefuseTheSave) {
    struct Case {
        EditorKind kind;
        // A plain function pointer is enough because the lambdas capture nothing; each one damages
        // a single value of an otherwise writable demo model.
        void (*spoil)(HostRecord&);
        const char* message;
    } cases[] = {
        {EditorKind::Orvane, [](HostRecord& r) { r.store.objCoef(2) = kNaN; },
         "Not saved: objective coefficient 2 is not a number."},
        {EditorKind::Orvane, [](HostRecord& r) { r.store.varLower(1) = kInf; },
         "Not saved: lower bound 1 is infinite."},
        {EditorKind::Orvane, [](HostRecord& r) { r.store.varUpper(2) = -kInf; },
         "Not saved: upper bound 2 is infinite."},
        {EditorKind::Orvane, [](HostRecord& r) { r.store.varUpper(1) = kNaN; },
         "Not saved: upper bound 1 is not a number."},
        {EditorKind::Orvane, [](HostRecord& r) { r.store.conRhs(1) = kInf; },
         "Not saved: right-hand side 1 is infinite."},
        {EditorKind::Orvane, [](HostRecord& r) { r.setCoefficient(1, 2, -kInf); },
         "Not saved: coefficient 2 of constraint 1 is infinite."},
        {EditorKind::Taberin, [](HostRecord& r) { r.store.goalCoef(1, 2) = kNaN; },
         "Not saved: goal 1 coefficient 2 is not a number."},
        {EditorKind::Muskal, [](HostRecord& r) { r.store.quadCoef(1, 2) = kInf; },
         "Not saved: quadratic coefficient 1,2 is infinite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::Harness h(c.kind);
        test::makeDemo(h.rec);
        c.spoil(h.rec);
        // A single key is queued, to dismiss the refusal. No file name is supplied, as the save
        // must stop before asking for one.
        h.keys.press(13);
        writeModelFile(h.s);
        std::string shown = c.message;
        // The prompt is 27 characters long and is added when the whole fits in 78. The objective
        // coefficient message has 51, making exactly 78, so it gets the prompt; the constraint
        // coefficient message has 53, making 80, so it stands alone.
        if (shown.size() + 27 <= 78) shown += " Press any key to continue.";
        EXPECT_EQ(h.row(25), centred(shown)) << h.dump();
        EXPECT_TRUE(h.keys.keys.empty());
        EXPECT_TRUE(std::filesystem::is_empty(h.platform.dir));
        try {
            nativeModelText(h.rec);
            ADD_FAILURE() << "native file written";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
        }
        if (!h.s.variant.hasMps) continue;
        std::ostringstream out;
        // The columns are packed before the MPS writer is called; the record does not change after
        // that, so the later MPS writes in this round need no second call.
        h.rec.packColumns();
        EXPECT_THROW(writeMpsFile(h.rec, out), EditorError);
        EXPECT_EQ(out.str(), "");
        // Counts the characters passed to the sink, so a writer that handed out part of the file
        // before throwing would be caught.
        std::size_t handed = 0;
        try {
            writeMpsFile(h.rec, [&handed](std::string_view piece) { handed += piece.size(); });
            ADD_FAILURE() << "MPS text handed out";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
        }
        EXPECT_EQ(handed, 0u);
        // Saved over an old file: the refusal comes before the first piece, and the old file
        // stays whole with no temporary beside it.
        h.platform.writeFile("OLD.MPS", "old");
        try {
            replaceFile(h.platform.dir / "OLD.MPS",
                        [&h](const std::function<void(std::string_view)>& put) {
                            // The writer throws inside replaceFile's callback, and the error has
                            // to come out through replaceFile to reach the catch below.
                            writeMpsFile(h.rec, put);
                        });
            ADD_FAILURE() << "old file replaced";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
        }
        EXPECT_EQ(h.platform.readFile("OLD.MPS"), "old");
        std::vector<std::string> files;
        // Listing the whole directory finds a leftover temporary under whatever name it might
        // have.
        for (const auto& e : std::filesystem::directory_iterator(h.platform.dir))
            files.push_back(e.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"OLD.MPS"});
    }
}

// A missing bound held as an infinity is written in each format's form of no bound, and
// read back as that.
TEST(SaveLimits, InfiniteBoundsAreWrittenAsNoBound) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        HostRecord rec(kind);
        test::makeDemo(rec);
        rec.store.varLower(1) = -kInf;
        rec.store.varUpper(1) = kInf;
        std::string text = nativeModelText(rec);
        // The nine blanks come from the 14-wide print zones: "-1E+30 " takes 7 places and is
        // padded with 7 more, and the next item begins with a blank of its own.
        EXPECT_NE(text.find("-1E+30         1E+30 "), std::string::npos) << text;
        HostRecord back(kind);
        readNativeModel(text, back);
        // The infinities do not come back as such: the model read holds -1E+30 and 1E+30, the
        // values that stand for no bound.
        EXPECT_EQ(back.store.varLower(1), -1e30f);
        EXPECT_EQ(back.store.varUpper(1), 1e30f);
        if (!rec.variant().hasMps) continue;
        rec.packColumns();
        std::ostringstream out;
        writeMpsFile(rec, out);
        // MPS states the missing lower bound with an MI line, whose value is 0, and the missing
        // upper bound by having no UP line for X1; the reader must turn both back into -1E+30 and
        // 1E+30.
        EXPECT_NE(out.str().find(" MI BOUNDS    X1        0"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find(" UP BOUNDS    X1"), std::string::npos) << out.str();
        HostRecord mps(kind);
        std::istringstream in(out.str());
        readMpsFile(in, mps);
        EXPECT_EQ(mps.store.varLower(1), -1e30f);
        EXPECT_EQ(mps.store.varUpper(1), 1e30f);
    }
}

}  // namespace
}  // namespace oredit
