// Row 25 while the solver runs.
#include <cstdio>

#include "solution/solution.h"

namespace oredit {

namespace {

constexpr std::size_t kWidth = 78;

// The gap comes in as a fraction: 0.0125 is shown as "1.25%".
std::string percent(double gap) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * gap);
    return text;
}

}  // namespace

std::string progressText(const solve::Progress& p) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", p.seconds);
    std::string counts =
        std::string(seconds) + " s, " + std::to_string(p.iterations) + " iterations";
    // A count of 0 nodes is left out, so a run without branching shows iterations only.
    if (p.nodes > 0) counts += ", " + std::to_string(p.nodes) + " nodes";
    if (p.bestObjective) counts += ", best " + solve::reportNumber(*p.bestObjective);
    if (p.gap) counts += ", gap " + percent(*p.gap);
    std::string text, stop = ".  Esc stops the run.";
    // The conflict search sets this stage while it runs, and its wording replaces the solving
    // text.
    if (p.stage.find("conflict") != std::string::npos) {
        text = "Finding the constraints that cannot all hold: " + counts;
        stop = ".  Esc stops the search.";
    } else if (!p.stage.empty()) {
        text = "Solving, " + p.stage + ": " + counts;
    } else {
        text = "Solving: " + counts;
    }
    // The usual ending has 21 characters, so a text of 57 just fits in 78; from 58 on the ending
    // of 13 stands instead.
    if (text.size() + stop.size() > kWidth) stop = ".  Esc stops.";
    return text + stop;
}

}  // namespace oredit
