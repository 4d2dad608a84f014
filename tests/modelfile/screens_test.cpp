/*
 * Runs the screens that read and save a model file from start to end: keys are scripted,
 * readModelFile or writeModelFile is called, and then the screen rows, the host record and the
 * harness folder are checked. Expected file contents come from nativeModelText or writeMpsFile, so
 * these tests cover the screens around the formats and not the formats byte by byte. Refused
 * files, failed writes and drives without a folder must leave the held model or the files on disk
 * as they were. Each test builds its own harness, and the key script has to follow the order of
 * the questions: name, MPS question where the editor has one, overwrite question, closing key.
 */
#include "modelfile/screens.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/storecodes.h"
#include "model_helpers.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

std::string hostText(const test::Harness& h, int entry) {
    return h.rec.hostText(entry);
}

// The text must lie within one row, since the rows are searched one at a time and a text that
// wraps is not found.
bool screenHas(const test::Harness& h, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (h.rawRow(r).find(text) != std::string::npos) return true;
    return false;
}

// Counts rows, not occurrences: a text shown twice in the same row adds one.
int countOnScreen(const test::Harness& h, const std::string& text) {
    int n = 0;
    for (int r = 1; r <= 25; ++r)
        if (h.rawRow(r).find(text) != std::string::npos) ++n;
    return n;
}

// Sorted because directory_iterator gives entries in no set order and the tests compare whole
// lists. Folders are listed too, so an unwanted folder would also show up.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the line ends as they are, so the result can be compared byte for byte with
// generated text.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The text starts at column 40 less half its length: 10 characters get 34 blanks and start at
// column 35. It must be shorter than 80 characters, because beyond that the unsigned subtraction
// wraps round.
std::string centred(const std::string& text) {
    return std::string(39 - text.size() / 2, ' ') + text;
}

// Rows 1 to `expected.size()` exactly, as a user sees them.
void expectRows(const test::Harness& h, const std::vector<std::string>& expected) {
    // An empty entry demands a blank row. Rows below the last entry are not looked at.
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(h.row(static_cast<int>(r) + 1), expected[r]) << "row " << r + 1 << "\n"
                                                               << h.dump();
}

// The DEMO model with its constraint turned to x1 + 2 x2 <= -10.
std::string negativeDemoFile(EditorKind kind) {
    // The text is made from a record of its own, so the harness that later reads it has not seen
    // the model before.
    HostRecord rec(kind);
    test::makeDemo(rec);
    rec.store.conRhs(1) = -10;
    return nativeModelText(rec);
}

// The parameterised cases run under the name Editors/ReadScreen, so the plain TEST cases that also
// use the name ReadScreen form a suite of their own.
class ReadScreen : public ::testing::TestWithParam<EditorKind> {};

TEST_P(ReadScreen, ReadsTheFileAndTurnsNegativeRowsRound) {
    test::Harness h(GetParam());
    h.platform.writeFile("demo.dat", negativeDemoFile(GetParam()));
    h.keys.line("  Demo.Dat ");
    // Editors without MPS support skip this question. An answer queued for them would be taken by
    // the next wait and leave keys over at the end.
    if (h.s.variant.hasMps) h.keys.line("n");
    h.keys.press(' ');
    readModelFile(h.s);

    // find counts from 0 and screen columns from 1, hence the extra 1 taken off.
    EXPECT_EQ(h.row(1).find(hostText(h, text::readTitleText)),
              40 - hostText(h, text::readTitleText).size() / 2 - 1);
    EXPECT_TRUE(screenHas(h, hostText(h, text::fileNamePromptText) + "?   Demo.Dat")) << h.dump();
    if (h.s.variant.hasMps) {
        EXPECT_TRUE(screenHas(h, "Is DEMO.DAT an MPS file (Y/N) ? n")) << h.dump();
    }
    EXPECT_NE(h.row(25).find(hostText(h, text::readDoneText) + hostText(h, text::continueText)),
              std::string::npos)
        << h.dump();
    EXPECT_EQ(h.rec.modelPresent, 1);
    EXPECT_EQ(h.rec.problemName, "DEMO");
    EXPECT_EQ(h.s.errorContext, ErrorContext::ReadScreen);
    // Turning a row round multiplies it by -1: x1 + 2 x2 <= -10 becomes -x1 - 2 x2 >= 10. The
    // right-hand side, the relation and the coefficients must change together, or the row would
    // mean something else.
    if (h.s.variant.normalisesRows) {
        EXPECT_EQ(h.rec.store.conRhs(1), 10.0f);
        EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Greater);
        EXPECT_EQ(h.rec.getCoefficient(1, 2), -2.0);
    } else {
        EXPECT_EQ(h.rec.store.conRhs(1), -10.0f);
        EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Less);
    }
    EXPECT_TRUE(h.keys.keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Editors, ReadScreen,
                         ::testing::Values(EditorKind::Orvane, EditorKind::Taberin,
                                           EditorKind::Muskal));

