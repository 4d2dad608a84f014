#include <filesystem>
#include <functional>

#include "console/lines.h"
#include "host/hosttexts.h"
#include "modelfile/fileio.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "modelfile/prompts.h"
#include "modelfile/screens.h"

namespace oredit {

void writeModelFile(Session& s) {
    if (!requireModel(s)) return;
    s.con.clear();
    showCentred(s, s.text(text::saveTitleText), 1, Style::Title);
    s.errorContext = ErrorContext::SaveScreen;
    showCentred(s, s.text(text::saveLine3Text), 3, Style::Normal);
    showCentred(s, s.text(text::saveLine4Text), 4, Style::Normal);
    showCentred(s, s.text(text::readSubtitleText), 5, Style::Normal);
    s.con.newLine();
    // A value no file carries (a NaN, an infinity that is no missing bound) is not written
    // as some other number: the save is refused before a name is asked.
    if (std::string what = unwritableValue(s.rec); !what.empty()) {
        std::string message = "Not saved: " + what + ".";
        const std::string& more = s.text(text::continueText);
        if (message.size() + more.size() <= kLineWidth) message += more;
        oneKeyWait(s, message);
        return;
    }

    std::string name = askModelFileName(s);
    if (name.empty()) return;
    bool mps = false;
    if (s.variant.hasMps) {
        s.con.newLine();
        s.con.print("Do you want " + name + " to be an MPS file (Y/N) ");
        mps = readAnswerLine(s) == "Y";
    }
    // An existing file whose name differs only in case is the one replaced.
    std::filesystem::path path = s.platform.resolveFileName(name);
    if (!confirmReplace(s, path)) return;
    showCentred(s, s.text(text::savingNoticeText), kMessageRow, Style::Alert);
    s.con.present();
    if (s.variant.hasPacking)
        s.rec.packColumns();
    else
        s.rec.countNonzeros();

    // The text goes to the temporary as it is made, never whole in memory; a writer that
    // refuses the model does so before its first piece, and the old file stays whole.
    replaceFile(path, [&s, mps](const std::function<void(std::string_view)>& put) {
        if (mps)
            writeMpsFile(s.rec, put);
        else
            writeNativeModel(s.rec, put);
    });
    s.closeAllFiles();
    oneKeyWait(s, s.text(text::savedText) + s.text(text::continueText));
}

}  // namespace oredit
