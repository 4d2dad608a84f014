// The output menu: the model as coefficient pages (fixed form) or as a free-format
// listing, each to the screen, the printer or a text file.
#include "console/lines.h"
#include "console/menu.h"
#include "fixedform/pages.h"
#include "fixedform/screens.h"
#include "host/hosttexts.h"
#include "listing/listing.h"
#include "modelfile/prompts.h"
#include "modify/menus.h"

namespace oredit {

namespace {

bool boundsPagesFollow(const Session& s) {
    return s.rec.boundsFlag() == 1.0f ||
           (s.variant.modelKindTwoBoundsFollow && s.rec.isModelKind(ModelKind::IntegerLinear));
}

void outputFixedForm(Session& s) {
    if (s.outputTarget() == OutputTarget::FixedFile) {
        askOutputFileName(s);  // an empty name turns the target into the screen
        if (s.outputTarget() == OutputTarget::FixedFile) openOutputChannel(s);
    }
    CoefficientPages pages(s);
    pages.title = s.text(text::displayTitlePrefix) + s.rec.problemName;
    s.rec.editingState = EditingState::Output;
    pages.setup();
    pages.pageLoop();
    if (boundsPagesFollow(s)) runBoundsScreen(s);
    // The file stays open for a later close of all files; flushing makes it complete now
    // and reports a failed write while this output (and its error context) still runs.
    if (s.outputTarget() == OutputTarget::FixedFile) s.outputChannel.flush();
}

void outputFreeForm(Session& s) {
    switch (s.outputTarget()) {
        case OutputTarget::FreeScreen:
            s.outputDevice = "CON";
            break;
        case OutputTarget::FreePrinter:
            s.outputDevice = "PRN";
            break;
        case OutputTarget::FreeFile:
            askOutputFileName(s);
            break;
        default:
            break;
    }
    openOutputChannel(s);
    writeFreeFormatListing(s);
    s.closeAllFiles();
    waitWithContinueText(s);
}

}  // namespace

void runOutputMenu(Session& s) {
    s.errorContext = ErrorContext::OutputMenu;
    if (!requireModel(s)) return;
    const HostRecord& r = s.rec;
    const std::vector<std::string> header = {
        r.hostText(text::outputMenuTitlePrefix) + r.problemName,
        r.hostText(text::outputMenuLine2Text),
        r.hostText(text::outputMenuLine3Text),
        r.hostText(text::outputMenuChoiceText),
    };
    const std::string inFreeFormat = " in free format";
    const std::vector<std::string> items = {
        r.hostText(text::displayFixedItemText),
        r.hostText(text::printFixedItemText),
        r.hostText(text::saveFixedItemText),
        "Display" + inFreeFormat,
        "Print" + inFreeFormat,
        "Save" + inFreeFormat,
        r.hostText(text::returnItemText),
    };
    // The menu leaves its choice in the EntryMode field: the outputTarget from here on.
    runMenu(s, header, items);
    switch (s.outputTarget()) {
        case OutputTarget::FixedScreen:
        case OutputTarget::FixedPrinter:
        case OutputTarget::FixedFile:
            outputFixedForm(s);
            break;
        case OutputTarget::FreeScreen:
        case OutputTarget::FreePrinter:
        case OutputTarget::FreeFile:
            outputFreeForm(s);
            break;
        default:  // Leave, or Esc
            break;
    }
}

}  // namespace oredit
