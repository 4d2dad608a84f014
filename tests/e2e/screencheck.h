// Comparisons of a terminal's screen and of written files with the expected text.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/terminal.h"

namespace oredit::e2e {

// Rows first, first + 1, ... read (trailing blanks dropped) exactly `expected`.
inline ::testing::AssertionResult rowsAre(Terminal& t, int first,
                                          const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int r = first + static_cast<int>(i);
        if (t.trimmedRow(r) != expected[i])
            return ::testing::AssertionFailure()
                   << "row " << r << "\n  shows  \"" << t.trimmedRow(r) << "\"\n  expected \""
                   << expected[i] << "\"" << t.dump();
    }
    return ::testing::AssertionSuccess();
}

// Waits for `text` on row `r`, then reports the screen if it never came.
inline ::testing::AssertionResult shows(Terminal& t, int r, const std::string& text,
                                        int timeoutMs = 5000) {
    if (t.waitForRow(r, text, timeoutMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << r << " never showed \"" << text << "\"" << t.dump();
}

// Waits until row `r`, trailing blanks dropped, reads exactly `text`.
inline ::testing::AssertionResult rowBecomes(Terminal& t, int r, const std::string& text,
                                             int timeoutMs = 5000) {
    for (int waited = 0; waited <= timeoutMs; waited += 25) {
        if (t.waitForRow(r, "", 0) && t.trimmedRow(r) == text) return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return ::testing::AssertionFailure()
           << "row " << r << " never read \"" << text << "\"" << t.dump();
}

inline ::testing::AssertionResult shows(Terminal& t, const std::string& text,
                                        int timeoutMs = 5000) {
    if (t.waitFor(text, timeoutMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the screen never showed \"" << text << "\"" << t.dump();
}

// Text written centred on a row: 40 - length / 2 is its first column.
inline int centredColumn(const std::string& text) {
    return 40 - static_cast<int>(text.size()) / 2;
}
inline std::string centred(const std::string& text) {
    return std::string(centredColumn(text) - 1, ' ') + text;
}

// Items of a model file line: each but the last padded to the next 14-column zone, the
// line ended by CR LF.
inline std::string zoned(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        line += items[i];
        if (i + 1 < items.size())
            line.append(14 - line.size() % 14 == 14 ? 0 : 14 - line.size() % 14, ' ');
    }
    return line + "\r\n";
}

// Byte-exact comparison of two files' contents with the control characters made visible.
inline ::testing::AssertionResult sameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << "first difference at byte " << at << "\n--- written:\n"
                                         << visible(actual) << "\n--- expected:\n"
                                         << visible(expected);
}

}  // namespace oredit::e2e
