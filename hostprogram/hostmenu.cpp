#include "hostprogram/hostmenu.h"

#include <iterator>
#include <new>
#include <vector>

#include "console/lines.h"
#include "console/menu.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "platform/terminal.h"
#include "session/screenprint.h"

namespace oredit {

namespace {

const HostModule kHosts[] = {
    {"TORVA", "torva", EditorKind::Orvane, "orvane", ModelKind::Linear, "TORVA: Linear Programming",
     "Enter a new model"},
    {"MELKI", "melki", EditorKind::Orvane, "orvane", ModelKind::IntegerLinear,
     "MELKI: Integer Linear Programming", "Enter a new integer model"},
    {"DASSO", "dasso", EditorKind::Taberin, "taberin", ModelKind::Linear, "DASSO: Goal Programming",
     "Enter a new goal model"},
    {"PINTRA", "pintra", EditorKind::Muskal, "muskal", ModelKind::Linear,
     "PINTRA: Quadratic Programming", "Enter a new quadratic model"},
};

// The actions of the package and the EntryMode each starts the editor with; entry modes 1
// and 2 both enter a new model (the header form chooses free or fixed format), and 4 and 5
// both open the output menu, so each is offered once. EntryMode 0 quits; solving is the
// host's own action and starts no editor.
struct HostItem {
    const char* text;
    int entryMode;
};
constexpr int kSolveItem = -1;
const HostItem kItems[] = {
    {nullptr, 1},  // the module's own new-model item
    {"Read a model from a data file", 3},
    {"Display, print or save the model as text", 4},
    {"Save the model to a data file", 6},
    {"Modify the model", 7},
    {"Solve the model", kSolveItem},
    {"Quit", 0},
};

// Every item stands in its place whether a model is held or not, so each keeps its number.
std::vector<HostItem> offeredItems(const HostModule& host) {
    std::vector<HostItem> items;
    for (const auto& item : kItems)
        items.push_back({item.text != nullptr ? item.text : host.newModelItem, item.entryMode});
    return items;
}

std::vector<std::string> itemTexts(const std::vector<HostItem>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.emplace_back(item.text);
    return texts;
}

// "1 variable", "2 variables".
std::string counted(int n, const char* singular) {
    return std::to_string(n) + " " + singular + (n == 1 ? "" : "s");
}

constexpr const char* kNoModelLine = "No model is loaded";

std::string modelLine(const HostRecord& rec) {
    if (rec.modelPresent == 0) return kNoModelLine;
    std::string line = "Model " + rec.problemName + ": " + counted(rec.numVars, "variable") + "  " +
                       counted(rec.numCons, "constraint");
    if (rec.variant().hasGoals()) line += "  " + counted(rec.numGoals, "goal");
    return line.size() > 68 ? line.substr(0, 68) : line;
}

constexpr int kNewModelEntry = 1;

// A new model takes the place of the one held: only when the user agrees.
bool newModelAgreed(Session& s) {
    if (s.rec.modelPresent == 0) return true;
    showCentred(s, "Replace the model " + s.rec.problemName + " by a new one (Y/N) ", 23,
                Style::Field);
    return readAnswerLine(s) == "Y";
}

}  // namespace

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

int runHostMenu(Session& s, const HostModule& host, const SolveAction& solve) {
    s.con.setScreenPrintHandler([&s] { copyScreenToPrinter(s); });
    while (true) {
        std::string message;
        try {
            const std::vector<HostItem> items = offeredItems(host);
            int choice =
                runMenu(s, {host.title, modelLine(s.rec), "Choose an action:"}, itemTexts(items));
            if (choice < 1 || choice > static_cast<int>(items.size())) return 0;
            const int entry = items[static_cast<std::size_t>(choice - 1)].entryMode;
            if (entry == kSolveItem) {
                if (s.rec.modelPresent == 0)
                    oneKeyWait(s, std::string(kNoModelLine) + "." + s.text(text::continueText));
                else if (solve)
                    solve(s);
                continue;
            }
            if (entry == kNewModelEntry && !newModelAgreed(s)) continue;
            return entry;
        } catch (const FarewellRequest&) {
            return 0;
        } catch (const HandBackRequest&) {
            // Already the host: show the menu again, unless the program is asked to end.
            if (endSignal() != 0) return 0;
            continue;
        } catch (const EditorError& e) {
            message = errorMessage(e.code(), e.location());
        } catch (const std::bad_alloc&) {
            message = errorMessage(err::outOfMemory, loc::hostMenu);
        }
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
