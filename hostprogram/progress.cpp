// The solver run on the screen: what is being solved, and on row 25 how long it has run and
// how far it has got. The solver calls back from its own loop, so the keys are looked at
// there without waiting, and nothing in the callback may throw into the solver.
#include <algorithm>
#include <chrono>
#include <optional>

#include "console/keys.h"
#include "console/lines.h"
#include "host/errors.h"
#include "hostprogram/solution.h"
#include "platform/terminal.h"

namespace oredit {

namespace {

using Clock = std::chrono::steady_clock;
// The row-25 line and the keys are looked at this often at most, however often the solver
// calls back: often enough to feel immediate, rarely enough not to slow the solver.
constexpr auto kRefresh = std::chrono::milliseconds(100);

// The signals' deadline while the solver runs.
struct EndDeadline {
    EndDeadline() { setEndDeadline(kEndWithin); }
    ~EndDeadline() { setEndDeadline(0); }
    EndDeadline(const EndDeadline&) = delete;
    EndDeadline& operator=(const EndDeadline&) = delete;
    static constexpr double kEndWithin = 0.5;
};

std::string countText(int n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

class RunWatch {
  public:
    explicit RunWatch(Session& s) : s_(s) {}

    // The progress callback: false once the user asked to stop.
    bool onProgress(const solve::Progress& p) {
        if (stopping_) return false;
        keepSignalHandlers();
        if (signalled()) return false;
        // Due by the wall clock or by the solver's own clock, whichever runs ahead.
        Clock::time_point now = Clock::now();
        bool due = !shownOnce_ || now - lastShown_ >= kRefresh ||
                   p.seconds - lastSeconds_ >= std::chrono::duration<double>(kRefresh).count();
        if (!due) return true;
        shownOnce_ = true;
        lastShown_ = now;
        lastSeconds_ = p.seconds;
        try {
            // Counts only grow during a run; a report from inside a sub-solve that starts
            // its own count from zero does not take the row back.
            shown_.seconds = p.seconds;
            shown_.iterations = std::max(shown_.iterations, p.iterations);
            shown_.nodes = std::max(shown_.nodes, p.nodes);
            if (p.bestObjective) shown_.bestObjective = p.bestObjective;
            if (p.gap) shown_.gap = p.gap;
            shown_.stage = p.stage;
            clearMessageLine(s_);
            showCentred(s_, progressText(shown_), kMessageRow, Style::Message);
            // The solver's libraries may write to the terminal themselves.
            s_.con.repaint();
            while (std::optional<Key> k = s_.con.pollKey()) {
                if (k->isChar(key::Esc) || k->isExt(key::F9) || k->isExt(key::F10)) {
                    stopKey_ = *k;
                    showStopping();
                    return false;
                }
                s_.con.beep();
            }
        } catch (const EditorError& e) {
            // A screen print that failed (F8): said once the solver has stopped.
            if (!error_) error_ = errorMessage(e.code(), e.location());
        }
        return true;
    }

    // After the run: a request to end or a hang-up goes on as F9 (the host then ends), then
    // the failure of a screen print, then F10 or F9 if one of them stopped the run.
    void afterRun() {
        if (endSignal() != 0 || hungUp()) throw HandBackRequest{};
        if (error_) oneKeyWait(s_, *error_ + "! Press a key");
        if (stopKey_ && stopKey_->isExt(key::F10)) throw FarewellRequest{};
        if (stopKey_ && stopKey_->isExt(key::F9)) throw HandBackRequest{};
    }

  private:
    // Ctrl-C stops the run as Esc does; a request to end (SIGTERM, SIGQUIT, a Ctrl-C while
    // the run stops already) and a hang-up stop it too, and afterRun goes on from there.
    bool signalled() {
        if (takeInterrupt())
            stopKey_ = Key::ch(key::Esc);
        else if (endSignal() == 0 && !hungUp())
            return false;
        showStopping();
        return true;
    }

    void showStopping() {
        stopping_ = true;
        try {
            clearMessageLine(s_);
            showCentred(s_, "Stopping the run ...", kMessageRow, Style::Message);
            s_.con.present();
        } catch (const EditorError&) {
            // the row is only a courtesy; the run stops all the same
        }
    }

    Session& s_;
    bool stopping_ = false;
    bool shownOnce_ = false;
    Clock::time_point lastShown_{};
    double lastSeconds_ = 0;
    solve::Progress shown_;
    std::optional<Key> stopKey_;
    std::optional<std::string> error_;
};

}  // namespace

solve::Solution runSolverWithProgress(Session& s, const SolveFunction& solver) {
    s.con.clear();
    s.con.showCursor(false);
    showCentred(s, "Solving the model " + s.rec.problemName, 1, Style::Title);
    std::string size =
        countText(s.rec.numVars, "variable") + ", " + countText(s.rec.numCons, "constraint");
    if (s.variant.hasGoals()) size += ", " + countText(s.rec.numGoals, "goal");
    showCentred(s, size, 3, Style::Normal);
    showCentred(s, "Solving ...  Esc stops the run.", kMessageRow, Style::Message);
    s.con.present();

    RunWatch watch(s);
    solve::SolveOptions options;
    options.progress = [&watch](const solve::Progress& p) { return watch.onProgress(p); };
    options.ranges = true;
    options.signals = signalCount();
    solve::Solution solution;
    {
        // A solver may run a while between two calls back (a library's inner loop): a request
        // to end that it does not take up in time ends the host all the same.
        EndDeadline deadline;
        solution = solver(s.rec, options);
    }
    keepSignalHandlers();
    s.con.repaint();
    watch.afterRun();
    return solution;
}

}  // namespace oredit
