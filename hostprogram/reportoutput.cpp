// The solution report to the printer and to a text file, line for line as the screens and
// the batch run show it.
#include "console/lines.h"
#include "host/hosttexts.h"
#include "hostprogram/solution.h"
#include "modelfile/fileio.h"
#include "modelfile/prompts.h"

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
    oneKeyWait(s, "The solution has been printed." + s.text(text::continueText));
}

bool saveReport(Session& s, const std::vector<std::string>& lines) {
    // The prompt asks before an existing file is replaced and asks again when it is kept.
    askOutputFileName(s);
    const std::string name = s.outputDevice;
    s.outputDevice = "CON";
    if (name == "CON") return false;
    if (name == "PRN") {
        printReport(s, lines);
        return true;
    }
    const std::filesystem::path path = s.platform.resolveFileName(name);
    std::string data;
    for (const std::string& line : lines)
        data += line + "\r\n";
    replaceFile(path, data);
    oneKeyWait(s, "The solution has been saved in " + name + "." + s.text(text::continueText));
    return true;
}

}  // namespace oredit
