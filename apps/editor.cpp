#include "apps/editor.h"

#include <new>

#include "apps/recovery.h"
#include "console/lines.h"
#include "fixedform/screens.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/modules.h"
#include "modelfile/screens.h"
#include "modify/menus.h"
#include "session/screenprint.h"

namespace oredit {

EditorActions standardActions() {
    EditorActions a;
    a.action(EntryMode::NewModel) = enterNewModel;
    a.action(EntryMode::NewModelAlt) = enterNewModel;
    a.action(EntryMode::ReadModel) = readModelFile;
    a.action(EntryMode::OutputMenu) = runOutputMenu;
    a.action(EntryMode::OutputMenuAlt) = runOutputMenu;
    a.action(EntryMode::SaveModel) = writeModelFile;
    a.action(EntryMode::ModifyMenu) = runModifyMenu;
    a.readScreen = readModelFile;
    return a;
}

namespace {

enum class Step { Dispatch, RestartRead, Recover, HandBack, Farewell };

struct PendingError {
    int code = 0;
    int location = 0;
};

void dispatch(Session& s, const EditorActions& actions, int code) {
    if (code < 0 || code > kMaxEntryModeCode)
        raiseError(err::invalidArgument, loc::entryModeOutOfRange, "EntryMode out of range");
    if (const std::optional<EntryMode> mode = entryModeOf(code))
        if (const EditorAction& act = actions.action(*mode)) act(s);
}

// Runs one piece of the editor and turns what escapes it into the next step. Only the
// editor's own requests and errors and the standard exceptions are its to recover from;
// anything else passes to whoever runs the editor.
template <typename F>
Step guarded(Session& s, PendingError& pending, F&& body) {
    try {
        return body();
    } catch (const HandBackRequest&) {
        return Step::HandBack;
    } catch (const FarewellRequest&) {
        return Step::Farewell;
    } catch (const EditorError& e) {
        pending = {e.code(), e.location()};
    } catch (const std::bad_alloc&) {
        pending = {err::outOfMemory, loc::unexpectedFailure};
    } catch (const std::exception&) {
        pending = {err::internalError, loc::unexpectedFailure};
    }
    return Step::Recover;
}

void showFarewell(Session& s) {
    resetColours(s);
    s.con.clear();
    showCentred(s, s.text(text::farewellText), 5, Style::Title);
    s.con.showCursor(false);
    s.con.present();
}

}  // namespace

EditorOutcome runEditor(Session& s, const EditorActions& actions) {
    resetColours(s);
    s.con.clear();
    s.errorContext = ErrorContext::Start;
    s.con.setScreenPrintHandler([&s] { copyScreenToPrinter(s); });

    PendingError pending;
    Step step = Step::Dispatch;
    const int mode = s.rec.EntryMode;
    bool filesClosed = false;
    while (true) {
        if (step == Step::HandBack && !filesClosed) {
            // Closing flushes output still buffered; a failure there (a full disk) is
            // reported like any other before the record goes back.
            filesClosed = true;
            step = guarded(s, pending, [&] {
                s.closeAllFiles();
                return Step::HandBack;
            });
            continue;
        }
        if (step == Step::HandBack) break;
        if (step == Step::Farewell) {
            // The program ends: what can still be written is, without a question.
            try {
                s.closeAllFiles();
            } catch (const EditorError&) {
            }
            break;
        }
        switch (step) {
            case Step::Dispatch:
                step = guarded(s, pending, [&] {
                    dispatch(s, actions, mode);
                    return Step::HandBack;
                });
                break;
            case Step::RestartRead:
                step = guarded(s, pending, [&] {
                    if (actions.readScreen) actions.readScreen(s);
                    return Step::HandBack;
                });
                break;
            case Step::Recover: {
                PendingError now = pending;
                // An error inside the recovery itself (F8 with the printer off) is
                // recovered from in its turn.
                step = guarded(s, pending, [&] {
                    return recoverFromError(s, now.code, now.location) ==
                                   RecoveryChoice::RestartRead
                               ? Step::RestartRead
                               : Step::HandBack;
                });
                break;
            }
            default:
                break;
        }
    }

    s.con.setScreenPrintHandler(nullptr);
    if (step == Step::Farewell) {
        showFarewell(s);
        return EditorOutcome{EditorEnd::Farewell, {}};
    }
    EditorOutcome out{EditorEnd::HandBack, handBackModuleFor(s.variant.kind, s.rec.modelKind).name};
    s.rec.setModelKind(ModelKind::HandedBack);
    return out;
}

}  // namespace oredit
