// Typed free-format lines: the command reader, the term readers and a whole entry session
// on a small model, fed with arbitrary lines, never crash or index out of bounds.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/lines.h"
#include "freeform/commands.h"
#include "freeform/entry.h"
#include "freeform/terms.h"
#include "host/errors.h"
#include "host/text.h"
#include "session/session.h"
#include "tests/support/memorybackend.h"

namespace {

// Keeps a session off the machine it runs on: print output goes to a string stream that is dropped
// with its owner, no drive or file listing is offered, and file names resolve to the null device,
// so a typed save or load touches no real file. Help text alone comes from disk, out of the source
// data directory.
class FuzzPlatform : public oredit::Platform {
  public:
    std::unique_ptr<std::ostream> openPrinter() override {
        return std::make_unique<std::ostringstream>();
    }
    std::optional<std::filesystem::path> driveDirectory(char) override { return std::nullopt; }
    std::vector<std::string> listFiles(const std::filesystem::path&) override { return {}; }
    std::filesystem::path resolveFileName(const std::string&) override { return "/dev/null"; }
    std::filesystem::path findHelpFile(const std::string& name) override {
        return std::filesystem::path(OREDIT_SOURCE_DATA_DIR) / name;
    }
};

void runSession(oredit::EditorKind kind, const std::string& text) {
    oredit::HostRecord rec(kind);
    rec.numVars = 3;
    rec.numCons = 2;
    rec.numGoals = 2;
    rec.sizeModelStore(0);
    for (int j = 1; j <= 3; ++j)
        rec.store.varName(j) = "X" + std::to_string(j);
    rec.modelPresent = 1;
    rec.editingState = oredit::EditingState::Editing;
    oredit::MemoryBackend keys;
    oredit::Console con(keys);
    FuzzPlatform platform;
    oredit::Session s(rec, con, platform);
    keys.press(' ');  // past the help screen
    // The whole script is queued before the session starts. The cast keeps bytes above 127 from
    // turning into negative key values where char is signed.
    for (char c : text) {
        if (c == '\n')
            keys.enter();
        else
            keys.press(static_cast<unsigned char>(c));
    }
    // Enter closes a last line the input left open; the spaces then answer prompts still waiting,
    // and Q with y asks to leave.
    keys.enter();
    for (int i = 0; i < 40; ++i)
        keys.press(' ');
    keys.line("Q").press('y');
    // Running out of keys and the editor's own errors are normal ends here; an exception of
    // another type escapes and counts as a finding.
    try {
        oredit::runFreeFormatEntry(s);
    } catch (const oredit::ScriptExhausted&) {
    } catch (const oredit::EditorError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    oredit::HostRecord rec(oredit::EditorKind::Muskal);
    rec.numVars = 3;
    rec.numCons = 2;
    rec.sizeModelStore(0);
    for (int j = 1; j <= 3; ++j)
        rec.store.varName(j) = "X" + std::to_string(j);
    // Built only after the names are set, since the index copies them in its constructor.
    oredit::VariableIndex names(rec);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string norm = oredit::normaliseCommandText(line);
        (void)oredit::recognizeCommand(rec, norm);
        // The readers take the first character as the operator, so "3X1" becomes "+3X1".
        std::string entry = (norm.empty() || norm[0] == '+' || norm[0] == '-') ? norm : "+" + norm;
        // "+2X1-X2<5" leaves "-X2<5", then "<5", where the relation ends the walk. Requiring a
        // shorter rest each time guarantees the loop finishes.
        for (std::string rest = entry; !rest.empty();) {
            oredit::Term t = oredit::readTerm(rest, names);
            if (t.status != oredit::TermStatus::Read || t.isRelation() ||
                t.rest.size() >= rest.size())
                break;
            rest = t.rest;
        }
        // Starts again from the full line: "+X1*X2-X3**2" leaves "-X3**2", then nothing.
        for (std::string rest = entry; !rest.empty();) {
            oredit::Term t = oredit::readQuadraticTerm(rest, names);
            if (t.status != oredit::TermStatus::Read || t.rest.size() >= rest.size()) break;
            rest = t.rest;
        }
    }
    // Every byte is a keystroke in three full sessions, so longer inputs exercise only the readers
    // above.
    if (size < 2000) {
        for (auto kind :
             {oredit::EditorKind::Orvane, oredit::EditorKind::Taberin, oredit::EditorKind::Muskal})
            runSession(kind, text);
    }
    return 0;
}
