// orvane and MPS files: a public model read, saved as MPS and read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

std::string sharedMps(const std::string& name) {
    std::ifstream in(std::string(OREDIT_MPS_DIR) + "/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing test model " << OREDIT_MPS_DIR << "/" << name;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One data line of a written MPS file: the 40-blank body after the first field, the row
// (or bound) name at column 15 and the value at column 25, written as the shortest text that
// reads back to the same single-precision value ("0" for 0, never a blank field).
std::string mpsLine(const std::string& head, const std::string& name, const std::string& value) {
    std::string line = head + std::string(40, ' ');
    line.replace(14, name.size(), name);
    line.replace(24, value.size(), value);
    return line + "\r\n";
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size() - 1;
        lines.push_back(bytes.substr(at, end + 1 - at));
        at = end + 1;
    }
    return lines;
}

TEST(EndToEndOrvaneMps, ReadSaveAndReadBackAfiro) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("afiro.mps", sharedMps("afiro.mps"));
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "afiro.mps", "y"));
    std::string first = dumpRecord(t);
    expectFields(first, {{"numVars", "32"},
                         {"numCons", "27"},
                         {"objSense", "-1"},
                         {"problemName", "\"AFIRO\""},
                         {"modelPresent", "1"}});

    ASSERT_NO_FATAL_FAILURE(saveModelFile(t, "orvane", "afout.mps", "y"));
    std::string written = t.readFile("AFOUT.MPS");
    std::vector<std::string> lines = linesOf(written);
    ASSERT_GT(lines.size(), 31u) << visible(written);
    EXPECT_EQ(lines[0], "NAME          AFIRO\r\n");
    EXPECT_EQ(lines[1], "ROWS\r\n");
    EXPECT_EQ(lines[2], "  N OBJECTIV\r\n");
    EXPECT_EQ(lines[3], "  E C1\r\n");
    EXPECT_EQ(lines[5], "  L C3\r\n");
    EXPECT_EQ(lines[29], "  L C27\r\n");
    EXPECT_EQ(lines[30], "COLUMNS\r\n");

    // Read back: the same model under the generated row names.
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "afout.mps", "Y"));
    expectSameFields(dumpRecord(t), first,
                     {"numVars", "numCons", "objSense", "objCoef", "conRhs", "conType", "varLower",
                      "varUpper", "coefficients", "varName"});

    // The entry lines in their fixed columns, each value as the shortest text that reads back.
    const std::vector<std::string> expected = {
        mpsLine("    X01", "C1", "-1"),        mpsLine("    X01", "C2", "-1.06"),
        mpsLine("    X01", "C3", "1"),         mpsLine("    X01", "C24", ".301"),
        mpsLine("    X02", "OBJECTIV", "-.4"), mpsLine("    X02", "C1", "1"),
        mpsLine("    X02", "C4", "-1")};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[31 + i], expected[i]) << "line " << 32 + i;
    // Both pairs of an RHS line are read: X51 (constraint 27), X17 (7) and R23 (16) too.
    EXPECT_EQ(jsonField(first, "conRhs"),
              "[0,0,80,0,0,0,80,0,0,0,0,0,500,0,0,44,500,0,0,0,0,0,0,0,0,310,300]");
    std::size_t rhsAt = written.find("RHS\r\n");
    ASSERT_NE(rhsAt, std::string::npos);
    EXPECT_EQ(written.substr(rhsAt + 5, 2 * 49),
              mpsLine("    RHS", "C1", "0") + mpsLine("    RHS", "C2", "0"));
    EXPECT_NE(written.find(mpsLine("    RHS", "C3", "80")), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 16), "BOUNDS\r\nENDATA\r\n");
}

