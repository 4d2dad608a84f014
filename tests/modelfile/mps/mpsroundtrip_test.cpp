#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/random_model.h"
#include "host/recordfile.h"
#include "host/text.h"
#include "modelfile/native.h"
#include "mpstest.h"
#include "tests/support/harness.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

struct Expected {
    int rows;  // constraints, the objective row not counted
    int cols;
    int nonzeros;  // objective coefficients included
    int rangedRows;
};

// The public models' figures as their own documentation gives them.
const std::map<std::string, Expected> kPublicModels = {
    {"afiro", {27, 32, 88, 0}},       {"adlittle", {56, 97, 465, 0}},
    {"blend", {74, 83, 521, 0}},      {"boeing2", {166, 143, 1339, 19}},
    {"kb2", {43, 41, 291, 0}},        {"recipe", {91, 180, 752, 0}},
    {"sc50a", {50, 48, 131, 0}},      {"sc50b", {50, 48, 119, 0}},
    {"share2b", {96, 79, 730, 0}},    {"stocfor1", {117, 111, 474, 0}},
    {"vtp-base", {198, 203, 914, 0}},
};

// The nonzeros of constraints 1 to m.
int nonzerosOfRows(const HostRecord& rec, int m) {
    int count = 0;
    for (int i = 1; i <= m; ++i)
        for (int k = rec.store.rowHead(i); k != 0; k = rec.store.nodeNext(k))
            count += rec.store.nodeValue(k) != 0.0f;
    return count;
}

TEST(MpsPublicModels, ReadAndWriteBackToTheSameModel) {
    std::vector<fs::path> files = publicModels();
    ASSERT_FALSE(files.empty()) << "no public models in " << OREDIT_MPS_DIR;
    for (const fs::path& file : files) {
        std::string name = file.stem().string();
        SCOPED_TRACE(name);
        MpsRead first = readMpsText(fileText(file));
        const HostRecord& rec = first.rec;
        auto known = kPublicModels.find(name);
        if (known != kPublicModels.end()) {
            const Expected& x = known->second;
            // Each ranged row is held twice, its second after the file's rows.
            EXPECT_EQ(rec.numCons, x.rows + x.rangedRows);
            EXPECT_EQ(first.report.rangedRows, x.rangedRows);
            EXPECT_EQ(rec.numVars, x.cols);
            int objective = 0;
            for (int j = 1; j <= rec.numVars; ++j)
                objective += rec.store.objCoef(j) != 0.0f;
            EXPECT_EQ(nonzerosOfRows(rec, x.rows) + objective, x.nonzeros);
            EXPECT_EQ(first.report.passedOver, 0);
            EXPECT_FALSE(first.report.objectiveConstant);
        }
        EXPECT_EQ(rec.objSense, -1);
        for (int j = 1; j <= rec.numVars + rec.numCons; ++j)
            ASSERT_FALSE(rec.store.varName(j).empty()) << "name " << j;

        std::string written = writeMpsText(first.rec);
        for (std::size_t p = written.find('\n'); p != std::string::npos;
             p = written.find('\n', p + 1))
            ASSERT_EQ(written[p - 1], '\r') << "line end at " << p;
        MpsRead second = readMpsText(written);
        EXPECT_EQ(modelDifference(first.rec, second.rec, false), "");
        EXPECT_EQ(second.rec.problemName, normaliseCommandText(first.rec.problemName));
        // A second round gives the very same file.
        EXPECT_EQ(writeMpsText(second.rec), written);
    }
}

TEST(MpsPublicModels, NativeFileKeepsTheModelsRead) {
    std::vector<fs::path> files = publicModels();
    ASSERT_FALSE(files.empty()) << "no public models in " << OREDIT_MPS_DIR;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.stem().string());
        MpsRead first = readMpsText(fileText(file));
        std::string native = nativeModelText(first.rec);
        HostRecord back(EditorKind::Orvane);
        NativeReadResult r = readNativeModel(native, back);
        ASSERT_EQ(r.status, NativeReadStatus::Read);
        // The native file keeps no row names, and writes values with seven digits.
        EXPECT_EQ(modelDifference(first.rec, back, false, 1e-6), "");
        EXPECT_EQ(back.problemName, first.rec.problemName);
    }
}

// The text a save gives the file a chunk at a time is the native text, for the public
// models and a random one larger than many chunks, as written by the linear and the goal
// editor.
TEST(MpsPublicModels, NativeTextInChunksIsTheWholeText) {
    std::vector<std::pair<std::string, std::string>> models;
    for (const fs::path& file : publicModels())
        models.emplace_back(file.stem().string(), fileText(file));
    models.emplace_back("random", bench::randomModelMps(5, bench::RandomModelSize{}));
    for (const auto& [name, mps] : models) {
        MpsRead first = readMpsText(mps);
        first.rec.packColumns();
        HostRecord goals(EditorKind::Taberin);
        ASSERT_EQ(readNativeModel(nativeModelText(first.rec), goals).status, NativeReadStatus::Read)
            << name;
        for (const HostRecord* rec : {&first.rec, &goals}) {
            std::string joined;
            writeNativeModel(*rec, [&joined](std::string_view piece) { joined += piece; });
            EXPECT_EQ(joined, nativeModelText(*rec))
                << name << " as " << rec->variant().programName;
        }
    }
}

