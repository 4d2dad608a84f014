/*
 * Asks one question, reads one line, and hands it back as text, a number or a yes/no. The numeric
 * readers build on askText, and askWholeNumber only rounds what askNumber has already accepted. A
 * refused number keeps the loop going.
 */
#include "structure/answers.h"

#include "console/lines.h"
#include "host/text.h"

namespace oredit {

namespace {
constexpr const char* kNotNumberMessage = "Not a number, ";
}

double askNumber(Session& s, const std::string& prompt) {
    for (;;) {
        std::string line = normaliseCommandText(askText(s, prompt));
        // Plain Enter is settled here, before the number check could refuse it. The 0 it yields is
        // also what ends the numbered delete dialogues.
        if (line.empty()) return 0.0;
        double value = 0;
        NumberText read = readWholeNumber(line, value);
        if (read == NumberText::Number) return value;
        // Refused on the line below the answer, as an undefined name is in the delete
        // dialogue; then the same question again.
        s.con.printLine(
            std::string(read == NumberText::OutOfRange ? kOutOfRangeMessage : kNotNumberMessage) +
            "try again.");
        s.con.beep();
    }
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
    s.con.setForeground(s.palette().field);
}

}  // namespace oredit
