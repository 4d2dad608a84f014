// A session on the in-memory console for tests: a record of the chosen editor, a key
// script, and platform services in a fresh temporary folder.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/platform.h"
#include "host/record.h"
#include "session/session.h"
#include "tests/support/memorybackend.h"

namespace oredit::test {

// Printer, drives and files in a temporary folder; help files from the source tree.
class TestPlatform : public Platform {
  public:
    TestPlatform();
    ~TestPlatform() override;

    std::unique_ptr<std::ostream> openPrinter() override;
    std::optional<std::filesystem::path> driveDirectory(char drive) override;
    std::vector<std::string> listFiles(const std::filesystem::path& dir) override;
    std::filesystem::path resolveFileName(const std::string& name) override;
    std::filesystem::path findHelpFile(const std::string& name) override;

    std::filesystem::path dir;      // the current directory of the session
    std::filesystem::path helpDir;  // where help files are found
    bool printerReady = true;
    std::string printed() const;  // everything sent to the printer
    std::optional<std::filesystem::path> drives[3];

    // Writes a file in `dir`; returns its path.
    std::filesystem::path writeFile(const std::string& name, const std::string& contents);
    std::string readFile(const std::string& name) const;
};

struct Harness {
    explicit Harness(EditorKind kind = EditorKind::Orvane);

    HostRecord rec;
    MemoryBackend keys;
    Console con;
    TestPlatform platform;
    Session s;

    // Row r as code page 437 bytes, trailing blanks dropped.
    std::string row(int r) const;
    // Row r in full (80 characters).
    std::string rawRow(int r) const { return con.screen().rowText(r); }
    // The whole screen, one line per row, trailing blanks dropped (for failure messages).
    std::string dump() const;
};

// A small sized model of the harness' editor: n variables, m constraints, default names.
void makeModel(HostRecord& rec, int n, int m, int goals = 1);

// The lines of a printed or saved text, each ended by CR LF; `rest` gets the length of what
// follows the last line end.
std::vector<std::string> crLfLines(const std::string& text, std::size_t& rest);

}  // namespace oredit::test
