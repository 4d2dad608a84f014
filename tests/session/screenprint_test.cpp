/*
 * Puts one cell per sampled character code into row 3, runs each screen copy on a fresh harness
 * and compares the text that arrives with a table of expected characters. The printer copy is read
 * back from what the harness platform recorded as printed. The channel copy goes through a named
 * file: the device is set, the channel opened, the copy made and all files closed before the file
 * is read.
 */
#include "session/screenprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/lines.h"
#include "session/session.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// The print translation by character class, and which copy applies it: the screen print
// only for printer types 2 and 3, the copy to the output channel always. Row 25 is never
// copied; only the screen print ends with a form feed.
TEST(ScreenCopies, TranslationByPrinterTypeAndTarget) {
    struct Shown {
        int code;
        char plain;
    };
    // An entry's place in the table is also its column in row 3, so the table may not grow past 80
    // entries. Codes such as 178, 224, 241 and 244 come through unchanged and mark where the
    // translated ranges end.
    const Shown shown[] = {
        {'A', 'A'},    {'-', '-'}, {'|', '|'}, {'<', '<'},    {127, 127},    {128, '\x80'},
        {178, '\xB2'}, {179, '|'}, {186, '|'}, {191, '|'},    {192, '|'},    {193, '-'},
        {194, '-'},    {195, '|'}, {196, '-'}, {197, '+'},    {198, '|'},    {201, '|'},
        {202, '-'},    {203, '-'}, {204, '|'}, {205, '-'},    {206, '+'},    {207, '-'},
        {208, '-'},    {209, '-'}, {210, '-'}, {211, '|'},    {214, '|'},    {215, '-'},
        {216, '+'},    {217, '|'}, {218, '|'}, {219, '|'},    {223, '|'},    {224, '\xE0'},
        {241, '\xF1'}, {242, '>'}, {243, '<'}, {244, '\xF4'}, {255, '\xFF'},
    };
    auto fill = [&](test::Harness& h) {
        int col = 1;
        for (const Shown& c : shown) {
            h.con.screen().put(3, col, static_cast<std::uint8_t>(c.code), makeAttr(7, 0, false));
            ++col;
        }
        // Row 25 holds text so that copying it would show, as the line counts below leave no room
        // for it.
        showAt(h.s, "row 25 \xC4\xC4", 25, 1);
    };
    auto expectRow3 = [&](const std::string& row, bool translated, const std::string& what) {
        // A failed ASSERT leaves only this lambda, not the test; it keeps the indexing below
        // inside the row.
        ASSERT_EQ(row.size(), 80u) << what;
        int col = 1;
        for (const Shown& c : shown) {
            // The cast gives codes above 127 the same char value as literals like '\x80', whether
            // char is signed or not.
            char want = translated ? c.plain : static_cast<char>(c.code);
            EXPECT_EQ(row[static_cast<std::size_t>(col - 1)], want) << what << ": code " << c.code;
            ++col;
        }
    };
    for (int type : {-1, 0, 1, 2, 3, 4, 7}) {
        test::Harness h;
        h.rec.printerType = type;
        fill(h);
        copyScreenToPrinter(h.s);
        const std::string what = "printer type " + std::to_string(type);
        std::size_t rest = 0;
        std::vector<std::string> lines = test::crLfLines(h.platform.printed(), rest);
        // 24 screen rows and one last piece that holds just the form feed.
        ASSERT_EQ(lines.size(), 25u) << what;
        EXPECT_EQ(rest, 0u) << what;
        EXPECT_EQ(lines[24], "\f") << what;
        for (int r = 1; r <= 24; ++r)
            EXPECT_EQ(lines[static_cast<std::size_t>(r - 1)].size(), 80u) << what << " row " << r;
        expectRow3(lines[2], type == 2 || type == 3, what);
        EXPECT_TRUE(h.con.screen().cursorVisible) << what;
    }

    // One type the screen print leaves untranslated and one it translates; the channel copy must
    // translate for both.
    for (int type : {0, 2}) {
        test::Harness h;
        h.rec.printerType = type;
        fill(h);
        h.s.outputDevice = "COPY.TXT";
        openOutputChannel(h.s);
        copyScreenToOutput(h.s);
        h.s.closeAllFiles();
        const std::string what = "output channel, printer type " + std::to_string(type);
        std::size_t rest = 0;
        std::vector<std::string> lines = test::crLfLines(h.platform.readFile("COPY.TXT"), rest);
        ASSERT_EQ(lines.size(), 24u) << what;
        EXPECT_EQ(rest, 0u) << what;
        for (const std::string& line : lines)
            EXPECT_EQ(line.size(), 80u) << what;
        expectRow3(lines[2], true, what);
        EXPECT_EQ(lines[23], std::string(80, ' ')) << what;
    }
}

}  // namespace
}  // namespace oredit
