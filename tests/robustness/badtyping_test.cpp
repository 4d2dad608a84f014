// Bad typed input at every place where the user types: over-long lines, control
// characters, non-ASCII characters and stray extended keys at each prompt, answer,
// free-format line and form field. The editor never crashes, keeps every field within
// its place and its limits, and changes the model only as far as the input was valid.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "apps/editor.h"
#include "console/fieldedit.h"
#include "fixedform/pages.h"
#include "fixedform/screens.h"
#include "freeform/entry.h"
#include "host/errors.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

struct BadInput {
    const char* name;
    std::function<void(MemoryBackend&)> type;  // the keys of the bad input, without Enter
};

const BadInput kBadInputs[] = {
    {"over-long line", [](MemoryBackend& k) { k.type(std::string(400, 'X')); }},
    {"control characters",
     [](MemoryBackend& k) {
         for (int c : {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 14, 16, 26, 28, 31, 127})
             k.press(c);
     }},
    {"non-ASCII characters",
     [](MemoryBackend& k) {
         for (int c : {128, 130, 0xC4, 0xDA, 0xE9, 0xF2, 0xF3, 0xFE, 0xFF})
             k.press(c);
     }},
    {"extended keys inside the line",
     [](MemoryBackend& k) {
         k.type("A1");
         for (int scan : {key::Left, key::Right, key::Del, key::Ins, key::Up, key::Down})
             k.pressExt(scan);
         k.type("B2");
     }},
    {"more rubbing out than typed",
     [](MemoryBackend& k) {
         k.type("AB");
         for (int i = 0; i < 5; ++i)
             k.press(key::Backspace);
         k.press(key::Esc).press(key::Backspace).type("C");
     }},
    {"punctuation and relation signs", [](MemoryBackend& k) { k.type("<=>=,,;;'\"**==E+E-..##"); }},
};

// A model whose every value is known, to see that nothing bad reached it.
void knownModel(HostRecord& rec) {
    test::makeModel(rec, 3, 2, 2);
    rec.problemName = "KNOWN";
    for (int i = 1; i <= rec.numCons; ++i) {
        for (int j = 1; j <= rec.numVars; ++j)
            rec.setCoefficient(i, j, static_cast<float>(10 * i + j));
        rec.store.conRhs(i) = static_cast<float>(100 + i);
    }
}

void expectSaneRecord(const HostRecord& rec) {
    EXPECT_LE(rec.problemName.size(), 20u) << rec.problemName;
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(std::isfinite(rec.headerValue(k))) << "header value " << k;
    for (int j = 1; j <= rec.numVars; ++j) {
        EXPECT_LE(rec.store.varName(j).size(), 8u) << j;
        EXPECT_TRUE(std::isfinite(rec.store.varLower(j))) << j;
    }
}

void expectKnownModel(const HostRecord& rec) {
    ASSERT_EQ(rec.numVars, 3);
    ASSERT_EQ(rec.numCons, 2);
    EXPECT_EQ(rec.problemName, "KNOWN");
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(rec.getCoefficient(i, j), static_cast<float>(10 * i + j)) << i << "," << j;
        EXPECT_EQ(rec.store.conRhs(i), static_cast<float>(100 + i)) << i;
    }
}

// One place where the user types: how the editor is brought there, and what must hold
// after the bad input, Enter and F9 (which hands back from wherever the editor waits).
struct Prompt {
    const char* name;
    EditorKind kind;
    int entryMode;
    bool model;
    std::function<void(MemoryBackend&)> reach;
    std::function<void(test::Harness&)> check;
    EditorAction action;  // empty: the standard action of entryMode
};

