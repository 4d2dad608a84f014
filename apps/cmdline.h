// The command lines of the editors and of the host stand-in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace oredit {

// How --solve prints the solution: the report's text, or one JSON object.
enum class ReportFormat { Text, Json };

struct CommandLine {
    std::string recordFile;                    // --record FILE, else the family's default record
    std::optional<int> kind;                   // --kind N (editors)
    std::optional<int> entry;                  // --entry N (editors)
    bool noHost = false;                       // --no-host (editors)
    bool dump = false;                         // --dump (host stand-in)
    bool solve = false;                        // --solve (host stand-in)
    double timeLimit = 0;                      // --time-limit S with --solve, seconds (0: none)
    ReportFormat format = ReportFormat::Text;  // --format text|json with --solve
    bool ranges = false;       // --ranges with --solve: the report's section "Ranges"
    bool recordGiven = false;  // --record was named
    // The model of a file instead of the record's (host stand-in): --model FILE, read as MPS
    // with --mps; with --record the record file is written with it, an existing one only
    // with --replace. --write-mps FILE writes the model held as MPS.
    std::string modelFile;
    bool mps = false;
    bool replace = false;
    std::string writeMps;
    bool help = false;
    bool version = false;
};

enum class ProgramRole { Editor, Host };

// Parses argv[1..]; on a bad argument returns nullopt and sets `error` to a one-line reason.
// Without --record the record file is `defaultRecord` (in the current directory).
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, ProgramRole role,
                                            const std::string& defaultRecord, std::string& error);

std::string usageText(const std::string& program, ProgramRole role,
                      const std::string& defaultRecord);

}  // namespace oredit