// A refused file must not touch the held model. The name HELD and the sense -1 are set by hand so
// that a header stored too early would show.
TEST(ReadScreen, WrongKindIsRefusedAndTheNameAskedAgain) {
    test::Harness h(EditorKind::Orvane);
    test::makeDemo(h.rec);
    h.rec.problemName = "HELD";
    h.rec.objSense = -1;
    h.platform.writeFile("WRONG.DAT", " 82 1 7 9 OTHER\r\n");
    // The empty last line answers the repeated name prompt and leaves the screen without a file.
    h.keys.line("wrong.dat").line("n").line("");
    readModelFile(h.s);

    // The message has 54 characters, so centring puts 39 - 27 = 12 blanks before it. Index 12 is
    // column 13, the cell whose blinking is checked next.
    EXPECT_EQ(h.row(25).find("The data file is not an LP problem.  Please try again."), 12u)
        << h.dump();
    EXPECT_TRUE(h.con.screen().cell(25, 13).blink());
    // One prompt is from the first try and one from the retry, as the screen is not cleared
    // between them.
    EXPECT_EQ(countOnScreen(h, hostText(h, text::fileNamePromptText) + "?"), 2) << h.dump();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.rec.problemName, "HELD");
    EXPECT_EQ(h.rec.objSense, -1);
    EXPECT_EQ(h.rec.numVars, 2);
    EXPECT_EQ(h.rec.numCons, 1);
}

TEST(ReadScreen, RowsOfTheQuestionsAndOfTheRetry) {
    test::Harness h(EditorKind::Orvane);
    h.platform.writeFile("WRONG.DAT", " 82 1 7 9 OTHER\r\n");
    h.keys.line("wrong.dat").line("n").line("");
    readModelFile(h.s);
    std::string prompt = hostText(h, text::fileNamePromptText) + "?";
    // The refused name is asked for again below the question, after a blank line.
    expectRows(h, {centred(hostText(h, text::readTitleText)), "", "",
                   centred(hostText(h, text::readSubtitleText)), "", prompt + " wrong.dat", "",
                   "Is WRONG.DAT an MPS file (Y/N) ? n", "", prompt, ""});
    // The second prompt stands in row 10, and ending its empty answer moves the cursor to the
    // start of row 11.
    EXPECT_EQ(h.con.cursorRow(), 11);
    EXPECT_EQ(h.con.cursorCol(), 1);
}

// The refusal leads back to the name prompt, so the second name follows the first directly. This
// editor asks no MPS question in between.
TEST(ReadScreen, GoalEditorRefusesAQuadraticFileThenReadsALinearOne) {
    test::Harness h(EditorKind::Taberin);
    h.platform.writeFile("Q.DAT", " 191 1 1 0 QP\r\n");
    h.platform.writeFile("L.DAT", negativeDemoFile(EditorKind::Orvane));
    h.keys.line("q.dat").line("l.dat").press(13);
    readModelFile(h.s);
    EXPECT_EQ(h.rec.modelPresent, 1);
    // The single objective of the linear file arrives as goal 1, with the objective coefficient of
    // x2 now in goalCoef(1, 2).
    EXPECT_EQ(h.rec.numGoals, 1);
    EXPECT_EQ(h.rec.store.goalCoef(1, 2), 5.0f);
}

