#include "session/session.h"

#include "console/lines.h"
#include "files/filesave.h"
#include "host/errors.h"
#include "host/hosttexts.h"

namespace oredit {

void OutputChannel::bindConsole(Console& con) {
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

Session::Session(HostRecord& record, Console& console, Platform& p)
    : Ui(console), rec(record), platform(p), variant(record.variant()) {}

bool requireModel(Session& s) {
    s.con.clear();
    if (s.rec.modelPresent != 0) return true;
    showCentred(s, s.text(text::noModelText), 10, Style::Alert);
    waitWithContinueText(s);
    return false;
}

void openOutputChannel(Session& s) {
    s.outputChannel.close();
    if (s.outputDevice == "CON") {
        s.outputChannel.bindConsole(s.con);
        return;
    }
    if (s.outputDevice == "PRN") {
        s.outputChannel.bindStream(s.platform.openPrinter(), err::deviceFault);
        return;
    }
    if (s.outputDevice.empty())
        raiseError(err::badFileName, loc::outputFileName, "empty file name");
    s.outputChannel.bindFile(s.platform.resolveFileName(s.outputDevice));
}

std::string translateForPrint(std::string_view row) {
    std::string out(row);
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128) continue;
        switch (c) {
            case 242:
                ch = '>';
                break;
            case 243:
                ch = '<';
                break;
            case 193:
            case 194:
            case 196:
            case 202:
            case 203:
            case 205:
            case 207:
            case 208:
            case 209:
            case 210:
            case 215:
                ch = '-';
                break;
            case 197:
            case 206:
            case 216:
                ch = '+';
                break;
            default:
                if (c >= 179 && c <= 223) ch = '|';
        }
    }
    return out;
}

void copyScreenToPrinter(Session& s) {
    s.con.showCursor(false);
    auto printer = s.platform.openPrinter();
    bool translate = s.rec.printerIsPlainText();
    for (int r = 1; r <= 24; ++r) {
        std::string line = s.con.screen().rowText(r);
        if (translate) line = translateForPrint(line);
        *printer << line << "\r\n";
    }
    *printer << '\f' << "\r\n";
    if (!endPrintJob(*printer)) raiseError(err::deviceFault, loc::screenPrint, "printer failed");
    s.con.showCursor(true);
}

void copyScreenToOutput(Session& s) {
    for (int r = 1; r <= 24; ++r)
        s.outputChannel.writeLine(translateForPrint(s.con.screen().rowText(r)));
}

}  // namespace oredit
