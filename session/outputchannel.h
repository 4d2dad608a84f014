// The output channel of the displays, prints and text saves.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "host/errors.h"

namespace oredit {

// The text stream that displays, prints and text saves write to: the screen ("CON"), the
// printer ("PRN") or a file. Lines written to the printer and to files end with CR LF.
class OutputChannel {
  public:
    void bindConsole(Console& con);
    // `errorCode` is raised when a write fails: err::deviceFault for the printer.
    void bindStream(std::unique_ptr<std::ostream> stream, int errorCode);
    // A text file: the lines are gathered and the file is replaced whole (as a model file
    // is saved) when the channel is flushed or closed, so a failed save keeps the old file.
    void bindFile(std::filesystem::path file);
    void close();
    // Pushes what was written out to the file or printer; raises like a failed write.
    void flush();
    bool isOpen() const { return console_ != nullptr || stream_ != nullptr || file_.has_value(); }
    bool toConsole() const { return console_ != nullptr; }

    void write(std::string_view text);
    void endLine();
    void writeLine(std::string_view text) {
        write(text);
        endLine();
    }

  private:
    void check();

    void saveFile();

    Console* console_ = nullptr;
    std::unique_ptr<std::ostream> stream_;
    std::optional<std::filesystem::path> file_;  // set while bound to a text file
    std::string fileText_;
    bool fileSaved_ = false;  // fileText_ is what the file holds
    int errorCode_ = err::diskFull;
};

}  // namespace oredit
