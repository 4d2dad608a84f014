// Row 25 while the solver runs.
#include <cstdio>

#include "console/screen.h"
#include "hostprogram/solution.h"

namespace oredit {

namespace {

std::string percent(double gap) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * gap);
    return text;
}

// The counts of the run: the iterations only where they leave room for the rest.
std::string countsText(const solve::Progress& p, bool iterations) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", p.seconds);
    std::string t = seconds;
    if (iterations) t += ", " + std::to_string(p.iterations) + " iterations";
    // A stage (a conflict search, a goal) is linear: nodes and bounds are the integer run's.
    if (!p.stage.empty()) return t;
    if (p.nodes > 0) t += ", " + std::to_string(p.nodes) + " nodes";
    if (p.bestObjective) t += ", best " + solve::reportNumber(*p.bestObjective);
    if (p.gap) t += ", gap " + percent(*p.gap);
    return t;
}

}  // namespace

std::string progressText(const solve::Progress& p) {
    std::string lead = "Solving: ", stop = ".  Esc stops the run.";
    if (p.stage == "conflict") {
        lead = "Finding the conflicting constraints: ";
    } else if (!p.stage.empty()) {
        lead = "Solving, " + p.stage + ": ";
    }
    // What gives way when the row is full: the words of the key, then the iterations, then
    // the key itself.
    const std::string endings[] = {stop, ".  Esc stops."};
    for (bool iterations : {true, false})
        for (const std::string& end : endings) {
            std::string text = lead + countsText(p, iterations) + end;
            if (text.size() <= kLineWidth) return text;
        }
    return lead + countsText(p, false) + ".";
}

}  // namespace oredit
