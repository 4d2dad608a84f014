#include "console/lines.h"

#include "host/hosttexts.h"
#include "host/text.h"

namespace oredit {

void setStyleColours(Ui& s, Style style) {
    switch (style) {
        case Style::Normal:
            s.con.setColour(s.palette().normal, 0);
            break;
        case Style::Field:
            s.con.setColour(s.palette().field, 0);
            break;
        case Style::Title:
            s.con.setColour(s.palette().title, 0);
            break;
        case Style::Message:
            s.con.setColour(8, 7);
            break;
        case Style::Alert:
            s.con.setColour(16, 7);
            break;
    }
}

void resetColours(Ui& s) {
    s.con.setColour(7, 0);
}

void showAt(Ui& s, std::string_view text, int row, int column) {
    s.con.locate(row, column);
    s.con.print(text);
}

void showStyled(Ui& s, std::string_view text, int row, int column, Style style) {
    setStyleColours(s, style);
    showAt(s, text, row, column);
    resetColours(s);
}

void showCentred(Ui& s, std::string_view text, int row, Style style) {
    if (text.size() > kLineWidth) text = text.substr(0, kLineWidth);
    int column = kCols / 2 - static_cast<int>(text.size()) / 2;
    showStyled(s, text, row, column, style);
}

void clearMessageLine(Ui& s) {
    showStyled(s, std::string(kLineWidth, ' '), kMessageRow, 1, Style::Normal);
}

namespace {

// The key classes of the one-key wait. A key counts by its code alone, typed or extended,
// so a character and the scan code of the same number fall together on purpose: "O" (79)
// is End and "P" (80) is Down, both next page; "Q" (81) and "I" (73) are PgDn and PgUp as
// they stand. The one exception is a typed "u" (117), which must not be taken for
// Ctrl-End: it reads as "t".
struct KeyClass {
    int code;        // the key's code
    bool typedOnly;  // only an ordinary key of that code, not the extended one
    int classified;  // what the wait returns for it
};
constexpr KeyClass kKeyClasses[] = {
    {'u', true, 't'},
    {key::Enter, false, key::PgDn},
    {' ', false, key::PgDn},
    {'/', false, key::PgDn},
    {key::End, false, key::PgDn},   // and "O"
    {key::Down, false, key::PgDn},  // and "P"
    {key::Esc, false, key::PgUp},
};

Key keyAfterMessage(Ui& s, std::string_view message) {
    s.con.showCursor(true);
    clearMessageLine(s);
    showCentred(s, message, kMessageRow, Style::Message);
    return s.con.readKey();
}

}  // namespace

int classifyKey(const Key& k) {
    for (const KeyClass& c : kKeyClasses)
        if (k.code == c.code && !(c.typedOnly && k.extended)) return c.classified;
    return k.code;  // every other key stands for itself
}

KeyAnswer oneKeyWait(Ui& s, std::string_view message) {
    Key k = keyAfterMessage(s, message);
    return KeyAnswer{classifyKey(k), k.text()};
}

KeyAnswer oneKeyAnswer(Ui& s, std::string_view message) {
    // Long enough for the Enter a person types after a letter; an answer typed alone waits
    // that long before the screen goes on. Keys that are no typed character (Enter, Esc,
    // the cursor keys) are not followed by an Enter and go on at once.
    constexpr int kEnterAfterAnswerMs = 500;
    Key k = keyAfterMessage(s, message);
    if (!k.extended && k.code > ' ' && k.code != 127) s.con.takeEnter(kEnterAfterAnswerMs);
    return KeyAnswer{classifyKey(k), k.text()};
}

std::string readAnswerLine(Ui& s) {
    s.con.print("? ");
    return normaliseCommandText(s.con.readLine());
}

BoxPlace drawBox(Ui& s, int h, int w) {
    int t = kRows / 2 - h / 2;
    int l = kCols / 2 - w / 2;
    setStyleColours(s, Style::Field);
    std::string top(1, static_cast<char>(218));
    top += std::string(static_cast<std::size_t>(w), static_cast<char>(196));
    top += static_cast<char>(191);
    showAt(s, top, t, l);
    for (int r = t + 1; r <= t + h; ++r) {
        showAt(s, std::string(1, static_cast<char>(179)), r, l);
        showAt(s, std::string(1, static_cast<char>(179)), r, l + w + 1);
    }
    std::string bottom(1, static_cast<char>(192));
    bottom += std::string(static_cast<std::size_t>(w), static_cast<char>(196));
    bottom += static_cast<char>(217);
    showAt(s, bottom, t + h, l);
    resetColours(s);
    return BoxPlace{t, l};
}

void drawSeparator(Ui& s, int row, int leftColumn, int width) {
    std::string line(1, static_cast<char>(198));
    line += std::string(static_cast<std::size_t>(width), static_cast<char>(205));
    line += static_cast<char>(181);
    showStyled(s, line, row, leftColumn, Style::Field);
}

KeyAnswer waitWithContinueText(Ui& s) {
    return oneKeyWait(s, s.text(text::continueText));
}

}  // namespace oredit
