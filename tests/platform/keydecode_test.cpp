/*
 * Feeds runs of terminal codes to decodeKey with the table from baseKeyCodes and checks the key
 * that comes out and how many codes it took. Small helpers build the input from taught sequences,
 * library key names or plain bytes, and describe turns a result into text for comparison. One test
 * decodes single inputs, one walks through a run of codes as a reader would, and one checks the
 * table itself against the editors' keys.
 */
#include "platform/keydecode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cursescodes.h"

namespace oredit {
namespace {

// The key code the terminal library delivers for a sequence we teach it.
TermCode taught(std::string_view sequence) {
    for (const TaughtSequence& t : taughtSequences())
        if (sequence == t.sequence) return TermCode::keyCode(t.code);
    // ADD_FAILURE records the failure but does not leave the function, so an empty code is
    // returned and the test runs on. The case table is built before its loop, so this failure
    // carries no case name.
    ADD_FAILURE() << "not a taught sequence";
    return {};
}

// A key code of the library by its own name.
TermCode library(std::string_view name) {
    // Names are compared as text, so "KEY_F(10)" has to be spelt just as libraryKeys() spells it.
    for (const LibraryKey& k : libraryKeys())
        if (name == k.name) return TermCode::keyCode(k.code);
    ADD_FAILURE() << "no library key " << name;
    return {};
}

// One code for each byte, with no UTF-8 decoding: a character such as 0xE9 is given through
// TermCode::character instead. A NUL gets in only when the view is made with an explicit length.
std::vector<TermCode> chars(std::string_view text) {
    std::vector<TermCode> out;
    for (char c : text)
        out.push_back(TermCode::character(static_cast<unsigned char>(c)));
    return out;
}

// The suffix keeps apart two keys with the same number: PgDn is "81 ext", while the letter Q would
// be "81 chr".
std::string describe(const std::optional<Key>& k) {
    if (!k) return "no key";
    return std::to_string(k->code) + (k->extended ? " ext" : " chr");
}

struct DecodeCase {
    const char* what;
    std::vector<TermCode> codes;
    // Empty when the codes are taken but give no key.
    std::optional<Key> key;
    // Counted in codes, not bytes: a taught sequence arrives as one key code and counts 1, while
    // the same bytes from chars count one each.
    std::size_t used;
};

TEST(KeyDecode, EveryKeyFamilyTheTerminalDelivers) {
    const Key esc = Key::ch(key::Esc);
    // The later cases fix where an unknown sequence stops. Esc [ 9 9 z takes 5 codes and leaves
    // the q; Esc O P takes 3. Esc followed by anything but an introducer is the Esc key and takes
    // 1, so the next code is decoded on its own. A key code in the middle of a sequence is
    // swallowed with it.
    const DecodeCase cases[] = {
        {"F8", {taught("\x1b[19~")}, Key::ext(key::F8), 1},
        {"F9", {taught("\x1b[20~")}, Key::ext(key::F9), 1},
        {"F10", {taught("\x1b[21~")}, Key::ext(key::F10), 1},
        {"F10 from the description", {library("KEY_F(10)")}, Key::ext(key::F10), 1},
        {"PgUp", {taught("\x1b[5~")}, Key::ext(key::PgUp), 1},
        {"PgDn", {taught("\x1b[6~")}, Key::ext(key::PgDn), 1},
        {"keypad 9 is PgUp", {library("KEY_A3")}, Key::ext(key::PgUp), 1},
        {"keypad 3 is PgDn", {library("KEY_C3")}, Key::ext(key::PgDn), 1},
        {"Home CSI H", {taught("\x1b[H")}, Key::ext(key::Home), 1},
        {"Home SS3 H", {taught("\x1bOH")}, Key::ext(key::Home), 1},
        {"Home CSI 1~", {taught("\x1b[1~")}, Key::ext(key::Home), 1},
        {"Home CSI 7~", {taught("\x1b[7~")}, Key::ext(key::Home), 1},
        {"keypad 7 is Home", {library("KEY_A1")}, Key::ext(key::Home), 1},
        {"End CSI F", {taught("\x1b[F")}, Key::ext(key::End), 1},
        {"End SS3 F", {taught("\x1bOF")}, Key::ext(key::End), 1},
        {"End CSI 4~", {taught("\x1b[4~")}, Key::ext(key::End), 1},
        {"End CSI 8~", {taught("\x1b[8~")}, Key::ext(key::End), 1},
        {"keypad 1 is End", {library("KEY_C1")}, Key::ext(key::End), 1},
        {"Ins", {taught("\x1b[2~")}, Key::ext(key::Ins), 1},
        {"Del", {taught("\x1b[3~")}, Key::ext(key::Del), 1},
        {"Up CSI", {taught("\x1b[A")}, Key::ext(key::Up), 1},
        {"Down CSI", {taught("\x1b[B")}, Key::ext(key::Down), 1},
        {"Right CSI", {taught("\x1b[C")}, Key::ext(key::Right), 1},
        {"Left CSI", {taught("\x1b[D")}, Key::ext(key::Left), 1},
        {"Up SS3", {taught("\x1bOA")}, Key::ext(key::Up), 1},
        {"Down SS3", {taught("\x1bOB")}, Key::ext(key::Down), 1},
        {"Right SS3", {taught("\x1bOC")}, Key::ext(key::Right), 1},
        {"Left SS3", {taught("\x1bOD")}, Key::ext(key::Left), 1},
        {"Ctrl-End xterm", {taught("\x1b[1;5F")}, Key::ext(key::CtrlEnd), 1},
        {"Ctrl-End rxvt", {taught("\x1b[8^")}, Key::ext(key::CtrlEnd), 1},
        {"Ctrl-End CSI 4;5~", {taught("\x1b[4;5~")}, Key::ext(key::CtrlEnd), 1},
        {"Ctrl-End SS3 5F", {taught("\x1bO5F")}, Key::ext(key::CtrlEnd), 1},
        {"Ctrl-End CSI 5F", {taught("\x1b[5F")}, Key::ext(key::CtrlEnd), 1},
        {"Ctrl-E stands for Ctrl-End", chars("\x05"), Key::ext(key::CtrlEnd), 1},
        {"a small u is a letter", chars("u"), Key::ch('u'), 1},
        {"Enter CR", chars("\r"), Key::ch(key::Enter), 1},
        {"Enter LF", chars("\n"), Key::ch(key::Enter), 1},
        {"Enter on the keypad", {library("KEY_ENTER")}, Key::ch(key::Enter), 1},
        {"Backspace BS", chars("\b"), Key::ch(key::Backspace), 1},
        {"Backspace DEL", chars("\x7f"), Key::ch(key::Backspace), 1},
        {"Backspace key code", {library("KEY_BACKSPACE")}, Key::ch(key::Backspace), 1},
        {"Ctrl-S is a control key", chars("\x13"), Key::ch(19), 1},
        {"Tab", chars("\t"), Key::ch(key::Tab), 1},
        {"Ctrl-A", chars("\x01"), Key::ch(1), 1},
        {"NUL is no key", chars(std::string_view("\0", 1)), std::nullopt, 1},
        {"e acute in code page 437", {TermCode::character(0xE9)}, Key::ch(130), 1},
        {"box line", {TermCode::character(0x2502)}, Key::ch(179), 1},
        {"less or equal", {TermCode::character(0x2264)}, Key::ch(243), 1},
        {"no code page 437 character", {TermCode::character(0x20AC)}, std::nullopt, 1},
        {"beyond Unicode", {TermCode::character(0x110000)}, std::nullopt, 1},
        {"a key code the table lacks", {TermCode::keyCode(0x7FFFFFFF)}, std::nullopt, 1},
        {"Esc alone", chars("\x1b"), esc, 1},
        {"Esc, then a letter at once", chars("\x1bx"), esc, 1},
        {"Esc, then Esc", chars("\x1b\x1b"), esc, 1},
        {"Esc, then a recognised key", {chars("\x1b")[0], taught("\x1b[A")}, esc, 1},
        {"unknown CSI sequence up to its final", chars("\x1b[99zq"), std::nullopt, 5},
        {"unknown SS3 sequence", chars("\x1bOPq"), std::nullopt, 3},
        {"final ^ and $", chars("\x1b[2^x"), std::nullopt, 4},
        {"final $", chars("\x1b[2$x"), std::nullopt, 4},
        {"introducer alone", chars("\x1b["), std::nullopt, 2},
        {"key code inside a sequence",
         {chars("\x1b")[0], chars("[")[0], library("KEY_UP"), chars("~")[0]},
         std::nullopt,
         4},
        {"a sequence without final ends at its longest", chars("\x1b[1111111111111111111111"),
         std::nullopt, kLongestKey},
        {"nothing read", {}, std::nullopt, 0},
    };
    const KeyCodeTable table = baseKeyCodes();
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedKey d = decodeKey(c.codes, table);
        EXPECT_EQ(describe(d.key), describe(c.key));
        // Checked even when there is no key, since a caller moves on by this count and a wrong one
        // would lose codes or read them twice.
        EXPECT_EQ(d.used, c.used);
    }
}

// What a key leaves is decoded as the keys that follow it, in their order.
TEST(KeyDecode, CodesArrivingTogetherGiveTheirKeysInOrder) {
    // The literal is split because a hex escape takes every hex digit after it: written together,
    // the a would become part of the escape.
    std::vector<TermCode> codes = chars(
        "\x1b"
        "a\x1b[15;2~\x1b");
    codes.push_back(taught("\x1b[6~"));
    codes.push_back(TermCode::character(0xE9));
    const KeyCodeTable table = baseKeyCodes();
    std::vector<std::string> keys;
    // A view into codes, so nothing may be added to the vector from here on.
    std::span<const TermCode> rest(codes);
    while (!rest.empty()) {
        DecodedKey d = decodeKey(rest, table);
        // Without progress the loop would never end; ASSERT leaves the test instead.
        ASSERT_GE(d.used, 1u);
        if (d.key) keys.push_back(describe(d.key));
        // Codes that gave no key are skipped too.
        rest = rest.subspan(d.used);
    }
    // Esc, then a; the 7 codes of Esc [15;2~ give nothing; the second Esc stands alone because a
    // key code follows it; then PgDn and e acute.
    EXPECT_EQ(keys, (std::vector<std::string>{"27 chr", "97 chr", "27 chr", "81 ext", "130 chr"}));
}

// Every key code in the table, and so every sequence taught, gives a key the editors know.
TEST(KeyDecode, EveryTaughtSequenceAndLibraryKeyIsAKeyOfTheEditors) {
    const KeyCodeTable table = baseKeyCodes();
    for (const auto& [code, k] : table)
        EXPECT_TRUE(isTerminalKey(k)) << code << " gives " << describe(k);
    // The loop above sees only entries that exist; going through decodeKey also catches a taught
    // code the table lacks.
    for (const TaughtSequence& t : taughtSequences()) {
        // Leaves out the leading Esc, which a terminal showing the trace could take as the start
        // of a command.
        SCOPED_TRACE(std::string(t.sequence + 1));
        DecodedKey d = decodeKey(std::vector<TermCode>{TermCode::keyCode(t.code)}, table);
        ASSERT_TRUE(d.key.has_value());
        // Holds for taught sequences only: library keys such as KEY_ENTER give plain characters.
        EXPECT_TRUE(d.key->extended);
    }
}

}  // namespace
}  // namespace oredit
