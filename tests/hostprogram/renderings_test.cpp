// One solution in its three renderings: the text (--solve, the printer, a saved file), the
// screen pages and the JSON object of --format json. Each value of the JSON stands in the
// text as the report writes numbers (7 significant digits in the tables, 10 on the objective
// and goal lines, 0 for what is noise beside the largest value of its column; the model's
// right-hand sides and costs as written), and the pages hold the text's lines in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "hostprogram/solution.h"
#include "solve/solutionjson.h"
#include "tests/solve/publicmodels.h"
#include "tests/solve/solvetest.h"
#include "tests/support/jsonread.h"
#include "tests/support/words.h"

namespace oredit::test {
namespace {

using solve::Report;
using solve::Solution;

// The words of the text's table lines by table title and by the line's first word (a name).
using TableRows = std::map<std::string, std::vector<std::string>>;
std::map<std::string, TableRows> textTables(const std::vector<std::string>& text) {
    static const std::set<std::string> tables = {"Variables", "Constraints", "Costs",
                                                 "Right-hand sides"};
    std::map<std::string, TableRows> out;
    std::string at;
    for (const std::string& line : text) {
        if (tables.count(line) != 0) {
            at = line;
        } else if (line == "Ranges") {
            at.clear();
        } else if (!at.empty() && !line.empty() && line.rfind("Name ", 0) != 0 &&
                   line.rfind("Between ", 0) != 0) {
            const std::vector<std::string> w = words(line);
            out[at][w.front()] = w;
        }
    }
    return out;
}

struct Column {
    const char* key;
    bool data = false;  // the model's own value: shown as written
};

double largestOf(const JsonValue& list, const char* key) {
    double largest = 1;
    for (const JsonValue& item : list.items)
        if (!item[key].isNull()) largest = std::max(largest, std::fabs(item[key].number));
    return largest;
}

// `cell` shows the JSON value `v` of a column whose largest magnitude is `largest`.
void expectShown(const std::string& cell, const JsonValue& v, const Column& c, double largest,
                 bool whole) {
    SCOPED_TRACE(std::string(c.key) + " " + cell + " for " + (v.isNull() ? "null" : v.text));
    if (v.isNull()) {
        EXPECT_EQ(cell, "none");
        return;
    }
    char* end = nullptr;
    const double shown = std::strtod(cell.c_str(), &end);
    ASSERT_TRUE(end != cell.c_str() && *end == '\0');
    if (whole) {
        EXPECT_EQ(cell.find('.'), std::string::npos);
        EXPECT_EQ(shown, std::round(v.number));
    } else if (cell == "0" && !c.data) {
        EXPECT_LE(std::fabs(v.number), 1e-9 * largest);
    } else {
        EXPECT_LE(std::fabs(shown - v.number), 5e-7 * std::fabs(v.number));
    }
}

// Each item of the JSON list `key` has its line in text table `table`, its name first and
// then, from word `first` on, the given columns; a column key of "" is a word passed over.
// `integer` marks the variables whose value shows whole.
void expectTable(const JsonValue& doc, const char* key, const TableRows& table,
                 const std::vector<Column>& columns, std::size_t first = 1,
                 const std::vector<bool>& integer = {}) {
    const JsonValue& list = doc[key];
    ASSERT_EQ(list.items.size(), table.size()) << key;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const JsonValue& item = list.items[k];
        const std::string name = item["name"].text;
        SCOPED_TRACE(std::string(key) + " " + name);
        const auto line = table.find(name);
        ASSERT_NE(line, table.end());
        std::size_t w = first;
        for (const Column& c : columns) {
            if (std::string(c.key).empty()) {
                ++w;
                continue;
            }
            // A limiting name is the word after its limit; none has no name.
            const std::string limiting = std::string(c.key) + "Variable";
            ASSERT_LT(w, line->second.size());
            const bool whole = std::string(c.key) == "value" && k < integer.size() && integer[k];
            expectShown(line->second[w++], item[c.key], c, largestOf(list, c.key), whole);
            if (item.has(limiting) && !item[limiting].isNull())
                for (const std::string& part : words(item[limiting].text)) {
                    ASSERT_LT(w, line->second.size());
                    EXPECT_EQ(line->second[w++], part);
                }
        }
        EXPECT_EQ(w, line->second.size());
    }
}

// The words after `label` in the first line that starts with it.
std::vector<std::string> after(const std::vector<std::string>& text, const std::string& label) {
    for (const std::string& line : text)
        if (line.rfind(label, 0) == 0) return words(line.substr(label.size()));
    return {};
}

void expectSameReport(const Solution& s) {
    solve::ReportOptions o;
    o.ranges = true;
    const Report r = solve::buildReport(s, o);
    const std::vector<std::string> text = solve::reportText(r);
    const JsonValue doc = parseJson(solve::solutionJson(s));
    const bool integer = !doc["nodes"].isNull();
    const bool ranged =
        s.rangeScope != solve::RangeScope::None && s.rangeScope != solve::RangeScope::Quadratic;

    if (!doc["objective"].isNull()) {
        const std::vector<std::string> w = after(text, "Objective value: ");
        ASSERT_EQ(w.size(), 2u);
        EXPECT_LE(std::fabs(std::strtod(w[0].c_str(), nullptr) - doc["objective"].number),
                  5e-10 * std::fabs(doc["objective"].number));
        EXPECT_EQ(w[1], "(" + doc["sense"].text + ")");
    }
    for (const JsonValue& g : doc["goals"].items) {
        const std::string label = "Goal " + g["goal"].text + " (" + g["sense"].text + "): ";
        const std::vector<std::string> w = after(text, label);
        ASSERT_EQ(w.size(), 1u) << label;
        EXPECT_LE(std::fabs(std::strtod(w[0].c_str(), nullptr) - g["value"].number),
                  5e-10 * std::fabs(g["value"].number));
    }
    EXPECT_EQ(after(text, "Iterations: "), std::vector<std::string>{doc["iterations"].text});

    const std::map<std::string, TableRows> tables = textTables(text);
    std::vector<Column> variables = {{"value"}};
    if (!integer) variables.push_back({"reducedCost"});
    std::vector<bool> whole;
    for (const solve::VariableValue& v : s.variables)
        whole.push_back(v.integer);
    expectTable(doc, "variables", tables.at("Variables"), variables, 1, whole);
    std::vector<Column> constraints = {{"activity"}, {""}, {"rhs", true}, {"slack"}};
    if (!integer) constraints.push_back({"dual"});
    expectTable(doc, "constraints", tables.at("Constraints"), constraints);
    if (ranged) {
        // The basis status stands after the name.
        expectTable(doc, "variables", tables.at("Costs"), {{""}, {"costLower"}, {"costUpper"}}, 2);
        expectTable(doc, "constraints", tables.at("Right-hand sides"),
                    {{"rhs", true}, {"rhsLower"}, {"rhsUpper"}}, 2);
        for (const char* list : {"variables", "constraints"})
            for (const JsonValue& item : doc[list].items) {
                const auto& table =
                    tables.at(std::string(list) == "variables" ? "Costs" : "Right-hand sides");
                EXPECT_EQ(table.at(item["name"].text)[1], item["basis"].text) << item["name"].text;
            }
    }

    // The pages hold the text's lines, word for word and in the same order.
    std::vector<std::string> rows;
    for (const ReportPage& p : reportPages(r))
        for (const ReportRow& row : p)
            rows.push_back(row.text);
    std::size_t at = 0;
    for (const std::string& line : text) {
        if (line.empty()) continue;
        while (at < rows.size() && words(rows[at]) != words(line))
            ++at;
        ASSERT_LT(at, rows.size()) << "not on the pages: " << line;
    }
}

HostRecord decimals() {
    // min -1.2 X1 - 0.5 X2 + 3 X3: X1 <= 0.2, X2 <= 0.9, X3 >= 0.001 beside a row of
    // 1234567.5; optimum (0.2, 0.9, 0.001).
    HostRecord rec = recordWith(EditorKind::Orvane, 3,
                                {{{1, 0, 0}, 1, 0.2f},
                                 {{0, 1, 0}, 1, 0.9f},
                                 {{1, 1, 1}, 1, 1234567.5f},
                                 {{0, 0, 1}, -1, 0.001f}});
    rec.problemName = "DECIMALS";
    rec.store.varName(3 + 3) = "BIG";
    setObjective(rec, {-1.2f, -0.5f, 3}, -1);
    return rec;
}

HostRecord mixedInteger() {
    // max 10 X1 + 13 X2 + 7 X3 + 0.5 X4, X1..X3 binary: 3 X1 + 4 X2 + 2 X3 + X4 <= 7.5.
    HostRecord rec = recordWith(EditorKind::Orvane, 4, {{{3, 4, 2, 1}, 1, 7.5f}});
    rec.setModelKind(ModelKind::IntegerLinear);
    rec.problemName = "PACK";
    setObjective(rec, {10, 13, 7, 0.5f}, 1);
    for (int j = 1; j <= 3; ++j)
        rec.store.varKind(j) = 2;
    rec.store.varUpper(4) = 1;
    return rec;
}

HostRecord goals() {
    // max 3 X1 + 2 X2, then min X1 + X2: X1 + X2 <= 10, X1 - X2 <= 2.
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, -1}, 1, 2}}, 2);
    setGoal(rec, 1, {3, 2}, 1);
    setGoal(rec, 2, {1, 1}, -1);
    return rec;
}

