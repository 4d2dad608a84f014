// Start-up of an editor as a whole process, to its first screen: the program is started
// on a pseudo-terminal with a record file; with EntryMode 0 it clears the screen, hands
// back at once, writes the record and ends, so one run is start-up, the first screen
// and the way out.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string binDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().string();  // benchmarks are built beside the programs
}

// Runs one editor on a fresh 80x25 terminal; returns its exit status.
int runOnce(const std::string& program, const std::string& record) {
    int master = -1;
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return -1;
    if (pid == 0) {
        ::setenv("TERM", "xterm", 1);
        std::string opt = "--record", entry = "--entry", zero = "0", nohost = "--no-host";
        std::string prog = program, rec = record;
        std::vector<char*> argv{prog.data(), opt.data(),    rec.data(), entry.data(),
                                zero.data(), nohost.data(), nullptr};
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    char buf[8192];
    int status = 0;
    while (true) {
        struct pollfd p {
            master, POLLIN, 0
        };
        if (::poll(&p, 1, 100) > 0) {
            if (::read(master, buf, sizeof buf) <= 0) break;
        } else if (::waitpid(pid, &status, WNOHANG) == pid) {
            ::close(master);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    ::waitpid(pid, &status, 0);
    ::close(master);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_EditorStartup(benchmark::State& state, const char* editor) {
    std::string program = binDir() + "/" + editor;
    fs::path dir = fs::temp_directory_path() / ("oredit-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string record = (dir / "bench.rec").string();
    for (auto _ : state) {
        if (runOnce(program, record) != 0) {
            state.SkipWithError("the editor did not end with status 0");
            break;
        }
    }
    fs::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_EditorStartup, orvane, "orvane")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EditorStartup, taberin, "taberin")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EditorStartup, muskal, "muskal")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
