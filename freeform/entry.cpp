/*
 * Runs the command loop of free-format entry. Each pass clears the screen and then either shows
 * the help or prompts for one line, which recognizeCommand turns into a command. Quit, Help and
 * Error are settled in the loop itself; the rest go through dispatch to a handler, whose outcome
 * reportOutcome shows before the next pass clears the screen. The output channel is opened before
 * the loop because the show commands write to it.
 */
#include "freeform/entry.h"

#include <string>
#include <vector>

#include "console/lines.h"
#include "files/helpfile.h"
#include "freeform/commands.h"
#include "freeform/handlers.h"
#include "host/modelcodes.h"
#include "host/text.h"
#include "listing/listing.h"
#include "structure/structure.h"

namespace oredit {

namespace {

constexpr int kHelpLineCount = 23;

void showHelpScreen(Session& s, const std::vector<std::string>& helpLines) {
    int firstGroup = s.variant.helpFirstGroup;
    // Line k goes on row k + 1, so 23 lines fill rows 2 to 24 and leave row 1 to the title and row
    // 25 to the continue text.
    for (int k = 1; k <= static_cast<int>(helpLines.size()) && k <= kHelpLineCount; ++k)
        showStyled(s, helpLines[static_cast<std::size_t>(k - 1)], k + 1, 1,
                   k <= firstGroup ? Style::Normal : Style::Field);
    waitWithContinueText(s);
}

CommandOutcome dispatch(Session& s, const RecognisedCommand& c, const std::string& line) {
    switch (c.command) {
        case Command::Integer:
        case Command::Binary:
        case Command::Continuous:
            // The argument is the code that recognizeCommand took from the kind, turned back here,
            // so one call serves three commands.
            return enterVariableKinds(s, static_cast<VarKind>(c.argument));
        case Command::DeleteGoal:
            deleteGoal(s, DialogueEntry::FromFreeFormat);
            return CommandOutcome::Done;
        case Command::AddGoal:
            return addGoalCommand(s);
        case Command::DeleteConstraint:
            deleteConstraint(s, DialogueEntry::FromFreeFormat);
            return CommandOutcome::Done;
        case Command::DeleteVariable:
            deleteVariable(s, DialogueEntry::FromFreeFormat);
            return CommandOutcome::Done;
        case Command::AddConstraint:
            return addConstraintCommand(s);
        case Command::AddVariable:
            addVariable(s, DialogueEntry::FromFreeFormat);
            return CommandOutcome::Done;
        case Command::Maximise:
        case Command::Minimise:
            // The label is what was typed, cut to three characters: "MAXIMIZE" prompts with "MAX",
            // and "OBJ" stays "OBJ".
            return enterObjective(s, c.command == Command::Maximise, line.substr(0, 3));
        case Command::Goals:
            return enterGoals(s, c.argument);
        case Command::ShowObjective:
            showObjective(s);
            return CommandOutcome::Done;
        case Command::Bounds:
            return enterBounds(s);
        case Command::ShowBounds:
            showBounds(s, c.argument);
            return CommandOutcome::Done;
        case Command::ShowModel:
            writeFreeFormatListing(s);
            return CommandOutcome::Done;
        case Command::ShowConstraint:
            showConstraint(s, c.argument);
            return CommandOutcome::Done;
        case Command::Constraints:
            return enterConstraints(s, c.argument);
        // The loop handles these before it calls dispatch; they are listed so that the switch
        // names every command.
        case Command::Error:
        case Command::Quit:
        case Command::Help:
            break;
    }
    return CommandOutcome::Finished;
}

}  // namespace

void runFreeFormatEntry(Session& s) {
    const std::string title = s.variant.freeFormatTitlePrefix() + s.rec.problemName;
    const std::vector<std::string> helpLines = readHelpItems(
        s.platform.findHelpFile(s.variant.helpFile), s.variant.freeHelpSkip, kHelpLineCount);
    s.outputDevice = "CON";
    openOutputChannel(s);
    // Set at the start, so the first pass shows the help; the continue after it clears the screen
    // and brings up the prompt.
    bool helpPending = true;

    for (;;) {
        s.con.clear();
        showCentred(s, title, 1, Style::Title);
        if (helpPending) {
            helpPending = false;
            showHelpScreen(s, helpLines);
            continue;
        }
        showCentred(s, "Enter 'H' to see all commands, 'Q' to quit.", kMessageRow, Style::Message);
        s.con.locate(3, 1);
        s.con.print("?= ");
        std::string line = normaliseCommandText(s.con.readLine());
        RecognisedCommand c = recognizeCommand(s.rec, line);
        if (c.command == Command::Quit) {
            KeyAnswer a = oneKeyAnswer(s, " Are you sure to quit free format data entry (Y/N)?");
            // Any answer but y or Y goes back to the prompt with the model as it stands.
            if (a.text == "y" || a.text == "Y") {
                s.closeAllFiles();
                return;
            }
            continue;
        }
        if (c.command == Command::Help) {
            helpPending = true;
            continue;
        }
        if (c.command == Command::Error) {
            reportOutcome(s, CommandOutcome::Rejected, "Command error, ");
            continue;
        }
        // Expression entries collect their terms in this row, and one that is given up leaves its
        // terms behind. Without the zeroing they would be stored with the next expression.
        zeroWorkRow(s);
        reportOutcome(s, dispatch(s, c, line));
    }
}

}  // namespace oredit
