// Screen lines and confirmations: styled and centred texts, the message line, the one-key
// wait with its key classes, one-line answers, the menu frame, the press-a-key step.
#pragma once

#include <string>
#include <string_view>

#include "console/ui.h"

namespace oredit {

enum class Style { Normal, Field, Title, Message, Alert };

// Sets the colours a style writes in.
void setStyleColours(Ui& s, Style style);
// Colours left after any styled text: light grey on black.
void resetColours(Ui& s);

void showAt(Ui& s, std::string_view text, int row, int column);
void showStyled(Ui& s, std::string_view text, int row, int column, Style style);
// Column 40 - length / 2. A text longer than 78 characters is cut to its first 78.
void showCentred(Ui& s, std::string_view text, int row, Style style);
void clearMessageLine(Ui& s);

struct KeyAnswer {
    int code = 0;      // the classified key code (key::PgDn next page, key::PgUp previous page)
    std::string text;  // the key text: one character, or NUL and the scan code
};
// The key classes of the one-key wait, for a key already read: key::PgDn for the keys of
// the next page, key::PgUp for those of the previous one, the key's own code for the rest.
int classifyKey(const Key& k);
KeyAnswer oneKeyWait(Ui& s, std::string_view message);
// A question answered by one key: oneKeyWait, and an Enter typed right after a typed
// character (as the questions answered by a line want it) is taken with the answer rather
// than left to whatever reads next, here or in the program started next. Nothing else
// typed is taken.
KeyAnswer oneKeyAnswer(Ui& s, std::string_view message);

// «? », one line with echo, returned in normal form.
std::string readAnswerLine(Ui& s);

struct BoxPlace {
    int top = 0;
    int left = 0;
};
BoxPlace drawBox(Ui& s, int height, int width);
void drawSeparator(Ui& s, int row, int leftColumn, int width);

// The press-a-key step with continueText.
KeyAnswer waitWithContinueText(Ui& s);

}  // namespace oredit
