// Small helpers for scripted sessions of the two menus.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "tests/support/harness.h"
#include "tests/support/memorybackend.h"

namespace oredit::test {

// How a scripted action ended.
enum class Ended { Returned, ScriptRanOut };

inline Ended runScripted(const std::function<void()>& action) {
    try {
        action();
        return Ended::Returned;
    } catch (const ScriptExhausted&) {
        return Ended::ScriptRanOut;
    }
}

inline void ctrlEnd(Harness& h) {
    h.keys.pressExt(key::CtrlEnd);
}
inline void pgDn(Harness& h) {
    h.keys.pressExt(key::PgDn);
}
inline void anyKey(Harness& h) {
    h.keys.press(' ');
}

// taberin item 7 answered yes, its pages left with Ctrl-End, the closing text and the
// continue wait after the item each answered with a key.
inline void addGoalAndLeaveItsPages(Harness& h) {
    h.keys.type("7").line("").line("Y");
    ctrlEnd(h);
    anyKey(h);  // closing text
    anyKey(h);  // continue text after item 7
}

// The menu key of the return item: "C" for 12 items, "D" for 13.
inline std::string returnKey(const Harness& h) {
    return h.s.variant.hasGoals() ? "D" : "C";
}

// The first screen row that contains `text`, or 0.
inline int findRow(const Harness& h, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (h.row(r).find(text) != std::string::npos) return r;
    return 0;
}

}  // namespace oredit::test

namespace oredit::test {

// A small model whose every value tells where it came from: coefficient (i, j) is
// 10 i + j, the objective coefficient of goal g and variable j is 100 g + j (the single
// objective counts as goal 1), the right-hand side of constraint i is i.
inline void fillModel(HostRecord& rec, int n, int m, int goals = 1) {
    makeModel(rec, n, m, goals);
    rec.problemName = "DEMO";
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j)
            rec.setCoefficient(i, j, static_cast<float>(10 * i + j));
        rec.store.conRhs(i) = static_cast<float>(i);
        rec.store.conType(i) = 1;
    }
    for (int j = 1; j <= n; ++j) {
        if (rec.variant().hasGoals()) {
            for (int g = 1; g <= goals; ++g)
                rec.store.goalCoef(g, j) = static_cast<float>(100 * g + j);
        } else {
            rec.store.objCoef(j) = static_cast<float>(100 + j);
        }
    }
    if (rec.variant().hasGoals())
        for (int g = 1; g <= goals; ++g)
            rec.store.goalSense(g) = -1;
}

inline const char* editorName(EditorKind k) {
    switch (k) {
        case EditorKind::Orvane:
            return "orvane";
        case EditorKind::Taberin:
            return "taberin";
        case EditorKind::Muskal:
            return "muskal";
    }
    return "?";
}

}  // namespace oredit::test
