/*
 * Copies the screen rows above the message row, either to a printer opened for this one job or to
 * the session's output channel. The printer gets plain characters only when the record asks for
 * them; the channel always does.
 */
#include "session/screenprint.h"

#include "console/screen.h"
#include "files/platform.h"
#include "host/errors.h"

namespace oredit {

std::string translateForPrint(std::string_view row) {
    std::string out(row);
    // One byte replaces one byte, so the row keeps its length and its columns stay aligned.
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128) continue;
        switch (c) {
            case 242:
                ch = '>';
                break;
            case 243:
                ch = '<';
                break;
            case 193:
            case 194:
            case 196:
            case 202:
            case 203:
            case 205:
            case 207:
            case 208:
            case 209:
            case 210:
            case 215:
                ch = '-';
                break;
            case 197:
            case 206:
            case 216:
                ch = '+';
                break;
            default:
                // Takes what the cases above leave of 179 to 223: 186 and 219 become '|', while
                // 176 and 225 stay as they are.
                if (c >= 179 && c <= 223) ch = '|';
        }
    }
    return out;
}

void copyScreenToPrinter(Session& s) {
    s.con.showCursor(false);
    auto printer = s.platform.openPrinter();
    bool translate = s.rec.printerIsPlainText();
    for (int r = 1; r < kMessageRow; ++r) {
        std::string line = s.con.screen().rowText(r);
        if (translate) line = translateForPrint(line);
        *printer << line << "\r\n";
    }
    *printer << '\f' << "\r\n";
    // The rows are written unchecked, so a printer failure is raised only here, once the job is
    // ended.
    if (!endPrintJob(*printer)) raiseError(err::deviceFault, loc::screenPrint, "printer failed");
    s.con.showCursor(true);
}

void copyScreenToOutput(Session& s) {
    for (int r = 1; r < kMessageRow; ++r)
        s.outputChannel.writeLine(translateForPrint(s.con.screen().rowText(r)));
}

}  // namespace oredit
