// The MPS reader's two layouts: a file is read by its fixed columns until a line shows it
// free (text outside the fields, or two words in a field, where the line read by blanks is
// a line of its section); it is then read by blanks throughout. A line in neither layout,
// and a file that names one thing twice, is refused with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/errors.h"
#include "host/storecodes.h"
#include "modelfile/fileerror.h"
#include "modelfile/modellimits.h"
#include "modelfile/mpsfields.h"
#include "mpstest.h"

namespace oredit::test {
namespace {

// The reason a text is refused with, or "read".
std::string refusal(const std::string& text) {
    return refusalOf(text).what;
}

// Three columns over three rows, with every section, in the fixed columns; the first row
// named `lim1`.
std::vector<std::string> fixedModel(const std::string& lim1 = "LIM1") {
    return {
        "NAME          PLANT",
        "ROWS",
        fixedLine({"N", "PROFIT"}),
        fixedLine({"L", lim1}),
        fixedLine({"G", "LIM2"}),
        fixedLine({"E", "MIX"}),
        "COLUMNS",
        fixedLine({"", "MARKER", "'MARKER'", "", "'INTORG'"}),
        fixedLine({"", "CHAIRS", "PROFIT", "-3", lim1, "1"}),
        fixedLine({"", "CHAIRS", "LIM2", "2.5"}),
        fixedLine({"", "MARKER", "'MARKER'", "", "'INTEND'"}),
        fixedLine({"", "TABLES", "PROFIT", "-5", lim1, "2"}),
        fixedLine({"", "TABLES", "MIX", "1"}),
        fixedLine({"", "STOOLS", "PROFIT", "1.5E-2"}),
        "RHS",
        fixedLine({"", "RHS", lim1, "10", "LIM2", "-2"}),
        fixedLine({"", "RHS", "MIX", "4"}),
        "RANGES",
        fixedLine({"", "RNG", lim1, "3"}),
        "BOUNDS",
        fixedLine({"UP", "BND", "CHAIRS", "4"}),
        fixedLine({"MI", "BND", "TABLES"}),
        fixedLine({"BV", "BND", "STOOLS"}),
        "ENDATA",
    };
}

// Each line's words joined by one blank and indented by one, as other tools write.
std::vector<std::string> byBlanks(const std::vector<std::string>& fixed) {
    std::vector<std::string> free;
    for (const std::string& line : fixed) {
        std::string out = line[0] == ' ' ? " " : "";
        std::size_t p = 0;
        while ((p = line.find_first_not_of(' ', p)) != std::string::npos) {
            const std::size_t end = std::min(line.find(' ', p), line.size());
            out += line.substr(p, end - p) + " ";
            p = end;
        }
        out.pop_back();
        free.push_back(out);
    }
    return free;
}

// The same model as other tools write it by blanks, in shapes the free layout allows.
TEST(MpsFree, FreeFilesReadAsTheirFixedForms) {
    const MpsRead fixed = readMpsText(joinLines(fixedModel()));
    ASSERT_EQ(fixed.rec.numVars, 3);
    // clang-format off
    const std::vector<std::vector<std::string>> frees = {
        byBlanks(fixedModel()),
        // No set names, tabs between the words, small letters, values in other forms.
        {"NAME\tPLANT extra words", "ROWS", "\tN\tprofit", "  L  LIM1", " G LIM2", " E MIX",
         "COLUMNS", "    MARKER                 'MARKER'                 'INTORG'",
         "\tchairs\tPROFIT\t-3.0\tLIM1\t1.", " CHAIRS LIM2 25E-1", " MARKER MARKER INTEND",
         " TABLES PROFIT -5 LIM1 2", " TABLES MIX 1", " STOOLS PROFIT .015",
         "RHS", " LIM1 10 LIM2 -2", " MIX 4", "RANGES", " LIM1 3",
         "BOUNDS", " UP CHAIRS 4", " MI TABLES", " BV STOOLS", "ENDATA"},
        // Short lines that fit inside the fixed fields: two words in one field show them free.
        {"NAME          PLANT", "ROWS", " N  PROFIT", " L  LIM1", " G  LIM2", " E  MIX",
         "COLUMNS", " MARKER 'MARKER' 'INTORG'", "    CHAIRS PROFIT -3 LIM1 1",
         "    CHAIRS LIM2 2.5", " MARKER 'MARKER' 'INTEND'", "    TABLES PROFIT -5 LIM1 2",
         "    TABLES MIX 1", "    STOOLS PROFIT 1.5E-2", "RHS", "    RHS LIM1 10 LIM2 -2",
         "    RHS MIX 4", "RANGES", "    RNG LIM1 3", "BOUNDS", " UP BND CHAIRS 4",
         " MI BND TABLES", " BV BND STOOLS", "ENDATA"},
    };
    // clang-format on
    for (const auto& free : frees) {
        SCOPED_TRACE(free[8]);
        const MpsRead r = readMpsText(joinLines(free));
        EXPECT_EQ(modelDifference(fixed.rec, r.rec, true), "");
        EXPECT_EQ(r.rec.problemName, "PLANT");
        EXPECT_EQ(r.report.rangedRows, 1);
        EXPECT_EQ(varKindOf(r.rec.store, 1), VarKind::Integer);
        EXPECT_EQ(varKindOf(r.rec.store, 3), VarKind::Binary);
    }
}

// Names of more than eight characters are kept (up to what the record holds), and known
// by the whole name.
TEST(MpsFree, LongNamesAreKeptWhole) {
    const std::string longRow(30, 'R'), longColumn = "PRODUCTION_OF_CHAIRS";
    const MpsRead r = readMpsText(
        joinLines({"NAME LONG", "ROWS", " N PROFIT", " L " + longRow, " L " + longRow + "2",
                   "COLUMNS", " " + longColumn + " PROFIT 1 " + longRow + " 2",
                   " " + longColumn + "_2 " + longRow + "2 3", "RHS", " RHS " + longRow + " 4",
                   "BOUNDS", " UP BND " + longColumn + " 5", "ENDATA"}));
    ASSERT_EQ(r.rec.numVars, 2);
    ASSERT_EQ(r.rec.numCons, 2);
    EXPECT_EQ(r.rec.store.varName(1), longColumn);
    EXPECT_EQ(r.rec.store.varName(2), longColumn + "_2");
    EXPECT_EQ(r.rec.store.varName(3), longRow);
    EXPECT_EQ(r.rec.getCoefficient(1, 1), 2);
    EXPECT_EQ(r.rec.getCoefficient(2, 2), 3);
    EXPECT_EQ(r.rec.store.conRhs(1), 4);
    EXPECT_EQ(r.rec.store.varUpper(1), 5);
    EXPECT_EQ(r.rec.store.varUpper(2), 1e30f);

    // A name past what the record holds refuses the file, as a native file's does.
    HostRecord rec(EditorKind::Orvane);
    EXPECT_THROW(
        readMpsText(joinLines({"NAME LONG", "ROWS", " N PROFIT", " L " + std::string(1001, 'R'),
                               "COLUMNS", " X PROFIT 1", "ENDATA"}),
                    rec),
        ModelRefused);
}

TEST(MpsFree, ObjsenseSetsTheSenseOnItsLineOrTheNext) {
    const std::string rest = joinLines({"ROWS", " N  OBJ", " L  R1", "COLUMNS",
                                        fixedLine({"", "X", "OBJ", "3", "R1", "1"}), "RHS",
                                        fixedLine({"", "RHS", "R1", "4"}), "ENDATA"});
    struct Case {
        std::vector<std::string> head;
        int sense;  // 0: refused
        const char* reason;
    } cases[] = {
        {{"NAME          S", "OBJSENSE", "    MAX"}, 1, ""},
        {{"NAME S", "OBJSENSE MAXIMIZE"}, 1, ""},
        {{"NAME S", "OBJSENSE", " max"}, 1, ""},
        {{"NAME S", "OBJSENSE    MIN"}, -1, ""},
        {{"NAME S", "OBJSENSE", "  MINIMIZE"}, -1, ""},
        {{"NAME S"}, -1, ""},
        {{"NAME S", "OBJSENSE UP"},
         0,
         "Line 2: OBJSENSE is MAX, MAXIMIZE, MIN or MINIMIZE, not 'UP'."},
        {{"NAME S", "OBJSENSE", "    MAX MIN"},
         0,
         "Line 3: OBJSENSE is MAX, MAXIMIZE, MIN or MINIMIZE, not 'MAX'."},
        {{"NAME S", "OBJSENSE"}, 0, "Line 3: OBJSENSE gives no sense."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.back());
        const std::string text = joinLines(c.head) + rest;
        if (c.sense == 0) {
            EXPECT_EQ(refusal(text), c.reason);
            continue;
        }
        const MpsRead r = readMpsText(text);
        EXPECT_EQ(r.rec.objSense, c.sense);
        // The objective as the file gives it: a maximised one is not turned round.
        EXPECT_EQ(r.rec.store.objCoef(1), 3);
    }
}

// Sections are found by their names: NAME may be missing, RHS too; one the reader does not
// know, or a data line outside the sections, is refused with its line.
TEST(MpsFree, SectionsAreFoundByName) {
    const MpsRead noName =
        readMpsText(joinLines({"ROWS", " N  OBJ", "COLUMNS", fixedLine({"", "X", "OBJ", "1"}),
                               "BOUNDS", fixedLine({"UP", "BND", "X", "2"}), "ENDATA"}));
    EXPECT_EQ(noName.rec.problemName, "");
    EXPECT_EQ(noName.rec.store.varUpper(1), 2);
    struct Case {
        std::vector<std::string> ls;
        const char* reason;
    } cases[] = {
        {{"NAME X", "ROWS", " N  OBJ", "COLUMNS", " X OBJ 1", "SOS", " S1 SOS", "ENDATA"},
         "Line 6: the section 'SOS' is not one of MPS."},
        {{"NAME X", "  N  OBJ", "ROWS"}, "Line 2: a data line before ROWS."},
        {{"NAME X", "ROWS", " N  OBJ", "RHS", "ENDATA"}, "Line 4: RHS before COLUMNS."},
        {{"NAME X", "COLUMNS", " X OBJ 1", "ENDATA"}, "Line 2: COLUMNS before ROWS."},
        {{"NAME X", "ROWS", " N  OBJ", "COLUMNS", " X OBJ 1"},
         "Line 5: the file ends before ENDATA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(joinLines(c.ls)), c.reason);
}

// A line that is neither in the fixed columns nor, read by blanks, a line of its section.
TEST(MpsFree, ALineInNeitherLayoutIsRefusedWithItsLine) {
    std::vector<std::string> fixedFile = fixedModel();
    fixedFile[9] = "    CHAIRS  LIM2  2.5  LIM1";  // four words, outside the columns
    EXPECT_EQ(refusal(joinLines(fixedFile)),
              "Line 10: outside the fixed columns, and 4 fields where COLUMNS has 3 or 5.");
    // In a free file every line is read by blanks.
    const std::vector<std::string> free = {"NAME F", "ROWS", " N OBJ", " L R1 R2", "ENDATA"};
    EXPECT_EQ(refusal(joinLines(free)), "Line 4: 3 fields where ROWS has 2.");
    const std::vector<std::string> freeBound = {"NAME F",   "ROWS",   " N OBJ",        "COLUMNS",
                                                " X OBJ 1", "BOUNDS", " UP BND X 1 2", "ENDATA"};
    EXPECT_EQ(refusal(joinLines(freeBound)), "Line 7: 5 fields where BOUNDS has 2 to 4.");
    // A value that is no number, in either layout.
    std::vector<std::string> word = fixedModel();
    word[12] = fixedLine({"", "TABLES", "MIX", "ABC"});
    EXPECT_EQ(refusal(joinLines(word)), "Line 13: the value is not a number: 'ABC'");
    word[12] = " TABLES MIX 1E99";
    EXPECT_EQ(refusal(joinLines(word)), "Line 13: the value is beyond single precision: '1E99'");
}

// One field of a fixed line written two columns early: the line stands outside the fields,
// so the file is read by blanks, which gives the model meant; where the file cannot be read
// by blanks (a name with a blank in it) it is refused. Never is an entry lost.
TEST(MpsFree, AFieldTwoColumnsEarlyIsReadByBlanksOrRefused) {
    const MpsRead meant = readMpsText(joinLines(fixedModel()));
    const std::size_t starts[] = {5, 15, 25, 40, 50};
    int shifted = 0;
    for (std::size_t line : {8u, 9u, 15u, 20u}) {
        for (std::size_t start : starts) {
            auto early = [line, start](std::vector<std::string> file) {
                std::string& l = file[line];
                const std::size_t at = start - 1;
                if (l.size() <= at || l[at] == ' ' || l.substr(at - 2, 2) != "  ") return file;
                l.erase(at - 2, 2);
                return file;
            };
            const std::vector<std::string> file = early(fixedModel());
            if (file == fixedModel()) continue;
            ++shifted;
            SCOPED_TRACE(file[line]);
            const MpsRead r = readMpsText(joinLines(file));
            EXPECT_EQ(modelDifference(meant.rec, r.rec, true), "");
            // A row name with a blank in it, which the fixed columns allow and blanks do not.
            EXPECT_NE(refusal(joinLines(early(fixedModel("LIM 1")))), "read");
        }
    }
    EXPECT_GE(shifted, 10);
    // Without the shift the name with a blank in it reads, blanks dropped.
    EXPECT_EQ(modelDifference(meant.rec, readMpsText(joinLines(fixedModel("LIM 1"))).rec, true),
              "");
}

// A file that names one thing twice is not read as some model: a row given twice, a column
// whose entries another column splits, a line that names no column or gives a value to no
// row. The reason names the line.
TEST(MpsFree, NamesGivenTwiceOrMissingAreRefusedWithTheirLine) {
    struct Case {
        std::vector<std::string> rows, columns;
        int code;
        const char* reason;
    } cases[] = {
        {{fixedLine({"L", "R1"}), fixedLine({"G", "R1"})},
         {fixedLine({"", "X", "R1", "1"})},
         err::duplicateDefinition,
         "Line 5: the row name R1 is given twice."},
        {{fixedLine({"L", "OBJ"})},
         {fixedLine({"", "X", "OBJ", "1"})},
         err::duplicateDefinition,
         "Line 4: the row name OBJ is given twice."},
        {{fixedLine({"L", "R1"})},
         {fixedLine({"", "X", "R1", "1"}), fixedLine({"", "Y", "R1", "1"}),
          fixedLine({"", "x", "R1", "2"})},
         err::duplicateDefinition,
         "Line 8: the entries of column X are split by another column."},
        {{fixedLine({"L", "R1"})},
         {fixedLine({"", "X", "R1", "1"}), fixedLine({"", "", "R1", "2"})},
         err::syntaxError,
         "Line 7: the line names no column."},
        {{fixedLine({"L", "R1"})},
         {fixedLine({"", "X", "", "1"})},
         err::syntaxError,
         "Line 6: a value without a row name."},
        {{fixedLine({"L", "R1"})},
         {fixedLine({"", "X", "R1", "1", "", "2"})},
         err::syntaxError,
         "Line 6: a value without a row name."},
        {{fixedLine({"X", "R1"})},
         {},
         err::syntaxError,
         "Line 4: the row type is N, L, G or E, not 'X'."},
        {{" L R1", " L R1"},
         {" X R1 1"},
         err::duplicateDefinition,
         "Line 5: the row name R1 is given twice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> ls = {"NAME          TWICE", "ROWS", fixedLine({"N", "OBJ"})};
        ls.insert(ls.end(), c.rows.begin(), c.rows.end());
        ls.push_back("COLUMNS");
        ls.insert(ls.end(), c.columns.begin(), c.columns.end());
        ls.insert(ls.end(), {"RHS", "ENDATA"});
        const Refusal r = refusalOf(joinLines(ls));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.what, c.reason);
    }
}

// The layout test on lines as they stand: which lines keep to the fixed columns.
TEST(MpsFree, WhichLinesKeepToTheFixedColumns) {
    using F = mps::FixedFit;
    struct Case {
        std::string line;
        F fit;
    } cases[] = {
        {fixedLine({"", "X1", "R1", "1", "R2", "2"}), F::Fits},
        {fixedLine({"UP", "BND", "X1", "4"}), F::Fits},
        {"    X1        R1" + std::string(15, ' ') + "-12.5", F::Fits},  // right-aligned
        {fixedLine({"", "X 1", "R1", "1"}), F::TwoWords},
        {"    X R 1", F::TwoWords},
        {"    X1      R1        1", F::Outside},
        {" N PROFIT", F::Outside},
        {fixedLine({"", "X1", "R1", "1"}) + "\t", F::Outside},
        {fixedLine({"", "X1", "R1", "1", "R2", "2"}) + " 3", F::TwoWords},
        {fixedLine({"", "X1", "R1", "1", "R2", "2"}) + std::string(11, ' ') + "3", F::Outside},
        {fixedLine({"", "X1", "R1", "1", "R2", "2"}) + std::string(20, ' '), F::Fits},
        {fixedLine({"", "X1", "R1", "1", "R2", "2"}) + std::string(20, ' ') + "*", F::Outside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mps::fixedFitOf(c.line), c.fit) << "«" << c.line << "»";
}

// Seeded byte changes of files in both layouts, with a quadratic section: each reads or
// raises EditorError in orvane and muskal alike; nothing else escapes (and the sanitizer
// build sees no access past the text, which the line scans read up to its end).
TEST(MpsFree, ChangedBytesNeverEscapeTheErrorPath) {
    std::vector<std::string> fixed = fixedModel();
    fixed.insert(fixed.end() - 1, {"QUADOBJ", fixedLine({"", "CHAIRS", "TABLES", "2"})});
    const std::string goods[] = {joinLines(fixed), joinLines(byBlanks(fixed))};
    const char alphabet[] = " \t\n\r-.0123456789EXMRL'*";
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (const std::string& good : goods)
        for (int trial = 0; trial < 600; ++trial) {
            std::string text = good;
            for (int c = 0; c < 1 + static_cast<int>(next() % 3); ++c)
                text[next() % text.size()] = alphabet[next() % (sizeof alphabet - 1)];
            text.resize(text.size() - next() % 40);  // cut anywhere near the end
            for (EditorKind kind : {EditorKind::Orvane, EditorKind::Muskal}) {
                HostRecord rec(kind);
                try {
                    readMpsText(text, rec);
                } catch (const EditorError&) {
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "escaped: " << e.what() << " for «" << text << "»";
                }
            }
        }
}

}  // namespace
}  // namespace oredit::test
