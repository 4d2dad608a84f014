// The shipped help text files and the default host texts: every item the editors read is
// where they read it, and every text fits where it is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/helpfile.h"
#include "host/hosttexts.h"
#include "host/record.h"
#include "modify/menus.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

std::string readAll(const std::string& name) {
    std::ifstream in(std::string(OREDIT_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ItemRange {
    const char* file;
    int first;  // item numbers, 1-based
    int last;
    std::size_t maxLength;
};

TEST(HelpFiles, RequiredItemsStandOnTheirOwnLinesAndFit) {
    const ItemRange ranges[] = {
        {"TORVA.TXT", 19, 28, 79},   // header explanation from column 2
        {"TORVA.TXT", 29, 34, 65},   // labels from column 4, before the field at column 70
        {"TORVA.TXT", 46, 68, 80},   // orvane free-format help
        {"DASSO.TXT", 24, 46, 80},   // taberin free-format help
        {"PINTRA.TXT", 24, 46, 80},  // muskal free-format help
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::string(r.file) + " items " + std::to_string(r.first) + "-" +
                     std::to_string(r.last));
        std::string path = std::string(OREDIT_SOURCE_DATA_DIR) + "/" + r.file;
        std::vector<std::string> items = readHelpItems(path, r.first - 1, r.last - r.first + 1);
        // Without commas in the file, item k is line k.
        std::istringstream lines(readAll(r.file));
        std::string line;
        for (int k = 1; k < r.first; ++k)
            std::getline(lines, line);
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::getline(lines, line);
            EXPECT_FALSE(items[i].empty()) << "item " << r.first + static_cast<int>(i);
            EXPECT_LE(items[i].size(), r.maxLength) << items[i];
            EXPECT_EQ(items[i] + "\r", line);
        }
    }
}

TEST(HelpFiles, NoCommasAndCrLfLineEndsThroughout) {
    for (const char* name : {"TORVA.TXT", "DASSO.TXT", "PINTRA.TXT"}) {
        std::string text = readAll(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.find(','), std::string::npos) << name;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << " at " << i;
            }
            ASSERT_GE(static_cast<unsigned char>(text[i]), 10) << name;
            ASSERT_LT(static_cast<unsigned char>(text[i]), 127) << name;
        }
    }
}

TEST(HostTexts, EveryUsedEntryHasAWordingThatFits) {
    const auto& t = defaultHostTexts();
    auto at = [&](int entry) { return t[static_cast<std::size_t>(entry - 1)]; };
    const int used[] = {17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 36,
                        37, 38, 40, 41, 43, 44, 45, 46, 49, 50, 51, 52, 53, 54, 55, 56, 57};
    for (int e : used) {
        EXPECT_FALSE(at(e).empty()) << e;
        EXPECT_LE(at(e).size(), 78u) << e << ": " << at(e);
        EXPECT_EQ(at(e).find('\n'), std::string::npos) << e;
    }
    const std::size_t name = 20;  // the longest problem name
    // Menu boxes stay at their minimum width 70 (columns 5 to 76): items shorter than 56,
    // header lines shorter than 68, also with the problem name appended.
    for (int e : {49, 50, 55, 56, 57})
        EXPECT_LT(at(e).size(), 56u) << e << ": " << at(e);
    for (int e : {52, 53, 54})
        EXPECT_LT(at(e).size(), 68u) << e << ": " << at(e);
    EXPECT_LT(at(51).size() + name, 68u);
    EXPECT_LT(at(text::modifyTitlePrefix).size() + name, 68u);
    EXPECT_LE(at(text::displayTitlePrefix).size() + name, 78u);
    // Row-25 texts with what is appended to them: the read's count of passed-over
    // entries, the continue text, the free-format "try again." frame.
    const std::string& more = at(text::continueText);
    const std::string passedOver = " 32767 entries passed over.";
    EXPECT_LE(at(text::readDoneText).size() + passedOver.size() + more.size(), 78u);
    for (int e : {text::matrixClosingText, text::savedText})
        EXPECT_LE(at(e).size() + more.size(), 78u) << e;
    EXPECT_LE(std::string(" Command error, try again. ").size() + more.size(), 78u);
    // The prompts are followed by "? " and the answer on the same row.
    EXPECT_LE(at(text::namePromptText).size() + 2 + name, 79u);
    EXPECT_LE(at(text::overwriteQuestionText).size() + 2 + 1, 79u);
    // Labels of header field 1 stand before the field at column 70.
    EXPECT_LE(at(text::headerFirstLabelText).size(), 65u);
    // A fresh record carries them.
    HostRecord rec;
    EXPECT_EQ(rec.hostText(text::noModelText), at(text::noModelText));
}

// The menus that show host texts keep their minimum box, columns 5 to 76, with the
// longest problem name, in every editor.
TEST(HostTexts, MenusWithTheLongestNameKeepTheirMinimumBox) {
    using Menu = void (*)(Session&);
    const std::pair<const char*, Menu> menus[] = {{"OutputMenu", runOutputMenu},
                                                  {"ModifyMenu", runModifyMenu}};
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        for (const auto& [what, menu] : menus) {
            test::Harness h(kind);
            test::makeModel(h.rec, 3, 2, 2);
            h.rec.problemName = std::string(20, 'N');
            h.rec.EntryMode = 4;
            EXPECT_THROW(menu(h.s), ScriptExhausted);  // stops while the menu waits
            SCOPED_TRACE(std::string(h.rec.variant().programName) + " " + what + "\n" + h.dump());
            int top = 0;
            for (int r = 1; r <= 24 && top == 0; ++r)
                if (h.rawRow(r)[4] == '\xDA') top = r;
            ASSERT_NE(top, 0);
            EXPECT_EQ(h.rawRow(top).find_first_not_of(' '), 4u);
            EXPECT_EQ(h.row(top).size(), 76u);
            EXPECT_EQ(h.row(top).back(), '\xBF');
            // No header line or caption runs into the frame's right side.
            for (int r = top + 1; r <= 24 && h.rawRow(r)[4] != '\xC0'; ++r) {
                const char side = h.rawRow(r)[75];
                EXPECT_TRUE(side == '\xB3' || side == '\xB5') << "row " << r;
                EXPECT_EQ(h.row(r).size(), 76u) << "row " << r;
            }
        }
    }
}

}  // namespace
}  // namespace oredit