// An MPS helper: fields at their fixed columns.
std::string mpsLine(const std::string& f1, const std::string& f2, const std::string& f3 = "",
                    const std::string& f4 = "", const std::string& f5 = "",
                    const std::string& f6 = "") {
    // The line is 61 columns wide because the last field starts at column 50 and holds 12
    // characters: 50 + 12 - 1 = 61.
    std::string l(61, ' ');
    // Columns are given from 1 as in the MPS format. Fields are laid down from left to right, so a
    // text that runs past its field is overwritten by the next one that is not empty.
    auto put = [&](int col, const std::string& t) {
        l.replace(static_cast<std::size_t>(col - 1), t.size(), t);
    };
    put(2, f1);
    put(5, f2);
    put(15, f3);
    put(25, f4);
    put(40, f5);
    put(50, f6);
    // Fields left empty at the end vanish with the trailing blanks: mpsLine("N", "COST") ends
    // right after COST.
    while (!l.empty() && l.back() == ' ')
        l.pop_back();
    return l + "\r\n";
}

// Commas, an ampersand and an opening quote inside names are ordinary characters in fixed MPS
// columns, but a native file has to carry them without breaking its own fields. Hence the second
// half, which saves and reads the model again.
TEST(ReadScreen, MpsModelWithAwkwardNamesSurvivesANativeSave) {
    test::Harness h(EditorKind::Orvane);
    std::string mps =
        "NAME          TINY, & CO\r\nROWS\r\n" + mpsLine("N", "COST") + mpsLine("L", "LIM,1") +
        mpsLine("G", "R&D") + "COLUMNS\r\n" + mpsLine("", "X,A", "COST", "1", "LIM,1", "2") +
        mpsLine("", "X,A", "R&D", "1") + mpsLine("", "\"Y&Z", "COST", "3", "LIM,1", "1") +
        "RHS\r\n" + mpsLine("", "RHS", "LIM,1", "4", "R&D", "1") + "RANGES\r\n" +
        mpsLine("", "RNG", "LIM,1", "2") + "ENDATA\r\n";
    h.platform.writeFile("TINY.MPS", mps);
    h.keys.line("tiny.mps").line("y").press(13);
    readModelFile(h.s);
    ASSERT_EQ(h.rec.numVars, 2) << h.dump();
    EXPECT_EQ(h.rec.store.varName(1), "X,A");
    EXPECT_EQ(h.rec.store.varName(2), "\"Y&Z");
    // The range of 2 on a less-or-equal row with right-hand side 4 means 2 <= row <= 4, which
    // takes two constraints.
    EXPECT_NE(h.row(24).find("1 ranged row became two constraints."), std::string::npos)
        << h.dump();
    // Two rows in the file plus the one added for the range.
    EXPECT_EQ(h.rec.numCons, 3);
    // Constraint names follow the variable names in one numbering, so constraint 3 of a model with
    // 2 variables has name 5.
    EXPECT_EQ(h.rec.store.varName(5), "LIM,1.LO");

    // Saved as a native file and read back, the names are whole.
    test::Harness again(EditorKind::Orvane);
    again.platform.writeFile("TINY.DAT", nativeModelText(h.rec));
    again.keys.line("tiny.dat").line("n").press(13);
    readModelFile(again.s);
    test::expectSameModel(h.rec, again.rec);
}

// The row 2 x1 <= -4 must be held as -2 x1 >= 4. The objective is not a constraint, so its
// coefficient keeps its sign.
TEST(ReadScreen, MpsRowWithANegativeRightHandSideIsTurnedRound) {
    test::Harness h(EditorKind::Orvane);
    h.platform.writeFile("NEG.MPS", "NAME          NEG\r\nROWS\r\n" + mpsLine("N", "COST") +
                                        mpsLine("L", "R1") + "COLUMNS\r\n" +
                                        mpsLine("", "X1", "COST", "1", "R1", "2") + "RHS\r\n" +
                                        mpsLine("", "RHS", "R1", "-4") + "ENDATA\r\n");
    h.keys.line("neg.mps").line("y").press(13);
    readModelFile(h.s);
    ASSERT_EQ(h.rec.numCons, 1) << h.dump();
    EXPECT_EQ(h.rec.store.conRhs(1), 4.0f);
    EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Greater);
    EXPECT_EQ(h.rec.getCoefficient(1, 1), -2.0);
    EXPECT_EQ(h.rec.store.objCoef(1), 1.0f);
}

