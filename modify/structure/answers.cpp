/*
 * Prompts go out on the session's console and the typed line comes back as text, a number or a
 * yes/no. Numeric questions build on askText, which adds "? " to the prompt; askYesNo prints its
 * prompt as given and takes only "Y" as yes.
 */
#include "modify/structure/answers.h"

#include "console/lines.h"
#include "host/text.h"

namespace oredit {

double askNumber(Session& s, const std::string& prompt, bool* empty) {
    std::string line = normalizeCommandText(askText(s, prompt));
    if (empty) *empty = line.empty();
    return readLeadingNumber(line);
}

int askWholeNumber(Session& s, const std::string& prompt) {
    return roundToInteger(askNumber(s, prompt));
}

std::string askText(Session& s, const std::string& prompt) {
    s.con.print(prompt);
    s.con.print("? ");
    return s.con.readLine();
}

bool askYesNo(Session& s, const std::string& prompt) {
    s.con.print(prompt);
    return readAnswerLine(s) == "Y";
}

void showDialogueTitle(Session& s, const std::string& title) {
    showCentred(s, title, 1, Style::Title);
    s.con.locate(3, 1);
    s.con.setForeground(s.rec.fieldColour);
}

}  // namespace oredit
