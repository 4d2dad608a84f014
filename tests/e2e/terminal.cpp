/*
 * Runs a program in a terminal session of its own and lets a test type at it and read its screen
 * as 25 rows of 80 code points. start() writes a script into the object's temporary folder and
 * hands it to the server. The waits poll capture(), which stores each screen in last_. row(),
 * textAt(), trimmedRow() and dump() read that stored screen, so they show the moment of the latest
 * capture, and a test waits for a text before it reads rows.
 */
#include "tests/e2e/terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace oredit::e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPollMs = 25;

// The lead byte gives the length: E2 94 80 starts with binary 1110, so it takes three bytes and
// becomes U+2500. A byte that is no valid lead counts as one code point of its own value, so the
// loop always advances.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

Terminal::Terminal() {
    // The process id and this counter together keep apart the folders of parallel test processes
    // and of several terminals in one test.
    static int made = 0;
    dir_ = fs::temp_directory_path() /
           ("oredit-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // An earlier process with the same id may have left its folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

Terminal::~Terminal() {
    stop();
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool Terminal::start(const std::string& program, const std::vector<std::string>& args) {
    stop();
    // A server of its own for every run (a killed server's socket can linger a moment),
    // and a script of its own.
    ++runs_;
    test::RunScript run;
    run.dir = dir_;
    run.env.emplace_back("OREDIT_HELP_DIR", OREDIT_SOURCE_DATA_DIR);
    for (const auto& [name, value] : env_)
        run.env.emplace_back(name, value);
    run.command = test::shellQuoted(std::string(OREDIT_BIN_DIR) + "/" + program);
    for (const auto& a : args)
        run.command += " " + test::shellQuoted(a);
    fs::path script = dir_ / ("run" + std::to_string(runs_) + ".sh");
    test::writeRunScript(script, run);
    // Without this, row() would go on showing the previous run's screen until the next capture.
    last_.clear();
    return server_.start("e", script);
}

void Terminal::stop() {
    server_.stop();
}

void Terminal::type(const std::string& text) {
    server_.text(text);
}

void Terminal::press(const std::string& key) {
    server_.keys(key);
}

// Always returns 25 rows of 80 code points, cutting or padding what the server gives, so callers
// can index without checking sizes. Rows are decoded before resizing because a box character takes
// several bytes but one column.
std::vector<std::u32string> Terminal::capture() {
    std::istringstream in(server_.capture(false, true));
    std::vector<std::u32string> rows;
    std::string l;
    while (std::getline(in, l) && rows.size() < kRows) {
        std::u32string r = decodeUtf8(l);
        r.resize(kCols, U' ');
        rows.push_back(r);
    }
    while (rows.size() < kRows)
        rows.push_back(std::u32string(kCols, U' '));
    last_ = rows;
    return rows;
}

// Matches row by row, so a text that runs over a row's end is not found.
bool Terminal::waitFor(const std::string& text, int timeoutMs) {
    return test::pollUntil(timeoutMs, kPollMs, [&] {
        for (const auto& r : capture())
            if (encodeUtf8(r).find(text) != std::string::npos) return true;
        return false;
    });
}

// A row outside 1 to 25 never matches, while an empty text matches any other row, which makes such
// a call a plain refresh of last_.
bool Terminal::waitForRow(int row, const std::string& text, int timeoutMs) {
    return test::pollUntil(timeoutMs, kPollMs, [&] {
        auto rows = capture();
        return row >= 1 && row <= kRows &&
               encodeUtf8(rows[row - 1]).find(text) != std::string::npos;
    });
}

int Terminal::waitForAnyOnRow(int row, const std::vector<std::string>& texts, int timeoutMs) {
    int found = -1;
    test::pollUntil(timeoutMs, kPollMs, [&] {
        auto rows = capture();
        std::string shown = row >= 1 && row <= kRows ? encodeUtf8(rows[row - 1]) : "";
        // The loop does not stop at a match, so if several texts are on the row the last one in
        // the list wins.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (shown.find(texts[i]) != std::string::npos) found = static_cast<int>(i);
        return found >= 0;
    });
    return found;
}

// Returns -1 on a timeout and also when no row begins with the marker; a row "EXIT=0" gives 0.
int Terminal::waitExit(int timeoutMs) {
    if (!waitFor("EXIT=", timeoutMs)) return -1;
    for (const auto& r : last_) {
        std::string s = encodeUtf8(r);
        if (s.rfind("EXIT=", 0) == 0) return std::atoi(s.c_str() + 5);
    }
    return -1;
}

std::string Terminal::cursor() const {
    auto [r, c] = server_.cursor();
    return std::to_string(r) + "," + std::to_string(c);
}

// Asks the server for the cursor alone and leaves last_ as it was, so row() may still show an
// older screen afterwards.
bool Terminal::waitForCursor(int r, int c, int timeoutMs) {
    const std::string wanted = std::to_string(r) + "," + std::to_string(c);
    return test::pollUntil(timeoutMs, kPollMs, [&] { return cursor() == wanted; });
}

std::string Terminal::row(int r) {
    if (last_.empty()) capture();
    if (r < 1 || r > kRows) return {};
    return encodeUtf8(last_[r - 1]);
}

std::string Terminal::textAt(int r, int c, int width) {
    if (last_.empty()) capture();
    if (r < 1 || r > kRows || c < 1 || c > kCols) return {};
    // Column and width count code points, not bytes; substr cuts a width that reaches past column
    // 80.
    return encodeUtf8(last_[r - 1].substr(c - 1, width));
}

std::string Terminal::trimmedRow(int r) {
    std::string s = row(r);
    // On a blank row the search returns npos, and adding 1 wraps to 0, so the whole row is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string Terminal::dump() {
    std::string out = "\n";
    for (int r = 1; r <= kRows; ++r) {
        std::string n = std::to_string(r);
        out += std::string(3 - n.size(), ' ') + n + "|" + row(r) + "|\n";
    }
    return out;
}

// Takes a fresh capture that is neither stored in last_ nor fitted to 80 columns.
std::string Terminal::attributedRow(int r) {
    std::istringstream in(server_.capture(true, true));
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (i == r) return l;
    return {};
}

// Binary mode keeps CR LF as written. A missing file reads as an empty string, so use exists() to
// tell the two apart.
std::string Terminal::readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Terminal::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

bool Terminal::exists(const std::string& name) const {
    return fs::exists(dir_ / name);
}

std::string Terminal::runTool(const std::string& program,
                              const std::vector<std::string>& args) const {
    std::string cmd = "cd " + test::shellQuoted(dir_.string()) + " && " +
                      test::shellQuoted(std::string(OREDIT_BIN_DIR) + "/" + program);
    for (const auto& a : args)
        cmd += " " + test::shellQuoted(a);
    // Input from /dev/null gives a program that reads it end of file instead of a hang, and error
    // output joins the returned text.
    return test::runCommand(cmd + " </dev/null 2>&1");
}

// Returns the raw text of the value after the first match of the key, at whatever depth; strings
// keep their quotes. For key a in {"a":[1,2],"b":3} the comma at depth 1 is passed over and the
// one after the bracket ends the value, giving [1,2]. A missing key gives an empty string.
std::string jsonField(const std::string& json, const std::string& key) {
    std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return {};
    std::size_t begin = at + key.size() + 3;
    int depth = 0;
    bool inText = false;
    for (std::size_t i = begin; i < json.size(); ++i) {
        char c = json[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') inText = true;
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the enclosing object or array, so the value
            // was its last.
            if (depth == 0) return json.substr(begin, i - begin);
            --depth;
        }
        if (c == ',' && depth == 0) return json.substr(begin, i - begin);
    }
    return json.substr(begin);
}

std::string visible(const std::string& bytes) {
    std::string out;
    // Unsigned, so that bytes from 128 up print as two hex digits rather than as negative numbers.
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>\n";
        else if (c == '\f')
            out += "<FF>";
        else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            out += buf;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace oredit::e2e