// Blanks alone end both screens before the MPS question, with no file made and the held model
// unchanged.
TEST(ModelFileScreens, OnlyBlanksForTheNameGivesUp) {
    for (bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "read");
        test::Harness h(EditorKind::Orvane);
        test::makeDemo(h.rec);
        h.keys.line("    ");
        if (saving)
            writeModelFile(h.s);
        else
            readModelFile(h.s);
        EXPECT_TRUE(h.keys.keys.empty());
        EXPECT_FALSE(screenHas(h, "MPS file")) << h.dump();
        EXPECT_TRUE(filesIn(h.platform.dir).empty());
        EXPECT_EQ(h.rec.problemName, "DEMO");
        EXPECT_EQ(h.rec.getCoefficient(1, 2), 2.0);
    }
}

// The script has a name and a closing key only: this editor asks no MPS question, and a new file
// needs no overwrite question.
TEST(SaveScreen, WritesANewFile) {
    test::Harness h(EditorKind::Muskal);
    test::makeDemo(h.rec);
    h.keys.line("new.dat").press(13);
    writeModelFile(h.s);
    EXPECT_EQ(h.platform.readFile("NEW.DAT"), nativeModelText(h.rec));
    EXPECT_EQ(h.s.errorContext, ErrorContext::SaveScreen);
    EXPECT_NE(h.row(25).find(hostText(h, text::savedText) + hostText(h, text::continueText)),
              std::string::npos)
        << h.dump();
    EXPECT_NE(h.row(1).find(hostText(h, text::saveTitleText)), std::string::npos);
    // The list holds just the saved file, so no temporary file is left next to it.
    EXPECT_EQ(filesIn(h.platform.dir), std::vector<std::string>{"NEW.DAT"});
}

// Only a single y replaces the file. An empty answer and the full word "yes" both count as no.
TEST(SaveScreen, ExistingFileIsReplacedOnlyOnYes) {
    for (const char* answer : {"n", "", "yes", "y"}) {
        test::Harness h(EditorKind::Orvane);
        test::makeDemo(h.rec);
        // The existing file's name differs in case: it is the one asked about and replaced.
        h.platform.writeFile("old.dat", "OLD CONTENTS");
        h.keys.line("old.dat").line("n").line(answer);
        bool replaced = std::string(answer) == "y";
        // The closing text waits for a key after a save, but a declined save returns at once. A
        // key queued in that case would be left over and fail the last check.
        if (replaced) h.keys.press(13);
        writeModelFile(h.s);
        EXPECT_TRUE(screenHas(h, hostText(h, text::overwriteQuestionText) + "? " + answer))
            << h.dump();
        EXPECT_EQ(h.platform.readFile("old.dat"),
                  replaced ? nativeModelText(h.rec) : "OLD CONTENTS")
            << "answer «" << answer << "»";
        // A save that ignored the existing spelling would put OLD.DAT beside old.dat and show here
        // as a second name.
        EXPECT_EQ(filesIn(h.platform.dir), std::vector<std::string>{"old.dat"})
            << "answer «" << answer << "»";
        EXPECT_TRUE(h.keys.keys.empty());
    }
}

// The MPS question comes before the overwrite question, and a blank row separates the prompts. The
// name appears as typed in its own prompt but normalised in the question about it.
TEST(SaveScreen, RowsOfTheQuestions) {
    test::Harness h(EditorKind::Orvane);
    test::makeDemo(h.rec);
    h.platform.writeFile("OLD.MPS", "OLD");
    h.keys.line("old.mps").line("y").line("y").press(13);
    writeModelFile(h.s);
    expectRows(
        h,
        {centred(hostText(h, text::saveTitleText)), "", centred(hostText(h, text::saveLine3Text)),
         centred(hostText(h, text::saveLine4Text)), centred(hostText(h, text::readSubtitleText)),
         "", hostText(h, text::fileNamePromptText) + "? old.mps", "",
         "Do you want OLD.MPS to be an MPS file (Y/N) ? y", "",
         hostText(h, text::overwriteQuestionText) + "? y", ""});
    EXPECT_EQ(h.row(25), centred(hostText(h, text::savedText) + hostText(h, text::continueText)));
}

