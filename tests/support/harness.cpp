/*
 * Sets up an editor session that needs no real terminal, printer or drive. Each platform owns a
 * fresh temporary folder, and drive C, typed file names and printer output lead into it. A test
 * prepares files there, feeds keys to the harness, then reads back screen rows, files or the
 * printed text. The folder goes when the platform is destroyed.
 */
#include "tests/support/harness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>

#include "console/lines.h"
#include "files/filenames.h"
#include "host/errors.h"
#include "session/screenprint.h"

namespace oredit::test {

namespace fs = std::filesystem;

TestPlatform::TestPlatform() {
    // The process id separates test programs running at once, the counter the platforms within one
    // process.
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("oredit-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    helpDir = OREDIT_SOURCE_DATA_DIR;
    drives[2] = dir;
}

TestPlatform::~TestPlatform() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::unique_ptr<std::ostream> TestPlatform::openPrinter() {
    if (!printerReady) raiseError(err::deviceFault, 1, "printer not ready");
    // Appending keeps earlier output, so printed() returns everything since construction.
    return std::make_unique<std::ofstream>(dir / "PRN.TXT", std::ios::binary | std::ios::app);
}

std::optional<fs::path> TestPlatform::driveDirectory(char drive) {
    // 'C' gives 2; a lower-case 'c' gives 34 and so no drive.
    int i = drive - 'A';
    if (i < 0 || i > 2) return std::nullopt;
    return drives[i];
}

std::vector<std::string> TestPlatform::listFiles(const fs::path& d) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(d))
        names.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting makes results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path TestPlatform::resolveFileName(const std::string& name) {
    return resolveTypedName(name, dir, [this](char drive) { return driveDirectory(drive); });
}

fs::path TestPlatform::findHelpFile(const std::string& name) {
    fs::path p = helpDir / name;
    if (!fs::exists(p)) raiseError(err::fileNotFound, 2, "help file missing");
    return p;
}

std::string TestPlatform::printed() const {
    return readFile("PRN.TXT");
}

fs::path TestPlatform::writeFile(const std::string& name, const std::string& contents) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << contents;
    return p;
}

std::string TestPlatform::readFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Harness::Harness(EditorKind kind) : rec(kind), con(keys), s(rec, con, platform) {
    // The handler captures this, so the harness must stay where it was built.
    con.setScreenPrintHandler([this] { copyScreenToPrinter(s); });
}

std::string Harness::row(int r) const {
    std::string t = con.screen().rowText(r);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

std::string Harness::dump() const {
    std::string out;
    for (int r = 1; r <= 25; ++r)
        out += con.screen().rowUtf8(r) + "\n";
    return out;
}

void makeModel(HostRecord& rec, int n, int m, int goals) {
    rec.numVars = n;
    rec.numCons = m;
    if (rec.variant().hasGoals()) rec.numGoals = goals;
    // The counts above must be set before the store is sized, and the store sized before names are
    // written.
    rec.sizeModelStore(0);
    for (int j = 1; j <= n; ++j)
        rec.store.varName(j) = "X" + std::to_string(j);
    rec.modelPresent = 1;
    rec.editingState = EditingState::Editing;
}

std::vector<std::string> crLfLines(const std::string& text, std::size_t& rest) {
    std::vector<std::string> lines;
    std::size_t p = 0, q;
    // "a\r\nb" gives the line "a" and a rest of 1.
    while ((q = text.find("\r\n", p)) != std::string::npos) {
        lines.push_back(text.substr(p, q - p));
        p = q + 2;
    }
    rest = text.size() - p;
    return lines;
}

}  // namespace oredit::test