// A maximising model with bounds and an integer variable, written as MPS: signs of the
// objective turned round, the integer column between MARKER lines with a PL bound (so that
// readers which take an unbounded marked column as binary keep it integer), LO and UP lines.
TEST(EndToEndOrvaneMps, WrittenLayoutOfAMaximisingModel) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));
    ASSERT_NO_FATAL_FAILURE(saveModelFile(t, "orvane", "plan.mps", "y"));
    const std::string marker = "    MARKER    'MARKER'                 ";
    std::string expected =
        "NAME          PLANONE\r\nROWS\r\n  N OBJECTIV\r\n  L C1\r\n  G C2\r\n  E "
        "C3\r\nCOLUMNS\r\n" +
        mpsLine("    X1", "OBJECTIV", "-3") + mpsLine("    X1", "C1", "1") +
        mpsLine("    X1", "C2", "2") + marker + "'INTORG'   \r\n" +
        mpsLine("    X2", "OBJECTIV", "-2") + mpsLine("    X2", "C1", "1") +
        mpsLine("    X2", "C2", "-1") + mpsLine("    X2", "C3", "1") + marker + "'INTEND'   \r\n" +
        mpsLine("    X3", "OBJECTIV", "1") + mpsLine("    X3", "C1", "1") +
        mpsLine("    X3", "C3", "1") + "RHS\r\n" + mpsLine("    RHS", "C1", "10") +
        mpsLine("    RHS", "C2", "2") + mpsLine("    RHS", "C3", "5") + "BOUNDS\r\n" +
        mpsLine(" UP BOUNDS", "X1", "40") + mpsLine(" PL BOUNDS", "X2", "0") +
        mpsLine(" UP BOUNDS", "X3", "8") + "ENDATA\r\n";
    std::string written = t.readFile("PLAN.MPS");
    EXPECT_TRUE(sameBytes(written, expected));
}

// One MPS line with its fields at their fixed columns (2, 5, 15, 25, 40, 50).
std::string mpsFields(const std::vector<std::string>& fields) {
    static const int columns[] = {2, 5, 15, 25, 40, 50};
    std::string line(61, ' ');
    for (std::size_t f = 0; f < fields.size() && f < 6; ++f)
        line.replace(columns[f] - 1, fields[f].size(), fields[f]);
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\r\n";
}

// The reader's dialect, that of files other tools write: small letters, comment lines
// skipped, both pairs of an RHS line read (the objective's right-hand side passed over and
// told above the done text), MI giving no lower bound.
TEST(EndToEndOrvaneMps, ReaderDialect) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("tiny.mps", "NAME          tiny\r\nROWS\r\n" + mpsFields({"N", "cost"}) +
                                mpsFields({"L", "c1"}) + "* a comment\r\nCOLUMNS\r\n" +
                                mpsFields({"", "x1", "cost", "1.0", "c1", "2.0"}) +
                                mpsFields({"", "x2", "c1", "3.0"}) + "RHS\r\n" +
                                mpsFields({"", "rhs", "c1", "4.0", "cost", "9.0"}) + "BOUNDS\r\n" +
                                mpsFields({"UP", "bnd", "x1", "5.0"}) +
                                mpsFields({"MI", "bnd", "x2"}) + "ENDATA\r\n");
    ASSERT_NO_FATAL_FAILURE(askToRead(t, "orvane", "tiny.mps", "y"));
    ASSERT_TRUE(shows(t, 25, "The model has been read."));
    std::string done = t.trimmedRow(25);
    std::string notice = t.trimmedRow(24);
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
    std::string rec = dumpRecord(t);
    expectFields(rec, {{"problemName", "\"tiny\""}, {"objSense", "-1"}, {"objCoef", "[1,0]"}});
    EXPECT_EQ(jsonField(rec, "varName").substr(0, 10), "[\"X1\",\"X2\"");
    EXPECT_EQ(jsonField(rec, "varUpper"), "[5,1e+30]");
    EXPECT_EQ(jsonField(rec, "headerValues"), "[0,0,0,0,0,0,1]");
    EXPECT_EQ(done, centred("The model has been read. Press any key to continue."));
    EXPECT_EQ(notice,
              centred("The objective's constant is passed over: the model has no place for it."));
    expectFields(rec, {{"numCons", "1"},
                       {"conType", "[1]"},
                       {"conRhs", "[4]"},
                       {"coefficients", "[[1,1,2],[1,2,3]]"},
                       {"varLower", "[0,-1e+30]"}});
}

}  // namespace
}  // namespace oredit::e2e