// The capital Y shows that the answer is taken in either case.
TEST(SaveScreen, MpsChosenWritesAnMpsFile) {
    test::Harness h(EditorKind::Orvane);
    test::makeDemo(h.rec);
    h.keys.line("demo.mps").line("Y").press(13);
    writeModelFile(h.s);
    EXPECT_TRUE(screenHas(h, "Do you want DEMO.MPS to be an MPS file (Y/N) ? Y")) << h.dump();
    EXPECT_EQ(h.platform.readFile("DEMO.MPS").substr(0, 4), "NAME");
    std::ostringstream whole;
    // The same record is written straight to a string, so the comparison shows that the screen
    // neither adds to nor cuts the output of writeMpsFile.
    writeMpsFile(h.rec, whole);
    EXPECT_EQ(h.platform.readFile("DEMO.MPS"), whole.str());
    EXPECT_EQ(filesIn(h.platform.dir), std::vector<std::string>{"DEMO.MPS"});
}

// A fresh harness holds no model. The only key in the script ends the message, since no file name
// is asked for.
TEST(SaveScreen, NoModelMeansNoSave) {
    test::Harness h(EditorKind::Taberin);
    h.keys.press(13);
    writeModelFile(h.s);
    EXPECT_NE(h.row(10).find(hostText(h, text::noModelText)), std::string::npos) << h.dump();
    EXPECT_TRUE(filesIn(h.platform.dir).empty());
}

// The folder nodir does not exist. Saving must not create it, and the folder list shows that no
// temporary file was left either.
TEST(SaveScreen, BadNameIsReportedAndNothingIsCreated) {
    test::Harness h(EditorKind::Taberin);
    test::makeDemo(h.rec);
    h.keys.line("nodir/x.dat");
    try {
        writeModelFile(h.s);
        FAIL();
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::badFileName) << e.what();
    }
    EXPECT_TRUE(filesIn(h.platform.dir).empty());
}

