/*
 * Shows the host's menu and turns the chosen item into the EntryMode for the editor, with 0 for
 * quitting. runHostMenu builds its lines from the kHosts entry, kItems and the record, and loops
 * until a choice or a request to end. Errors raised in the menu are shown for one key press, and
 * then the menu returns.
 */
#include "apps/hostmenu.h"

#include <iterator>
#include <new>
#include <vector>

#include "apps/recovery.h"
#include "console/lines.h"
#include "console/menu.h"
#include "host/errors.h"
#include "platform/terminal.h"

namespace oredit {

namespace {

// Shown as the location when memory runs out, since bad_alloc carries none of its own.
constexpr int kHostMenuLocation = 20;

// torva and melki share the editor orvane and differ in the model kind they start it with, 1 or 2.
const HostModule kHosts[] = {
    {"TORVA", "torva", EditorKind::Orvane, "orvane", 1, "TORVA: Linear Programming",
     "Enter a new model"},
    {"MELKI", "melki", EditorKind::Orvane, "orvane", 2, "MELKI: Integer Linear Programming",
     "Enter a new integer model"},
    {"DASSO", "dasso", EditorKind::Taberin, "taberin", 1, "DASSO: Goal Programming",
     "Enter a new goal model"},
    {"PINTRA", "pintra", EditorKind::Muskal, "muskal", 1, "PINTRA: Quadratic Programming",
     "Enter a new quadratic model"},
};

// The actions of the package and the EntryMode each starts the editor with; entry modes 1
// and 2 both enter a new model (the header form chooses free or fixed format), and 4 and 5
// both open the output menu, so each is offered once. EntryMode 0 quits.
struct HostItem {
    const char* text;
    int entryMode;
};
// The order here is the order on the menu, and the position leads back to the code: choice 3 is
// kItems[2], which gives EntryMode 4.
const HostItem kItems[] = {
    {nullptr, 1},  // the module's own new-model item
    {"Read a model from a data file", 3},
    {"Display, print or save the model as text", 4},
    {"Save the model to a data file", 6},
    {"Modify the model", 7},
    {"Quit", 0},
};

// Must give one text per item, in the same order, or a choice would start the wrong action.
std::vector<std::string> itemTexts(const HostModule& host) {
    std::vector<std::string> texts;
    for (const auto& item : kItems)
        texts.push_back(item.text != nullptr ? item.text : host.newModelItem);
    return texts;
}

std::string modelLine(const HostRecord& rec) {
    if (rec.modelPresent == 0) return "No model is loaded";
    std::string line = "Model " + rec.problemName + ": " + std::to_string(rec.numVars) +
                       " variables  " + std::to_string(rec.numCons) + " constraints";
    if (rec.variant().hasGoals) line += "  " + std::to_string(rec.numGoals) + " goals";
    // Cut to 68 characters from the right, so a long problem name costs the counts at the end.
    return line.size() > 68 ? line.substr(0, 68) : line;
}

}  // namespace

// The match is exact, so callers pass the name in lower case. The result points into the static
// table.
const HostModule* hostModuleByProgram(const std::string& program) {
    for (const auto& h : kHosts)
        if (program == h.program) return &h;
    return nullptr;
}

void applyDisplayConvention(HostRecord& rec, bool monochrome) {
    rec.monoDisplay = monochrome ? 1 : 0;
    rec.normalColour = monochrome ? 7 : 2;
    rec.fieldColour = monochrome ? 7 : 3;
    rec.titleColour = monochrome ? 15 : 14;
}

int runHostMenu(Session& s, const HostModule& host) {
    s.con.setScreenPrintHandler([&s] { copyScreenToPrinter(s); });
    while (true) {
        std::string message;
        try {
            int choice =
                runMenu(s, {host.title, modelLine(s.rec), "Choose an action:"}, itemTexts(host));
            // A result outside 1 to 6 is treated as Quit, which also keeps the index within the
            // table.
            return choice >= 1 && choice <= static_cast<int>(std::size(kItems))
                       ? kItems[choice - 1].entryMode
                       : 0;
        } catch (const FarewellRequest&) {
            return 0;
        } catch (const HandBackRequest&) {
            // Already the host: show the menu again, unless the program is asked to end.
            if (endSignal() != 0) return 0;
            continue;
        } catch (const EditorError& e) {
            message = errorMessage(e.code(), e.location());
        } catch (const std::bad_alloc&) {
            message = errorMessage(err::outOfMemory, kHostMenuLocation);
        }
        // Waiting for the key can raise the same requests and errors. An error here is dropped and
        // the menu comes back.
        try {
            oneKeyWait(s, message + "! Press a key");
        } catch (const EditorError&) {
        } catch (const HandBackRequest&) {
            if (endSignal() != 0) return 0;
        } catch (const FarewellRequest&) {
            return 0;
        }
    }
}

}  // namespace oredit
