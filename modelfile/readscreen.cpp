#include "console/lines.h"
#include "host/hosttexts.h"
#include "modelfile/fileerror.h"
#include "modelfile/fileio.h"
#include "modelfile/modellimits.h"
#include "modelfile/modelread.h"
#include "modelfile/prompts.h"
#include "modelfile/screens.h"

namespace oredit {

namespace {

std::string doneMessage(const Session& s, int passedOver) {
    std::string msg = s.text(text::readDoneText);
    if (passedOver > 0) msg += " " + passedOverText(passedOver);
    return msg + s.text(text::continueText);
}

// What the model did not take as the file gives it, one line each, the last on row 24
// above the done text.
void showNotices(Session& s, const std::vector<std::string>& notices) {
    int row = kMessageRow - static_cast<int>(notices.size());
    for (const std::string& notice : notices)
        showCentred(s, notice, row++, Style::Alert);
}

}  // namespace

void readModelFile(Session& s) {
    s.con.clear();
    showCentred(s, s.text(text::readTitleText), 1, Style::Title);
    s.errorContext = ErrorContext::ReadScreen;
    showCentred(s, s.text(text::readSubtitleText), 4, Style::Normal);
    s.con.newLine();

    for (;;) {
        std::string name = askModelFileName(s);
        if (name.empty()) return;
        bool mps = false;
        if (s.variant.hasMps) {
            s.con.newLine();
            s.con.print("Is " + name + " an MPS file (Y/N) ");
            mps = readAnswerLine(s) == "Y";
        }
        std::string data = readWholeFile(s.platform.resolveFileName(name));
        int promptRow = s.con.cursorRow();
        showCentred(s, s.text(text::readingNoticeText), kMessageRow, Style::Alert);
        s.con.present();

        // The file is read beside the held model, which is replaced only by a whole read.
        HostRecord fresh = s.rec;
        ModelFileRead read;
        try {
            read = readModelText(data, mps, fresh);
        } catch (const ModelRefused& refused) {
            // A model the record could not hold: said why, and asked for another file.
            s.closeAllFiles();
            clearMessageLine(s);
            showCentred(s, refused.what(), kMessageRow, Style::Alert);
            s.con.locate(promptRow, 1);
            continue;
        } catch (const ModelFileError& e) {
            // Why the file is refused, and where; the recovery's message comes below it.
            showCentred(s, e.reason(), kMessageRow - 1, Style::Alert);
            throw;
        }
        if (read.wrongKind) {
            showCentred(s, s.variant.wrongKindMessage, kMessageRow, Style::Alert);
            s.con.locate(promptRow, 1);
            continue;
        }
        s.closeAllFiles();
        s.rec.takeModelFrom(std::move(fresh));
        s.rec.modelPresent = 1;
        showNotices(s, read.notices);
        oneKeyWait(s, doneMessage(s, read.passedOver));
        return;
    }
}

}  // namespace oredit
