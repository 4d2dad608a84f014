// Screen lines and confirmations: styled and centred texts, the message line, the one-key
// wait with its key classes, one-line answers, the menu frame; and the small services the
// actions share (the press-a-key step, the model check, binding the output channel, the
// screen copies to the printer and the output channel).
#pragma once

#include <string>
#include <string_view>

#include "console/session.h"

namespace oredit {

enum class Style { Normal, Field, Title, Message, Alert };

// Sets the colours a style writes in.
void setStyleColours(Session& s, Style style);
// Colours left after any styled text: light grey on black.
void resetColours(Session& s);

void showAt(Session& s, std::string_view text, int row, int column);
void showStyled(Session& s, std::string_view text, int row, int column, Style style);
// Column 40 - length / 2. A text longer than 78 characters is cut to its first 78.
void showCentred(Session& s, std::string_view text, int row, Style style);
void clearMessageLine(Session& s);

struct KeyAnswer {
    int code = 0;      // the classified key code (key::PgDn next page, key::PgUp previous page)
    std::string text;  // the key text: one character, or NUL and the scan code
};
// The key classes of the one-key wait, for a key already read: key::PgDn for the keys of
// the next page, key::PgUp for those of the previous one, the key's own code for the rest.
int classifyKey(const Key& k);
KeyAnswer oneKeyWait(Session& s, std::string_view message);
// A question answered by one key: oneKeyWait, and an Enter typed right after a typed
// character (as the questions answered by a line want it) is taken with the answer rather
// than left to whatever reads next, here or in the program started next. Nothing else
// typed is taken.
KeyAnswer oneKeyAnswer(Session& s, std::string_view message);

// «? », one line with echo, returned in normal form.
std::string readAnswerLine(Session& s);

struct BoxPlace {
    int top = 0;
    int left = 0;
};
BoxPlace drawBox(Session& s, int height, int width);
void drawSeparator(Session& s, int row, int leftColumn, int width);

// The press-a-key step with continueText.
KeyAnswer waitWithContinueText(Session& s);
// The model check of the display, save and modify actions.
bool requireModel(Session& s);
// Binds the output channel to s.outputDevice ("CON", "PRN" or a file, created or emptied).
void openOutputChannel(Session& s);

// Screen prints: rows 1 to 24, translated for a plain-text printer (printerIsPlainText, to
// the printer) or always (to the output channel).
std::string translateForPrint(std::string_view row);
void copyScreenToPrinter(Session& s);
void copyScreenToOutput(Session& s);

}  // namespace oredit
