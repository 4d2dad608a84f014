/*
 * Sends output to a console or to a stream the channel owns, and discards it when neither is
 * bound. Binding closes the previous target first, so at most one is active. Stream failures
 * become errors carrying the code given to bindStream.
 */
#include "console/session.h"

#include "host/errors.h"

namespace oredit {

namespace {
constexpr int kChannelLocation = 300;
}

void OutputChannel::bindConsole(Console& con) {
    close();
    console_ = &con;
}

void OutputChannel::bindStream(std::unique_ptr<std::ostream> stream, int errorCode) {
    close();
    stream_ = std::move(stream);
    errorCode_ = errorCode;
}

void OutputChannel::close() {
    console_ = nullptr;
    if (stream_) {
        bool failed = !endPrintJob(*stream_);
        // The stream is dropped before the error is raised, so the channel is already closed for
        // whoever handles it and another close does nothing.
        stream_.reset();
        if (failed) raiseError(errorCode_, kChannelLocation, "output could not be written");
    }
}

void OutputChannel::flush() {
    if (stream_) {
        stream_->flush();
        check();
    }
}

void OutputChannel::check() {
    if (stream_ && !*stream_) {
        // Releasing the failed stream first means later writes are discarded and do not raise the
        // same error again.
        stream_.reset();
        raiseError(errorCode_, kChannelLocation + 1, "output could not be written");
    }
}

void OutputChannel::write(std::string_view text) {
    if (console_) {
        console_->print(text);
    } else if (stream_) {
        stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
        check();
    }
}

void OutputChannel::endLine() {
    if (console_) {
        console_->newLine();
    } else if (stream_) {
        *stream_ << "\r\n";
        check();
    }
}

Session::Session(HostRecord& record, Console& console, Platform& p)
    : rec(record), con(console), platform(p), variant(record.variant()) {}

}  // namespace oredit
