#include "console/lines.h"
#include "host/hosttexts.h"
#include "modelfile/fileio.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "modelfile/prompts.h"
#include "modelfile/screens.h"

namespace oredit {

namespace {

std::string doneMessage(const Session& s, int passedOver) {
    std::string msg = s.rec.hostText(text::readDoneText);
    if (passedOver > 0)
        msg += " " + std::to_string(passedOver) + (passedOver == 1 ? " entry" : " entries") +
               " passed over.";
    return msg + s.rec.hostText(text::continueText);
}

// The store holds no ranges: the user is told, above the done text, that they are gone.
void showRangesDropped(Session& s, int ranges) {
    if (ranges == 0) return;
    showCentred(s,
                std::to_string(ranges) + (ranges == 1 ? " range" : " ranges") +
                    " passed over: dropped from the model and from anything saved.",
                24, Style::Alert);
}

}  // namespace

void readModelFile(Session& s) {
    s.con.clear();
    showCentred(s, s.rec.hostText(text::readTitleText), 1, Style::Title);
    s.errorContext = ErrorContext::ReadScreen;
    showCentred(s, s.rec.hostText(text::readSubtitleText), 4, Style::Normal);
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
        showCentred(s, s.rec.hostText(text::readingNoticeText), 25, Style::Alert);
        s.con.present();

        // The file is read beside the held model, which is replaced only by a whole read.
        HostRecord fresh = s.rec;
        MpsReadReport report;
        try {
            if (mps) {
                report = readMpsText(data, fresh);
            } else if (readNativeModel(data, fresh).status == NativeReadStatus::WrongKind) {
                showCentred(s, s.variant.wrongKindMessage, 25, Style::Alert);
                s.con.locate(promptRow, 1);
                continue;
            }
        } catch (const ModelRefused& refused) {
            // A model the record could not hold: said why, and asked for another file.
            s.closeAllFiles();
            clearMessageLine(s);
            showCentred(s, refused.what(), 25, Style::Alert);
            s.con.locate(promptRow, 1);
            continue;
        }
        s.closeAllFiles();
        if (s.variant.normalisesRows) fresh.normaliseRows();
        s.rec.takeModelFrom(std::move(fresh));
        s.rec.modelPresent = 1;
        // The other entries passed over keep their count on the done line.
        showRangesDropped(s, report.ranges);
        oneKeyWait(s, doneMessage(s, report.passedOver - report.ranges));
        return;
    }
}

}  // namespace oredit
