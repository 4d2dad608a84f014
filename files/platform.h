// The platform services the editors use beyond the console: the printer, the drives and
// the file names of the current directory, the help text files. SystemPlatform
// (platform/systemplatform.h) implements them for Linux; tests may supply their own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace oredit {

// A printer stream that learns at its end whether the printer took the job (a command that
// exits with an error has not printed). finish() flushes, ends the job and answers that;
// later calls answer the same.
class PrintJob : public std::ostream {
  public:
    using std::ostream::ostream;
    virtual bool finish() = 0;
};

// Ends a job on a printer stream: false when the printer did not take all of it.
inline bool endPrintJob(std::ostream& printer) {
    printer.flush();
    if (auto* job = dynamic_cast<PrintJob*>(&printer)) return job->finish() && !printer.fail();
    return !printer.fail();
}

class Platform {
  public:
    virtual ~Platform() = default;

    // A stream to the printer "PRN". Raises error 25 ("Printer not ready") when the
    // printer target cannot be opened; a write that fails later, or a job that ends badly
    // (endPrintJob), is reported the same way by whoever writes.
    virtual std::unique_ptr<std::ostream> openPrinter() = 0;

    // The directory standing for drive "A:", "B:" or "C:"; none when the drive has none.
    virtual std::optional<std::filesystem::path> driveDirectory(char drive) = 0;

    // The names of the files of a directory, in the order they are listed.
    virtual std::vector<std::string> listFiles(const std::filesystem::path& dir) = 0;

    // The path of a file named as the user typed it (see resolveTypedName): in the current
    // directory or a drive's folder, an existing file whose name differs only in letter
    // case is found, folder by folder; otherwise the name as given.
    virtual std::filesystem::path resolveFileName(const std::string& name) = 0;

    // Where the help text file of that bare name is found; raises error 53 when nowhere.
    virtual std::filesystem::path findHelpFile(const std::string& name) = 0;
};

}  // namespace oredit
