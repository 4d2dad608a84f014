/*
 * Signals and uncaught exceptions share one restore callback: each handler calls it first, then
 * lets the process end by the signal's default action or by abort.
 */
#include "platform/termrestore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace oredit {

namespace {

void (*gRestore)() = nullptr;
bool gInstalled = false;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                            SIGBUS, SIGFPE,  SIGILL, SIGABRT};

void onSignal(int sig) {
    if (gRestore != nullptr) gRestore();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onTerminate() {
    if (gRestore != nullptr) gRestore();
    static const char msg[] = "oredit: internal error, the program ends\n";
    ssize_t ignored = ::write(STDERR_FILENO, msg, sizeof msg - 1);
    (void)ignored;
    // This raises SIGABRT, which onSignal handles too, so the restore callback runs a second time
    // and has to tolerate that.
    std::abort();
}

}  // namespace

void installTerminalRestore(void (*restore)()) {
    gRestore = restore;
    // A later call only swaps the callback; the handlers are not installed again.
    if (gInstalled) return;
    gInstalled = true;
    for (int sig : kSignals) {
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &sa, nullptr);
    }
    std::set_terminate(onTerminate);
}

}  // namespace oredit
