/*
 * Sends text to one bound target at a time: a console, a stream or a file. Console and stream text
 * is passed on as it is written, while file text gathers in memory until a flush or close replaces
 * the file whole. A stream that fails is dropped before the error is raised, so a later close does
 * not report it again.
 */
#include "session/outputchannel.h"

#include "files/filesave.h"
#include "files/platform.h"
#include "host/errors.h"

namespace oredit {

void OutputChannel::bindConsole(Console& con) {
    // If closing the previous target raises, the new one is not bound and the channel is left
    // closed.
    close();
    console_ = &con;
}

void OutputChannel::bindStream(std::unique_ptr<std::ostream> stream, int errorCode) {
    close();
    stream_ = std::move(stream);
    errorCode_ = errorCode;
}

void OutputChannel::bindFile(std::filesystem::path file) {
    close();
    file_ = std::move(file);
    fileText_.clear();
    // Starting as unsaved makes a close without any write still replace the file, with empty text.
    fileSaved_ = false;
}

// Saves what was written unless the file holds it already. A failed save unbinds the file,
// so that it is reported once and not again by the next close.
void OutputChannel::saveFile() {
    if (!file_ || fileSaved_) return;
    try {
        replaceFile(*file_, fileText_);
    } catch (...) {
        file_.reset();
        fileText_.clear();
        throw;
    }
    fileSaved_ = true;
}

void OutputChannel::close() {
    console_ = nullptr;
    saveFile();
    file_.reset();
    fileText_.clear();
    if (stream_) {
        bool failed = !endPrintJob(*stream_);
        stream_.reset();
        if (failed) raiseError(errorCode_, loc::outputClose, "output could not be written");
    }
}

void OutputChannel::flush() {
    saveFile();
    if (stream_) {
        stream_->flush();
        check();
    }
}

void OutputChannel::check() {
    if (stream_ && !*stream_) {
        stream_.reset();
        raiseError(errorCode_, loc::outputWrite, "output could not be written");
    }
}

void OutputChannel::write(std::string_view text) {
    if (console_) {
        console_->print(text);
    } else if (file_) {
        fileText_.append(text);
        // The next save writes everything gathered since the file was bound: "A", a flush, then
        // "B" saves "AB".
        fileSaved_ = false;
    } else if (stream_) {
        stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
        check();
    }
}

void OutputChannel::endLine() {
    if (console_) {
        console_->newLine();
    } else if (file_) {
        fileText_ += "\r\n";
        fileSaved_ = false;
    } else if (stream_) {
        *stream_ << "\r\n";
        check();
    }
}

}  // namespace oredit
