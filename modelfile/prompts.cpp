/*
 * Asks on the console for the file names used when models are read, saved or listed. A model name
 * is asked for in a loop: a bare drive name lists that drive and asks again, and other text, even
 * empty, goes back to the caller. An output name is left in s.outputDevice, so callers look at the
 * session and not at a return value. An existing file is accepted there only once confirmReplace
 * has had a Y.
 */
#include "modelfile/prompts.h"

#include <filesystem>

#include "console/lines.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/text.h"

namespace oredit {

namespace {

constexpr int kListZone = 16;  // the drive listing puts names in 16-column zones

// Matches the bare two characters only, so C:MODEL is returned as a file name and lists nothing.
bool isListedDrive(const std::string& name) {
    return name == "A:" || name == "B:" || name == "C:";
}

void listDrive(Session& s, char drive) {
    auto dir = s.platform.driveDirectory(drive);
    if (!dir)
        raiseError(err::diskNotReady, loc::driveWithoutFolder,
                   std::string("drive ") + drive + ": has no folder");
    std::vector<std::string> names;
    try {
        names = s.platform.listFiles(*dir);
    } catch (const std::filesystem::filesystem_error&) {
        raiseError(err::diskNotReady, loc::driveListing, "cannot list " + dir->string());
    }
    for (const std::string& name : names) {
        // The name's length is rounded up to the next whole zone, with at least one blank after
        // it: 12 characters take 16 columns, 16 take 32.
        int width = (static_cast<int>(name.size()) / kListZone + 1) * kListZone;
        if (s.con.cursorCol() > 1 && s.con.cursorCol() - 1 + width > kCols) s.con.newLine();
        std::string cell = name;
        cell.resize(static_cast<std::size_t>(width > kCols ? kCols : width), ' ');
        s.con.print(cell);
        if (s.con.cursorCol() - 1 + kListZone > kCols) s.con.newLine();
    }
    if (s.con.cursorCol() > 1) s.con.newLine();
}

}  // namespace

std::string askModelFileName(Session& s) {
    for (;;) {
        s.con.setForeground(s.palette().field);
        s.con.newLine();
        s.con.print(s.text(text::fileNamePromptText));
        s.con.print("? ");
        std::string name = normaliseCommandText(s.con.readLine());
        if (name.empty() || !isListedDrive(name)) return name;
        listDrive(s, name[0]);
        waitWithContinueText(s);
        s.con.clear();
    }
}

void askOutputFileName(Session& s) {
    for (;;) {
        s.con.locate(22, 15);
        s.con.print("What is the file name ");
        s.con.print("? ");
        std::string answer = s.con.readLine();
        if (answer.empty() || answer == " ") {
            s.setOutputTarget(OutputTarget::FixedScreen);
            s.outputDevice = "CON";
            return;
        }
        // A name of an existing file (matched without regard to case) is taken only when the
        // user agrees to replace it, asked on the row below the prompt; otherwise another name.
        s.con.locate(22, 15);
        // The two device names are tested first, so for them neither the path lookup nor the
        // overwrite question runs.
        if (answer == "CON" || answer == "PRN" ||
            confirmReplace(s, s.platform.resolveFileName(answer))) {
            s.outputDevice = answer;
            return;
        }
        // Another name: the prompt again on its own rows.
        for (int r = 22; r <= 24; ++r)
            s.con.screen().clearRow(r, s.con.attr());
    }
}

bool confirmReplace(Session& s, const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    s.con.newLine();
    s.con.print(s.text(text::overwriteQuestionText));
    return readAnswerLine(s) == "Y";
}

}  // namespace oredit