HostRecord quadratic() {
    // min -2 X1 - 3 X2 + X3 + X1^2 + X1 X2 + 2 X2^2 + 0.5 X3^2 - 0.5 X3 X1 over
    // X1 + X2 + X3 >= 2, X1 + 2 X2 <= 3.
    HostRecord rec = recordWith(EditorKind::Muskal, 3, {{{1, 1, 1}, -1, 2}, {{1, 2, 0}, 1, 3}});
    setObjective(rec, {-2, -3, 1}, -1);
    rec.store.quadCoef(1, 1) = 1;
    rec.store.quadCoef(1, 2) = 1;
    rec.store.quadCoef(2, 2) = 2;
    rec.store.quadCoef(3, 1) = -0.5f;
    rec.store.quadCoef(3, 3) = 0.5f;
    return rec;
}

TEST(ReportRenderings, TextPagesAndJsonShowTheSameValues) {
    const std::pair<const char*, std::function<HostRecord()>> models[] = {
        {"decimals", decimals},    {"afiro", [] { return readPublicModel("afiro"); }},
        {"integer", mixedInteger}, {"goals", goals},
        {"quadratic", quadratic},
    };
    for (const auto& [what, model] : models) {
        SCOPED_TRACE(what);
        solve::SolveOptions options;
        options.ranges = true;
        const Solution s = solve::solveRecord(model(), options);
        ASSERT_EQ(s.outcome, solve::Outcome::Optimal);
        expectSameReport(s);
    }
}

}  // namespace
}  // namespace oredit::test