// A save that fails midway, as a native file or as MPS (both go to the temporary a
// chunk at a time), leaves the old file whole and no temporary behind.
TEST(SaveScreen, DiskFullLeavesTheOldFileWholeAndNoTemporaryFile) {
    struct Case {
        const char* file;
        const char* mpsAnswer;
    } cases[] = {{"FULL.DAT", "n"}, {"FULL.MPS", "y"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::Harness h(EditorKind::Orvane);
        // With 200 variables and 50 constraints, every third variable gets a coefficient: 67 in
        // each row, 3350 in all. That makes either format much longer than the 4096 bytes allowed
        // below.
        test::makeModel(h.rec, 200, 50);
        for (int i = 1; i <= 50; ++i)
            for (int j = 1; j <= 200; j += 3)
                h.rec.setCoefficient(i, j, 0.1f * static_cast<float>(j));
        std::string old = "A SMALL OLD FILE";
        h.platform.writeFile(c.file, old);
        // The file exists already, so the answers are the name, the MPS choice and then y to
        // replace it.
        h.keys.line(c.file).line(c.mpsAnswer).line("y");

        // A file size limit stands in for a full disk: the write fails part-way.
        struct rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the
        // limit returns an error, which the save can report.
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit keeps its value, so the old soft limit
        // can be put back without special rights.
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        int code = 0;
        try {
            writeModelFile(h.s);
        } catch (const EditorError& e) {
            code = e.code();
        }
        // Both settings hold for the whole process, so they are put back before the checks and
        // before the next case or test writes anything.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(code, err::diskFull);
        // The old text is still there in full, so the failed write did not go into the target file
        // itself.
        EXPECT_EQ(h.platform.readFile(c.file), old);
        EXPECT_EQ(filesIn(h.platform.dir), std::vector<std::string>{c.file});
    }
}

// A drive letter reads and saves in that drive's folder; the folders of a name are followed
// part by part without regard to case.
TEST(ModelFileScreens, DriveLettersAndFoldersInTheReadAndSavePrompts) {
    struct Case {
        const char* typed;
        fs::path where;  // below the harness folder
    };
    // Drives A and B share one folder here, so the letter's case and the blank after the colon
    // vary while the target folder stays the same. The folders on disk are in small letters, which
    // makes "Models/Plan.dat" depend on the search without regard to case.
    const Case cases[] = {{"a:amodel.dat", "floppy/amodel.dat"},
                          {"B: Models/Plan.dat", "floppy/models/plan.dat"},
                          {"models/plan.dat", "models/plan.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::Harness h(EditorKind::Taberin);
        fs::create_directories(h.platform.dir / "floppy" / "models");
        fs::create_directories(h.platform.dir / "models");
        h.platform.drives[0] = h.platform.dir / "floppy";
        h.platform.drives[1] = h.platform.dir / "floppy";
        test::makeDemo(h.rec);
        const fs::path file = h.platform.dir / c.where;
        std::ofstream(file, std::ios::binary) << negativeDemoFile(EditorKind::Taberin);
        // makeDemo filled the record, so the present flag and the name are cleared to make sure
        // that the values checked below come from the file.
        h.rec.modelPresent = 0;
        h.rec.problemName = "";
        h.keys.line(c.typed).press(' ');
        readModelFile(h.s);
        EXPECT_EQ(h.rec.modelPresent, 1);
        EXPECT_EQ(h.rec.problemName, "DEMO");

        // Saved back to the same name: the file found is the one replaced (after the question).
        h.keys.line(c.typed).line("y").press(' ');
        writeModelFile(h.s);
        // Read by its real path and not through the platform's name lookup, so a save that went to
        // another spelling or folder cannot pass.
        EXPECT_EQ(readAll(file), nativeModelText(h.rec));
    }
}

// A drive whose folder is not there (missing, or a file in its place) is a drive without a
// disk: reading or saving a name on it is "Disk not ready", and nothing is created.
TEST(ModelFileScreens, ADriveWhoseFolderIsNotThereIsNotReady) {
    struct Case {
        const char* action;  // "read" or "save"
        const char* typed;
        bool fileInPlace;  // a regular file where the drive's folder should be
    };
    const Case cases[] = {{"read", "a:plan.dat", false},
                          {"save", "a:plan.dat", false},
                          {"read", "B:MODELS/PLAN.DAT", false},
                          {"save", "B:PLAN.DAT", true},
                          {"read", "b:plan.dat", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.typed + (c.fileInPlace ? " (file)" : ""));
        test::Harness h(EditorKind::Taberin);
        const fs::path folder = h.platform.dir / "floppy";
        // This covers a path that exists but is not a folder, so testing for existence alone would
        // not be enough to find the drive not ready.
        if (c.fileInPlace) std::ofstream(folder, std::ios::binary) << "not a folder";
        h.platform.drives[0] = folder;
        h.platform.drives[1] = folder;
        test::makeDemo(h.rec);
        // Taken after the setup, so a file put in the folder's place is part of the list to be
        // kept.
        const std::vector<std::string> before = filesIn(h.platform.dir);
        // The answers after the name let a run that got past the drive check go on, so it would be
        // seen by its wrong code instead of by an exhausted script.
        h.keys.line(c.typed).line("y").press(' ');
        int code = 0;
        try {
            if (std::string(c.action) == "read")
                readModelFile(h.s);
            else
                writeModelFile(h.s);
        } catch (const EditorError& e) {
            code = e.code();
        }
        EXPECT_EQ(code, err::diskNotReady) << h.dump();
        EXPECT_EQ(filesIn(h.platform.dir), before);
        EXPECT_EQ(fs::is_regular_file(folder), c.fileInPlace);
    }
}

// Only a regular file is read as a model: a FIFO (which would block the read for ever) or
// a device is refused as a bad file name, and the held model stays.
TEST(ReadScreen, AFifoOrADeviceIsRefused) {
    for (const char* typed : {"PIPE.DAT", "/dev/zero"}) {
        SCOPED_TRACE(typed);
        test::Harness h(EditorKind::Muskal);
        // The FIFO has a small-letter name and is asked for in capitals, so the lookup without
        // regard to case has to find it before its type can be refused. Reading /dev/zero would
        // find no end either.
        ASSERT_EQ(::mkfifo((h.platform.dir / "pipe.dat").c_str(), 0600), 0);
        test::makeDemo(h.rec);
        h.keys.line(typed);
        int code = 0;
        try {
            readModelFile(h.s);
        } catch (const EditorError& e) {
            code = e.code();
        }
        EXPECT_EQ(code, err::badFileName);
        EXPECT_EQ(h.rec.problemName, "DEMO");
    }
}

}  // namespace
}  // namespace oredit
