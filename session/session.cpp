/*
 * Sets up the run over a host record, holds back actions that need a model, and binds the output
 * channel by the device name.
 */
#include "session/session.h"

#include "console/lines.h"
#include "host/errors.h"
#include "host/hosttexts.h"

namespace oredit {

Session::Session(HostRecord& record, Console& console, Platform& p)
    : Ui(console), rec(record), platform(p), variant(record.variant()) {}

bool requireModel(Session& s) {
    s.con.clear();
    if (s.rec.modelPresent != 0) return true;
    showCentred(s, s.text(text::noModelText), 10, Style::Alert);
    waitWithContinueText(s);
    return false;
}

void openOutputChannel(Session& s) {
    // Closed before each binding, so an earlier target is let go even when the new name then
    // raises an error.
    s.outputChannel.close();
    if (s.outputDevice == "CON") {
        s.outputChannel.bindConsole(s.con);
        return;
    }
    if (s.outputDevice == "PRN") {
        s.outputChannel.bindStream(s.platform.openPrinter(), err::deviceFault);
        return;
    }
    // Caught here so that an empty name never reaches resolveFileName.
    if (s.outputDevice.empty())
        raiseError(err::badFileName, loc::outputFileName, "empty file name");
    s.outputChannel.bindFile(s.platform.resolveFileName(s.outputDevice));
}

}  // namespace oredit
