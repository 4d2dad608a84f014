// One run of an editor: the record it works on, the console, the platform services, and
// the small run state the subsystems share (errorContext, the output channel).
#pragma once

#include <string>

#include "console/ui.h"
#include "files/platform.h"
#include "host/record.h"
#include "session/outputchannel.h"

namespace oredit {

// What the editor is doing, for the error recovery: an error while a model file is read
// starts the read screen again (unless Esc is pressed); in every other context it hands back.
enum class ErrorContext : int { Start = 0, ReadScreen = 1, SaveScreen = 2, OutputMenu = 5 };

// Where the output menu sends the model: its item numbers, which the menu leaves in the
// EntryMode field; Leave is its last item, which outputs nothing.
enum class OutputTarget : int {
    FixedScreen = 1,
    FixedPrinter = 2,
    FixedFile = 3,
    FreeScreen = 4,
    FreePrinter = 5,
    FreeFile = 6,
    Leave = 7,
};

// The toolkit's Ui over the record: its colours, its host texts, its editing state, and the
// EntryMode field that keeps every menu's choice.
struct Session final : Ui {
    Session(HostRecord& record, Console& console, Platform& platform);

    HostRecord& rec;
    Platform& platform;
    const Variant& variant;

    ErrorContext errorContext = ErrorContext::Start;
    // The device name the output channel is bound to: "CON", "PRN" or a file name.
    std::string outputDevice = "CON";
    OutputChannel outputChannel;

    // The output menu keeps its choice in the EntryMode field.
    OutputTarget outputTarget() const { return static_cast<OutputTarget>(rec.EntryMode); }
    void setOutputTarget(OutputTarget t) { rec.EntryMode = static_cast<int>(t); }

    // Closes every file the editor has open (the output channel among them).
    void closeAllFiles() { outputChannel.close(); }

    Palette palette() const override {
        return {rec.normalColour, rec.fieldColour, rec.titleColour};
    }
    const std::string& text(int entry) const override { return rec.hostText(entry); }
    bool fieldsKeepBlanks() const override { return rec.editingState == EditingState::KeepBlanks; }
    void keepMenuChoice(int item) override { rec.EntryMode = item; }
};

// The model check of the display, save and modify actions.
bool requireModel(Session& s);
// Binds the output channel to s.outputDevice ("CON", "PRN" or a file, created or emptied).
void openOutputChannel(Session& s);

}  // namespace oredit
