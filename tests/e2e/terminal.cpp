#include "tests/e2e/terminal.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace oredit::e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPollMs = 25;

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string runCommand(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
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

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
}

}  // namespace

bool haveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

Terminal::Terminal() {
    static int made = 0;
    dir_ = fs::temp_directory_path() /
           ("oredit-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

Terminal::~Terminal() {
    stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string Terminal::tmux(const std::string& args) const {
    return runCommand("tmux -S " + shellQuoted(socket_) + " " + args + " 2>/dev/null");
}

bool Terminal::start(const std::string& program, const std::vector<std::string>& args) {
    stop();
    // A server of its own for every run: a killed server's socket can linger a moment.
    socket_ = (dir_ / ("tmux" + std::to_string(++runs_) + ".sock")).string();
    std::string script = "run" + std::to_string(runs_) + ".sh";
    {
        std::ofstream sh(dir_ / script);
        sh << "cd " << shellQuoted(dir_.string()) << " || exit 1\n"
           << "export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=screen\n"
           << "export OREDIT_HELP_DIR=" << shellQuoted(OREDIT_SOURCE_DATA_DIR) << "\n";
        for (const auto& [name, value] : env_)
            sh << "export " << name << "=" << shellQuoted(value) << "\n";
        sh << shellQuoted(std::string(OREDIT_BIN_DIR) + "/" + program);
        for (const auto& a : args)
            sh << " " << shellQuoted(a);
        sh << "\necho EXIT=$?\nsleep 600\n";
    }
    std::string cmd = "tmux -S " + shellQuoted(socket_) +
                      " -f /dev/null new-session -d -s e -x 80 -y 25 " +
                      shellQuoted("sh " + shellQuoted((dir_ / script).string()));
    running_ = std::system(cmd.c_str()) == 0;
    last_.clear();
    return running_;
}

void Terminal::stop() {
    if (!running_) return;
    tmux("kill-server");
    running_ = false;
}

void Terminal::type(const std::string& text) {
    tmux("send-keys -t e -l -- " + shellQuoted(text));
}

void Terminal::press(const std::string& key) {
    tmux("send-keys -t e " + key);
}

std::vector<std::u32string> Terminal::capture() {
    std::istringstream in(tmux("capture-pane -p -N -t e"));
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

bool Terminal::waitFor(const std::string& text, int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        for (const auto& r : capture())
            if (encodeUtf8(r).find(text) != std::string::npos) return true;
        pause();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

bool Terminal::waitForRow(int row, const std::string& text, int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        auto rows = capture();
        if (row >= 1 && row <= kRows && encodeUtf8(rows[row - 1]).find(text) != std::string::npos)
            return true;
        pause();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

int Terminal::waitForAnyOnRow(int row, const std::vector<std::string>& texts, int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        auto rows = capture();
        std::string shown = row >= 1 && row <= kRows ? encodeUtf8(rows[row - 1]) : "";
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (shown.find(texts[i]) != std::string::npos) return static_cast<int>(i);
        pause();
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

int Terminal::waitExit(int timeoutMs) {
    if (!waitFor("EXIT=", timeoutMs)) return -1;
    for (const auto& r : last_) {
        std::string s = encodeUtf8(r);
        if (s.rfind("EXIT=", 0) == 0) return std::atoi(s.c_str() + 5);
    }
    return -1;
}

std::string Terminal::cursor() const {
    std::string at = tmux("display -p -t e '#{cursor_y},#{cursor_x}'");
    int y = std::atoi(at.c_str());
    std::size_t comma = at.find(',');
    int x = comma == std::string::npos ? -1 : std::atoi(at.c_str() + comma + 1);
    return std::to_string(y + 1) + "," + std::to_string(x + 1);
}

bool Terminal::waitForCursor(int r, int c, int timeoutMs) {
    const std::string wanted = std::to_string(r) + "," + std::to_string(c);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (cursor() == wanted) return true;
        pause();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::string Terminal::row(int r) {
    if (last_.empty()) capture();
    if (r < 1 || r > kRows) return {};
    return encodeUtf8(last_[r - 1]);
}

std::string Terminal::textAt(int r, int c, int width) {
    if (last_.empty()) capture();
    if (r < 1 || r > kRows || c < 1 || c > kCols) return {};
    return encodeUtf8(last_[r - 1].substr(c - 1, width));
}

std::string Terminal::trimmedRow(int r) {
    std::string s = row(r);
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

std::string Terminal::attributedRow(int r) {
    std::istringstream in(tmux("capture-pane -p -e -N -t e"));
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (i == r) return l;
    return {};
}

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
    std::string cmd = "cd " + shellQuoted(dir_.string()) + " && " +
                      shellQuoted(std::string(OREDIT_BIN_DIR) + "/" + program);
    for (const auto& a : args)
        cmd += " " + shellQuoted(a);
    return runCommand(cmd + " </dev/null 2>&1");
}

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
            if (depth == 0) return json.substr(begin, i - begin);
            --depth;
        }
        if (c == ',' && depth == 0) return json.substr(begin, i - begin);
    }
    return json.substr(begin);
}

std::string visible(const std::string& bytes) {
    std::string out;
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
