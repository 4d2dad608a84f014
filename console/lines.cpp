#include "console/lines.h"

#include <cerrno>
#include <fstream>

#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/text.h"

namespace oredit {

void setStyleColours(Session& s, Style style) {
    switch (style) {
        case Style::Normal:
            s.con.setColour(s.rec.normalColour, 0);
            break;
        case Style::Field:
            s.con.setColour(s.rec.fieldColour, 0);
            break;
        case Style::Title:
            s.con.setColour(s.rec.titleColour, 0);
            break;
        case Style::Message:
            s.con.setColour(8, 7);
            break;
        case Style::Alert:
            s.con.setColour(16, 7);
            break;
    }
}

void resetColours(Session& s) {
    s.con.setColour(7, 0);
}

void showAt(Session& s, std::string_view text, int row, int column) {
    s.con.locate(row, column);
    s.con.print(text);
}

void showStyled(Session& s, std::string_view text, int row, int column, Style style) {
    setStyleColours(s, style);
    showAt(s, text, row, column);
    resetColours(s);
}

void showCentred(Session& s, std::string_view text, int row, Style style) {
    if (text.size() > 78) text = text.substr(0, 78);
    int column = 40 - static_cast<int>(text.size()) / 2;
    showStyled(s, text, row, column, style);
}

void clearMessageLine(Session& s) {
    showStyled(s, std::string(78, ' '), 25, 1, Style::Normal);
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

Key keyAfterMessage(Session& s, std::string_view message) {
    s.con.showCursor(true);
    clearMessageLine(s);
    showCentred(s, message, 25, Style::Message);
    return s.con.readKey();
}

}  // namespace

int classifyKey(const Key& k) {
    for (const KeyClass& c : kKeyClasses)
        if (k.code == c.code && !(c.typedOnly && k.extended)) return c.classified;
    return k.code;  // every other key stands for itself
}

KeyAnswer oneKeyWait(Session& s, std::string_view message) {
    Key k = keyAfterMessage(s, message);
    return KeyAnswer{classifyKey(k), k.text()};
}

KeyAnswer oneKeyAnswer(Session& s, std::string_view message) {
    // Long enough for the Enter a person types after a letter; an answer typed alone waits
    // that long before the screen goes on. Keys that are no typed character (Enter, Esc,
    // the cursor keys) are not followed by an Enter and go on at once.
    constexpr int kEnterAfterAnswerMs = 500;
    Key k = keyAfterMessage(s, message);
    if (!k.extended && k.code > ' ' && k.code != 127) s.con.takeEnter(kEnterAfterAnswerMs);
    return KeyAnswer{classifyKey(k), k.text()};
}

std::string readAnswerLine(Session& s) {
    s.con.print("? ");
    return normaliseCommandText(s.con.readLine());
}

BoxPlace drawBox(Session& s, int h, int w) {
    int t = 12 - h / 2;
    int l = 40 - w / 2;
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

void drawSeparator(Session& s, int row, int leftColumn, int width) {
    std::string line(1, static_cast<char>(198));
    line += std::string(static_cast<std::size_t>(width), static_cast<char>(205));
    line += static_cast<char>(181);
    showStyled(s, line, row, leftColumn, Style::Field);
}

KeyAnswer waitWithContinueText(Session& s) {
    return oneKeyWait(s, s.rec.hostText(text::continueText));
}

bool requireModel(Session& s) {
    s.con.clear();
    if (s.rec.modelPresent != 0) return true;
    showCentred(s, s.rec.hostText(text::noModelText), 10, Style::Alert);
    waitWithContinueText(s);
    return false;
}

void openOutputChannel(Session& s) {
    s.outputChannel.close();
    if (s.outputDevice == "CON") {
        s.outputChannel.bindConsole(s.con);
        return;
    }
    if (s.outputDevice == "PRN") {
        s.outputChannel.bindStream(s.platform.openPrinter(), err::deviceFault);
        return;
    }
    if (s.outputDevice.empty())
        raiseError(err::badFileName, loc::outputFileName, "empty file name");
    s.outputChannel.bindFile(s.platform.resolveFileName(s.outputDevice));
}

std::string translateForPrint(std::string_view row) {
    std::string out(row);
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128) continue;
        switch (c) {
            case 242:
                ch = '>';
                break;
            case 243:
                ch = '<';
                break;
            case 193:
            case 194:
            case 196:
            case 202:
            case 203:
            case 205:
            case 207:
            case 208:
            case 209:
            case 210:
            case 215:
                ch = '-';
                break;
            case 197:
            case 206:
            case 216:
                ch = '+';
                break;
            default:
                if (c >= 179 && c <= 223) ch = '|';
        }
    }
    return out;
}

void copyScreenToPrinter(Session& s) {
    s.con.showCursor(false);
    auto printer = s.platform.openPrinter();
    bool translate = s.rec.printerIsPlainText();
    for (int r = 1; r <= 24; ++r) {
        std::string line = s.con.screen().rowText(r);
        if (translate) line = translateForPrint(line);
        *printer << line << "\r\n";
    }
    *printer << '\f' << "\r\n";
    if (!endPrintJob(*printer)) raiseError(err::deviceFault, loc::screenPrint, "printer failed");
    s.con.showCursor(true);
}

void copyScreenToOutput(Session& s) {
    for (int r = 1; r <= 24; ++r)
        s.outputChannel.writeLine(translateForPrint(s.con.screen().rowText(r)));
}

}  // namespace oredit
