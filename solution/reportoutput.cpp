// The solution report to the printer and to a text file, line for line as the screens and
// the batch run show it.
#include "console/lines.h"
#include "host/hosttexts.h"
#include "modelfile/fileio.h"
#include "modelfile/prompts.h"
#include "solution/solution.h"

namespace oredit {

void printReport(Session& s, const std::vector<std::string>& lines) {
    s.outputDevice = "PRN";
    openOutputChannel(s);
    for (const std::string& line : lines)
        s.outputChannel.writeLine(line);
    // The next printout starts on a page of its own, as after a screen print.
    s.outputChannel.writeLine("\f");
    s.outputDevice = "CON";
    s.closeAllFiles();
    oneKeyWait(s, "The solution has been printed." + s.rec.hostText(text::continueText));
}

bool saveReport(Session& s, const std::vector<std::string>& lines) {
    std::string name;
    std::filesystem::path path;
    for (;;) {
        askOutputFileName(s);
        if (s.outputDevice == "CON") return false;
        name = s.outputDevice;
        s.outputDevice = "CON";
        path = s.platform.resolveFileName(name);
        if (confirmReplace(s, path)) break;
        // A file kept: the prompt again, on its own rows, for another name.
        for (int r = 22; r <= 24; ++r)
            s.con.screen().clearRow(r, s.con.attr());
    }
    std::string data;
    for (const std::string& line : lines)
        data += line + "\r\n";
    replaceFile(path, data);
    oneKeyWait(s,
               "The solution has been saved in " + name + "." + s.rec.hostText(text::continueText));
    return true;
}

}  // namespace oredit