std::vector<Prompt> prompts() {
    auto nothing = [](MemoryBackend&) {};
    auto known = [](test::Harness& h) { expectKnownModel(h.rec); };
    auto oldFileKept = [known](test::Harness& h) {
        EXPECT_EQ(h.platform.readFile("OLD.DAT"), "old contents");
        known(h);
    };
    auto noStrayFiles = [](test::Harness& h) {
        for (const auto& e : fs::directory_iterator(h.platform.dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        expectKnownModel(h.rec);
    };
    std::vector<Prompt> p;
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        p.push_back({"problem name", kind, 1, false, nothing, {}, {}});
        p.push_back(
            {"header form field", kind, 1, false, [](MemoryBackend& k) { k.line("P"); }, {}, {}});
        p.push_back({"read file name", kind, 3, false, nothing, {}, {}});
        p.push_back({"save file name", kind, 6, true, nothing, noStrayFiles, {}});
        p.push_back({"free-format line", kind, 7, true, nothing, {}, runFreeFormatEntry});
        p.push_back({"variable names field", kind, 7, true, nothing, {}, [](Session& s) {
                         runVariableNamesScreen(s);
                     }});
        p.push_back({"coefficient field", kind, 7, true, nothing, {}, [](Session& s) {
                         enterCoefficientsFixed(s, "Bad input");
                     }});
        p.push_back(
            {"bounds field", kind, 7, true, nothing, {}, [](Session& s) { runBoundsScreen(s); }});
    }
    p.push_back({"MPS answer of the read",
                 EditorKind::Orvane,
                 3,
                 false,
                 [](MemoryBackend& k) { k.line("OLD.DAT"); },
                 {},
                 {}});
    p.push_back({"MPS answer of the save",
                 EditorKind::Orvane,
                 6,
                 true,
                 [](MemoryBackend& k) { k.line("NEW.DAT"); },
                 known,
                 {}});
    p.push_back({"overwrite answer",
                 EditorKind::Orvane,
                 6,
                 true,
                 [](MemoryBackend& k) { k.line("OLD.DAT").line("N"); },
                 oldFileKept,
                 {}});
    p.push_back({"overwrite answer",
                 EditorKind::Muskal,
                 6,
                 true,
                 [](MemoryBackend& k) { k.line("OLD.DAT"); },
                 oldFileKept,
                 {}});
    return p;
}

TEST(BadTypedInput, EveryPromptAndFieldTakesItWithoutHarm) {
    for (const Prompt& prompt : prompts()) {
        for (const BadInput& bad : kBadInputs) {
            test::Harness h(prompt.kind);
            SCOPED_TRACE(std::string(h.rec.variant().programName) + ", " + prompt.name + ", " +
                         bad.name);
            if (prompt.model) {
                knownModel(h.rec);
                h.rec.editingState = EditingState::Editing;
            }
            h.platform.writeFile("OLD.DAT", "old contents");
            h.rec.EntryMode = prompt.entryMode;
            prompt.reach(h.keys);
            bad.type(h.keys);
            h.keys.enter();
            h.keys.pressExt(key::F9);
            EditorActions actions = standardActions();
            if (prompt.action) actions.byEntryMode[7] = prompt.action;

            EditorOutcome out;
            ASSERT_NO_THROW(out = runEditor(h.s, actions)) << h.dump();
            EXPECT_EQ(out.end, EditorEnd::HandBack) << h.dump();
            // Every key of the bad input was read (the F9 is left when the action ended
            // by itself).
            EXPECT_LE(h.keys.keys.size(), 1u) << h.dump();
            for (int r = 1; r <= 25; ++r)
                EXPECT_LE(h.rawRow(r).size(), 80u);
            expectSaneRecord(h.rec);
            if (prompt.check) prompt.check(h);
        }
    }
}

// The fields of every mode keep their width and the characters around them, whatever
// is typed; a numeric field takes no letters but its exponent E.
TEST(BadTypedInput, FieldsOfEveryModeStayInTheirColumns) {
    for (int mode = 1; mode <= 4; ++mode) {
        for (const BadInput& bad : kBadInputs) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", " + bad.name);
            test::Harness h;
            h.con.locate(10, 1);
            h.con.print(std::string(19, '#') + std::string(8, mode % 2 ? ' ' : '_') +
                        std::string(53, '#'));
            bad.type(h.keys);
            h.keys.enter();
            FieldExit exit;
            ASSERT_NO_THROW(exit = editField(h.s, 10, 20, 8, static_cast<FieldMode>(mode)))
                << h.dump();
            std::string row = h.rawRow(10);
            EXPECT_EQ(row.substr(0, 19), std::string(19, '#')) << row;
            EXPECT_EQ(row.substr(27), std::string(53, '#')) << row;
            std::string field = readFieldBack(h.s, 10, 20, 8);
            EXPECT_LE(field.size(), 8u);
            if (mode >= 3) {
                for (char c : field)
                    EXPECT_NE(std::string("0123456789+-.Ee").find(c), std::string::npos) << field;
                EXPECT_TRUE(std::isfinite(fieldValue(field))) << field;
            }
        }
    }
}

}  // namespace
}  // namespace oredit
