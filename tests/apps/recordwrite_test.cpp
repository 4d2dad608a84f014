// The record cannot be written at hand-back (its folder has gone): the real editor says so
// on the screen and offers to try again, to write the record to another file, or to save
// the model as a model file; the model held in the run is never lost silently.
#include "apps/recordwrite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "files/recordsave.h"
#include "host/hosttexts.h"
#include "host/recordfile.h"
#include "tests/apps/processrun.h"
#include "tests/support/harness.h"
#include "tests/support/keyscript.h"
#include "tests/support/tmux.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RecordWriteFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
        dir = fs::temp_directory_path() / ("oredit-recwrite-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        HostRecord rec(EditorKind::Orvane);
        makeModel(rec, 3, 2);
        rec.problemName = "KEEP";
        saveRecord(rec, dir / "sub" / "r.rec");

        t = std::make_unique<TmuxSession>(
            dir, "'" + binPath("orvane") + "' --record sub/r.rec --kind 1 --entry 7 --no-host");
        ASSERT_TRUE(t->started());
        ASSERT_NE(t->waitFor("Use the arrow keys").find("arrow"), std::string::npos) << t->screen();
        fs::remove_all(dir / "sub");
        t->keys("F9");
        std::string s = t->waitFor("The record cannot be written to");
        ASSERT_NE(s.find("The record cannot be written to"), std::string::npos) << s;
        EXPECT_NE(s.find("sub/r.rec"), std::string::npos) << s;
        EXPECT_NE(s.find("No such file or directory"), std::string::npos) << s;
        EXPECT_NE(s.find("End without handing back"), std::string::npos) << s;
    }
    void TearDown() override {
        t.reset();
        fs::remove_all(dir);
    }

    // The record of `file` as the host dumps it.
    std::string dump(const fs::path& file) {
        return runPiped({binPath("torva"), "--record", file.string(), "--dump"}, dir.string()).out;
    }

    // The editor ends handing back, the record of the run in `file`.
    void expectHandedBackIn(const fs::path& file) {
        std::string s = t->waitFor("EXIT=");
        EXPECT_NE(s.find("hand-back to TORVA"), std::string::npos) << s;
        EXPECT_NE(s.find("EXIT=0"), std::string::npos) << s;
        std::string json = dump(file);
        EXPECT_NE(json.find("\"problemName\":\"KEEP\""), std::string::npos) << json.substr(0, 400);
        EXPECT_NE(json.find("\"modelKind\":-1"), std::string::npos);
        EXPECT_NE(json.find("\"numVars\":3"), std::string::npos);
    }

    fs::path dir;
    std::unique_ptr<TmuxSession> t;
};

TEST_F(RecordWriteFailure, TryAgainOnceTheFolderIsBack) {
    fs::create_directories(dir / "sub");
    t->keys("1");
    expectHandedBackIn(dir / "sub" / "r.rec");
}

TEST_F(RecordWriteFailure, WriteTheRecordToAnotherFile) {
    t->keys("2");
    ASSERT_NE(t->waitFor("name of the record file").find("name"), std::string::npos) << t->screen();
    t->text("other.rec");
    t->keys("Enter");
    expectHandedBackIn(dir / "other.rec");
}

TEST_F(RecordWriteFailure, SaveTheModelAsAModelFileThenEnd) {
    t->keys("3");
    ASSERT_NE(t->waitFor("name of the data file").find("name"), std::string::npos) << t->screen();
    t->text("keep.dat");
    t->keys("Enter");
    ASSERT_NE(t->waitFor("MPS file").find("MPS"), std::string::npos) << t->screen();
    t->keys("n Enter");
    ASSERT_NE(t->waitFor("has been saved").find("saved"), std::string::npos) << t->screen();
    t->keys("Enter");
    // Back at the question; ending is asked once more, and a no keeps the question.
    ASSERT_NE(t->waitFor("The record cannot be written to").find("record"), std::string::npos)
        << t->screen();
    t->keys("4");
    ASSERT_NE(t->waitFor("will be lost").find("lost"), std::string::npos) << t->screen();
    t->keys("n Enter");
    ASSERT_NE(t->waitFor("Try again").find("Try"), std::string::npos) << t->screen();
    t->keys("4");
    ASSERT_NE(t->waitFor("will be lost").find("lost"), std::string::npos) << t->screen();
    t->keys("y Enter");
    std::string s = t->waitFor("EXIT=");
    EXPECT_NE(s.find("EXIT=1"), std::string::npos) << s;
    EXPECT_NE(s.find("the record cannot be written to sub/r.rec"), std::string::npos) << s;
    std::string model = slurp(dir / "KEEP.DAT");
    EXPECT_EQ(model.substr(0, 3), " 81") << model;
    EXPECT_NE(model.find("KEEP"), std::string::npos) << model;
}