// The MPS text handed out a chunk at a time is the text a stream gets, for the public
// models and random ones larger than many chunks; no piece is empty, and the pieces of the
// large models are chunks, not the whole text.
TEST(MpsPublicModels, MpsTextInChunksIsTheStreamText) {
    std::vector<std::pair<std::string, std::string>> models;
    for (const fs::path& file : publicModels())
        models.emplace_back(file.stem().string(), fileText(file));
    for (unsigned long long seed : {1ull, 5ull})
        models.emplace_back("random " + std::to_string(seed),
                            bench::randomModelMps(seed, bench::RandomModelSize{}));
    for (const auto& [name, mps] : models) {
        MpsRead read = readMpsText(mps);
        const std::string whole = writeMpsText(read.rec);
        std::string joined;
        std::size_t pieces = 0, largest = 0;
        writeMpsFile(read.rec, [&](std::string_view piece) {
            EXPECT_FALSE(piece.empty()) << name;
            joined += piece;
            ++pieces;
            largest = std::max(largest, piece.size());
        });
        EXPECT_EQ(joined, whole) << name;
        if (whole.size() > 200000) {
            EXPECT_GT(pieces, whole.size() / 70000) << name;
            EXPECT_LT(largest, 70000u) << name;
        }
    }
}

// A model the store holds with more variables and constraints together than the editor's
// name table, read from its native file, comes back from its own MPS file.
TEST(MpsRoundTrip, AModelPastTheNameTableComesBackFromItsMpsFile) {
    HostRecord built(EditorKind::Orvane);
    makeModel(built, 1200, 1200);
    built.objSense = -1;
    for (int i = 1; i <= 1200; ++i) {
        built.setCoefficient(i, i, 1);
        built.setCoefficient(i, i % 1200 + 1, -2);
        built.store.conType(i) = i % 3 == 0 ? 2 : 1;
        built.store.conRhs(i) = static_cast<float>(i);
        built.store.objCoef(i) = static_cast<float>(i % 7);
    }
    HostRecord native(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(nativeModelText(built), native).status, NativeReadStatus::Read);
    MpsRead back = readMpsText(writeMpsText(native));
    EXPECT_EQ(modelDifference(native, back.rec, false), "");
    EXPECT_EQ(back.rec.store.varName(2400), "C1200");
    // Handed back and loaded again, the record keeps the constraint names.
    HostRecord loaded = loadRecordFromBytes(recordToBytes(back.rec));
    EXPECT_EQ(loaded.store.varName(1201), "C1");
    EXPECT_EQ(modelDifference(back.rec, loaded, true), "");
}

// The largest values an MPS file may give are saved in a native file that reads again.
TEST(MpsRoundTrip, TheLargestSinglesGoThroughTheNativeFile) {
    MpsRead r = readMpsText(
        joinLines({"NAME          BIG", "ROWS", fixedLine({"N", "OBJ"}), fixedLine({"L", "R1"}),
                   "COLUMNS", fixedLine({"", "X", "OBJ", "3.4028235E38", "R1", "-34028235E31"}),
                   "RHS", fixedLine({"", "RHS", "R1", "-34028235E31"}), "ENDATA"}));
    ASSERT_EQ(r.rec.store.objCoef(1), FLT_MAX);
    ASSERT_EQ(r.rec.store.conRhs(1), -FLT_MAX);
    ASSERT_EQ(r.rec.getCoefficient(1, 1), -FLT_MAX);  // written as a double item
    HostRecord back(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(nativeModelText(r.rec), back).status, NativeReadStatus::Read);
    EXPECT_EQ(modelDifference(r.rec, back, false, 1e-6), "");
}

TEST(MpsPublicModels, QuirksOfTheFilesRead) {
    fs::path dir(OREDIT_MPS_DIR);
    if (!fs::exists(dir / "vtp-base.mps")) GTEST_SKIP() << "no public models";
    MpsRead blend = readMpsText(fileText(dir / "blend.mps"));  // a comment before NAME
    EXPECT_EQ(blend.rec.problemName, "BLEND");  // the name field, not the text after it
    MpsRead sc50a = readMpsText(fileText(dir / "sc50a.mps"));
    EXPECT_EQ(sc50a.rec.problemName, "SC50A");
    MpsRead vtp = readMpsText(fileText(dir / "vtp-base.mps"));
    int free = 0;
    for (int j = 1; j <= vtp.rec.numVars; ++j)
        free += vtp.rec.store.varLower(j) <= -1e30f;
    EXPECT_EQ(free, 1);  // the FR line without a value
    EXPECT_EQ(vtp.rec.boundsFlag(), 1);
    MpsRead adlittle = readMpsText(fileText(dir / "adlittle.mps"));
    bool dotted = false;
    for (int j = 1; j <= adlittle.rec.numVars + adlittle.rec.numCons; ++j)
        dotted = dotted || adlittle.rec.store.varName(j) == "...100";
    EXPECT_TRUE(dotted);
    MpsRead kb2 = readMpsText(fileText(dir / "kb2.mps"));  // an empty RHS section
    for (int i = 1; i <= kb2.rec.numCons; ++i)
        EXPECT_EQ(kb2.rec.store.conRhs(i), 0) << i;
}

}  // namespace
}  // namespace oredit::test
