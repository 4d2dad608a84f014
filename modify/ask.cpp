#include "console/lines.h"
#include "host/text.h"
#include "modify/handlers.h"

namespace oredit {

std::string askLine(Session& s, const std::string& prompt) {
    s.con.print(prompt);
    s.con.print("? ");
    return s.con.readLine();
}

int askWholeNumber(Session& s, const std::string& prompt) {
    // A text that is not a number reads as 0, which every caller takes as "leave".
    return roundToInteger(readLeadingNumber(normalizeCommandText(askLine(s, prompt))));
}

bool askYesNo(Session& s, const std::string& prompt) {
    s.con.print(prompt);
    return readAnswerLine(s) == "Y";
}

}  // namespace oredit
