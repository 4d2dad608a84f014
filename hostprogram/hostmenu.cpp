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

// The actions of the package: each item starts the editor with its EntryMode, solves the
// model (the host's own action, which starts no editor) or quits. Both codes of a new model
// and of the output menu do the same, so each action is offered once.
struct HostItem {
    enum class Does { StartEditor, Solve, Quit };
    const char* text;
    Does does;
    EntryMode entry = EntryMode::NewModel;  // the editor's action, for StartEditor
};
using Does = HostItem::Does;
const HostItem kItems[] = {
    {nullptr, Does::StartEditor, EntryMode::NewModel},  // the module's own item
    {"Read a model from a data file", Does::StartEditor, EntryMode::ReadModel},
    {"Display, print or save the model as text", Does::StartEditor, EntryMode::OutputMenu},
    {"Save the model to a data file", Does::StartEditor, EntryMode::SaveModel},
    {"Modify the model", Does::StartEditor, EntryMode::ModifyMenu},
    {"Solve the model", Does::Solve},
    {"Quit", Does::Quit},
};

// Every item stands in its place whether a model is held or not, so each keeps its number;
// the first is the host's own text for a new model.
std::vector<std::string> itemTexts(const HostModule& host) {
    std::vector<std::string> texts;
    for (const auto& item : kItems)
        texts.emplace_back(item.text != nullptr ? item.text : host.newModelItem);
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

// A new model takes the place of the one held: only when the user agrees.
bool newModelAgreed(Session& s) {
    if (s.rec.modelPresent == 0) return true;
    showCentred(s, "Replace the model " + s.rec.problemName + " by a new one (Y/N) ", 23,
                Style::Field);
    return readAnswerLine(s) == "Y";
}

}  // namespace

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
            int choice =
                runMenu(s, {host.title, modelLine(s.rec), "Choose an action:"}, itemTexts(host));
            if (choice < 1 || choice > static_cast<int>(std::size(kItems))) return kHostMenuQuit;
            const HostItem& item = kItems[choice - 1];
            if (item.does == Does::Quit) return kHostMenuQuit;
            if (item.does == Does::Solve) {
                if (s.rec.modelPresent == 0)
                    oneKeyWait(s, std::string(kNoModelLine) + "." + s.text(text::continueText));
                else if (solve)
                    solve(s);
                continue;
            }
            if (item.entry == EntryMode::NewModel && !newModelAgreed(s)) continue;
            return codeOf(item.entry);
        } catch (const FarewellRequest&) {
            return kHostMenuQuit;
        } catch (const HandBackRequest&) {
            // Already the host: show the menu again, unless the program is asked to end.
            if (endSignal() != 0) return kHostMenuQuit;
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
            if (endSignal() != 0) return kHostMenuQuit;
        } catch (const FarewellRequest&) {
            return kHostMenuQuit;
        }
    }
}

}  // namespace oredit
