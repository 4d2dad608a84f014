#include "apps/recordwrite.h"

#include <filesystem>
#include <new>
#include <vector>

#include "console/lines.h"
#include "console/menu.h"
#include "host/errors.h"
#include "modelfile/prompts.h"
#include "modelfile/screens.h"

namespace oredit {

namespace {

constexpr std::size_t kHeaderWidth = 68;

enum Item { kRetry = 1, kOtherFile, kSaveModel, kEnd };

std::string fitted(std::string text) {
    if (text.size() > kHeaderWidth) text = "..." + text.substr(text.size() - (kHeaderWidth - 3));
    return text;
}

// A question on row 23 answered by one line; only "Y" counts as yes.
bool confirmed(Session& s, const std::string& question) {
    resetColours(s);
    s.con.locate(23, 1);
    s.con.print(question);
    return readAnswerLine(s) == "Y";
}

// An error of a step of the dialogue, shown until a key; the dialogue then goes on.
void showError(Session& s, int code, int location) {
    try {
        oneKeyWait(s, errorMessage(code, location) + "! Press a key");
    } catch (const HandBackRequest&) {
    }
}

// The other record file, found by the rules of every typed name (a drive, folders, letter
// case); an existing file only when the user agrees to replace it. Empty when the user
// gives no name or keeps the file.
std::string askOtherFile(Session& s) {
    resetColours(s);
    s.con.clear();
    showCentred(s, "Write the record to another file", 1, Style::Title);
    s.con.locate(3, 1);
    s.con.print("What is the name of the record file ? ");
    std::string name = s.con.readLine();
    std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    try {
        const std::filesystem::path path = s.platform.resolveFileName(name);
        return confirmReplace(s, path) ? path.string() : std::string();
    } catch (const EditorError& e) {
        showError(s, e.code(), e.location());  // a drive without its folder
        return {};
    }
}

// The save screen, its errors reported here: the dialogue goes on whatever happens.
void saveModelFile(Session& s) {
    ErrorContext context = s.errorContext;
    try {
        writeModelFile(s);
    } catch (const EditorError& e) {
        showError(s, e.code(), e.location());
    } catch (const std::bad_alloc&) {
        showError(s, err::outOfMemory, loc::saveAfterRecordWrite);
    } catch (const HandBackRequest&) {
    }
    s.closeAllFiles();
    s.errorContext = context;
}

}  // namespace

RecordWriteAnswer askAfterRecordWriteFailure(Session& s, const std::string& file,
                                             const std::string& reason) {
    const int entryMode = s.rec.EntryMode;
    const std::vector<std::string> items = {"Try again", "Write the record to another file",
                                            "Save the model to a model file",
                                            "End without handing back"};
    RecordWriteAnswer answer;
    for (;;) {
        int choice = kRetry;
        try {
            resetColours(s);
            s.con.clear();
            choice = runMenu(
                s, {"The record cannot be written to", fitted(file), fitted(reason), "Choose:"},
                items);
            if (choice == kOtherFile) {
                answer.file = askOtherFile(s);
                if (answer.file.empty()) continue;
            } else if (choice == kSaveModel) {
                s.rec.EntryMode = entryMode;
                saveModelFile(s);
                continue;
            } else if (choice == kEnd) {
                if (!confirmed(s, "The model of this run will be lost. End (Y/N) ")) continue;
            }
        } catch (const HandBackRequest&) {
            choice = kRetry;
        } catch (const FarewellRequest&) {
            choice = kEnd;
        } catch (const EditorError&) {
            continue;  // the menu is shown again
        }
        s.rec.EntryMode = entryMode;
        answer.choice = choice == kOtherFile ? RecordWriteChoice::OtherFile
                        : choice == kEnd     ? RecordWriteChoice::End
                                             : RecordWriteChoice::Retry;
        return answer;
    }
}

}  // namespace oredit