// The dialogue on the in-memory console: what it answers for the keys of a script, or
// nothing when the script runs out at one of its waits.
std::optional<RecordWriteAnswer> answerFor(Harness& h, const std::string& script) {
    pressScript(h.keys, script);
    try {
        return askAfterRecordWriteFailure(h.s, "gone/r.rec", "No such file or directory");
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    }
}

bool showsMenu(const Harness& h) {
    return h.dump().find("1  ----  Try again") != std::string::npos;
}

// Ending loses the model of the run: only a "Y" ends; Enter alone, a typo or any other
// answer goes back to the menu.
TEST(RecordWriteDialogue, OnlyYesEndsWithoutHandingBack) {
    const struct {
        const char* answer;
        bool ends;
    } cases[] = {{"y", true},  {" Y ", true},  {"", false},  {"n", false},
                 {"t", false}, {"yes", false}, {"ny", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        Harness h;
        std::optional<RecordWriteAnswer> a = answerFor(h, std::string("4") + c.answer + "<Enter>");
        if (c.ends) {
            ASSERT_TRUE(a.has_value()) << h.dump();
            EXPECT_EQ(a->choice, RecordWriteChoice::End);
        } else {
            EXPECT_FALSE(a.has_value());
            EXPECT_TRUE(showsMenu(h)) << h.dump();
        }
    }
}

// The other file's name is read as every typed file name: a drive's folder, folders matched
// without regard to case; an existing file is taken only when the user agrees to replace it,
// and a drive without its folder is reported. Each script either gives the file or runs
// out at a wait that shows `waitsOn`.
TEST(RecordWriteDialogue, TheOtherFileFollowsTheNameRulesAndAsksBeforeReplacing) {
    const std::string replace =
        HostRecord(EditorKind::Orvane).hostText(text::overwriteQuestionText);
    const std::string menu = "1  ----  Try again";
    const struct {
        std::string keys;
        const char* file;  // under the session's folder
        std::string waitsOn;
    } cases[] = {
        {"2a:saved.rec<Enter>", "a/saved.rec", ""},
        {"2A:SUB/new.rec<Enter>", "a/Sub/new.rec", ""},
        {"2models\\x.rec<Enter>", "Models/x.rec", ""},
        {"2  plain.rec <Enter>", "plain.rec", ""},
        {"2OLD.REC<Enter>", nullptr, replace},
        {"2OLD.REC<Enter>y<Enter>", "old.rec", ""},
        {"2old.rec<Enter>n<Enter>", nullptr, menu},
        {"2old.rec<Enter><Enter>", nullptr, menu},
        {"2b:x.rec<Enter>", nullptr, "Disk not ready! Press a key"},
        {"2b:x.rec<Enter>z", nullptr, menu},
        {"2<Enter>", nullptr, menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        fs::create_directories(h.platform.dir / "a" / "Sub");
        fs::create_directories(h.platform.dir / "Models");
        h.platform.drives[0] = h.platform.dir / "a";
        h.platform.writeFile("old.rec", "kept");
        std::optional<RecordWriteAnswer> a = answerFor(h, c.keys);
        if (c.file == nullptr) {
            EXPECT_FALSE(a.has_value());
            EXPECT_NE(h.dump().find(c.waitsOn), std::string::npos) << h.dump();
        } else {
            ASSERT_TRUE(a.has_value()) << h.dump();
            EXPECT_EQ(a->choice, RecordWriteChoice::OtherFile);
            EXPECT_EQ(fs::path(a->file), h.platform.dir / c.file);
        }
        EXPECT_EQ(h.platform.readFile("old.rec"), "kept") << "the dialogue writes nothing";
    }
}
}  // namespace
}  // namespace oredit::test
