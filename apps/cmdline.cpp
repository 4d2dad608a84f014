#include "apps/cmdline.h"

#include <charconv>
#include <cmath>

namespace oredit {

namespace {

bool parseInteger(const std::string& text, int& value) {
    // Counts and codes are 16-bit signed integers.
    long v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last || text.empty()) return false;
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

// A time limit in seconds: a finite number above 0.
bool parseSeconds(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && p == last && !text.empty() && std::isfinite(value) && value > 0;
}

// What --model, --mps, --replace and --write-mps need of the rest of the command line.
std::string modelFileArgumentError(const CommandLine& cl) {
    const bool model = !cl.modelFile.empty();
    if (cl.mps && !model) return "--mps goes with --model";
    if (cl.replace && !(model && cl.recordGiven)) return "--replace goes with --model and --record";
    if (cl.dump && (model || !cl.writeMps.empty()))
        return "--dump does not go with --model or --write-mps";
    if (model && !cl.solve && !cl.recordGiven && cl.writeMps.empty())
        return "--model needs --solve, --record or --write-mps";
    return {};
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, ProgramRole role,
                                            const std::string& defaultRecord, std::string& error) {
    CommandLine cl;
    cl.recordFile = defaultRecord;
    bool editor = role == ProgramRole::Editor;
    bool timeLimitGiven = false;
    bool formatGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](std::optional<int>& out) {
            std::string text;
            if (!value(text)) return false;
            int v = 0;
            if (!parseInteger(text, v)) {
                error = a + " needs a whole number from -32768 to 32767, not \"" + text + "\"";
                return false;
            }
            out = v;
            return true;
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--record") {
            if (!value(cl.recordFile)) return std::nullopt;
            if (cl.recordFile.empty()) {
                error = "--record needs a file name";
                return std::nullopt;
            }
            cl.recordGiven = true;
        } else if (editor && a == "--kind") {
            if (!number(cl.kind)) return std::nullopt;
        } else if (editor && a == "--entry") {
            if (!number(cl.entry)) return std::nullopt;
        } else if (editor && a == "--no-host") {
            cl.noHost = true;
        } else if (!editor && a == "--dump") {
            cl.dump = true;
        } else if (!editor && a == "--solve") {
            cl.solve = true;
        } else if (!editor && (a == "--model" || a == "--write-mps")) {
            std::string& file = a == "--model" ? cl.modelFile : cl.writeMps;
            if (!value(file)) return std::nullopt;
            if (file.empty()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
        } else if (!editor && (a == "--mps" || a == "--replace")) {
            (a == "--mps" ? cl.mps : cl.replace) = true;
        } else if (!editor && a == "--time-limit") {
            std::string text;
            if (!value(text)) return std::nullopt;
            if (!parseSeconds(text, cl.timeLimit)) {
                error = "--time-limit needs a number of seconds above 0, not \"" + text + "\"";
                return std::nullopt;
            }
            timeLimitGiven = true;
        } else if (!editor && a == "--ranges") {
            cl.ranges = true;
        } else if (!editor && a == "--format") {
            std::string text;
            if (!value(text)) return std::nullopt;
            if (text != "text" && text != "json") {
                error = "--format needs text or json, not \"" + text + "\"";
                return std::nullopt;
            }
            cl.format = text == "json" ? ReportFormat::Json : ReportFormat::Text;
            formatGiven = true;
        } else {
            error = "unknown argument \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    if (timeLimitGiven && !cl.solve) {
        error = "--time-limit goes with --solve";
        return std::nullopt;
    }
    if (cl.ranges && !cl.solve) {
        error = "--ranges goes with --solve";
        return std::nullopt;
    }
    if (formatGiven && !cl.solve) {
        error = "--format goes with --solve";
        return std::nullopt;
    }
    if (cl.solve && cl.dump) {
        error = "--solve and --dump do not go together";
        return std::nullopt;
    }
    if (std::string why = modelFileArgumentError(cl); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return cl;
}

std::string usageText(const std::string& program, ProgramRole role,
                      const std::string& defaultRecord) {
    std::string u;
    if (role == ProgramRole::Editor) {
        u = "Usage: " + program +
            " [--record FILE] [--kind N] [--entry N] [--no-host]\n"
            "\n"
            "Runs one action of the model editor on the record FILE and hands the record\n"
            "back to its host module.\n"
            "\n"
            "  --record FILE  the record file (default " +
            defaultRecord +
            ", the record of its host\n"
            "                 module, in the current directory); a missing file starts\n"
            "                 from a fresh record\n"
            "  --kind N       set modelKind before start-up\n"
            "  --entry N      set EntryMode before start-up: 1 or 2 new model, 3 read a data\n"
            "                 file, 4 or 5 display/print/save, 6 save, 7 modify\n"
            "  --no-host      at hand-back print \"hand-back to MODULE\" instead of starting\n"
            "                 the host module\n"
            "  --help         show this text\n"
            "  --version      show the version\n"
            "\n"
            "Keys: F8 prints the screen, F9 hands back, F10 ends the program. Where the\n"
            "terminal cannot send Ctrl-End, Ctrl-E stands for it.\n"
            "Settings: OREDIT_PRINTER (a file to append to, or \"|command args\"; default\n"
            "PRN.TXT in the current directory), OREDIT_DRIVE_A, OREDIT_DRIVE_B and\n"
            "OREDIT_DRIVE_C (directories of the drives; C: defaults to the current\n"
            "directory), OREDIT_HELP_DIR (where the help text files are looked for after\n"
            "the current directory).\n";
    } else {
        u = "Usage: " + program +
            " [--record FILE] [--dump | --solve [--time-limit S] [--ranges] [--format F]]\n"
            "       " +
            program +
            " [--model FILE [--mps] [--replace]] [--record FILE]\n"
            "             [--write-mps OUT] [--solve [--time-limit S] [--ranges] [--format F]]\n"
            "\n"
            "The host module: a menu of the editor actions and the solving side of the\n"
            "package. The chosen action is written to the record and the editor is started\n"
            "with it; the editor starts this module again when it is done. The item that\n"
            "solves the model does so here, in the host. Quit ends the package.\n"
            "\n"
            "  --record FILE  the record file (default " +
            defaultRecord +
            " in the current directory;\n"
            "                 TORVA.REC for torva and melki, DASSO.REC for dasso,\n"
            "                 PINTRA.REC for pintra)\n"
            "  --dump         print the record as JSON and end\n"
            "  --solve        solve the model held in the record, print the solution report\n"
            "                 and end: status 0 with a solution, 1 without one (infeasible,\n"
            "                 unbounded, not convex, no model held, or stopped before one)\n"
            "  --time-limit S stop solving after S seconds (with --solve); an integer model\n"
            "                 then reports its best solution and the gap\n"
            "                 (status 2: bad arguments, or FILE missing or not a record)\n"
            "  --ranges       add the section Ranges to the report (with --solve): how far\n"
            "                 each cost and right-hand side may move, and the basis status\n"
            "  --format F     what --solve prints: text (the report; the default) or json\n"
            "                 (one JSON object with every value, ranges included)\n"
            "  --model FILE   the model of the model file FILE instead of the record's, read\n"
            "                 as the editor reads it (status 2 for a file it refuses, the\n"
            "                 reason and line on standard error); with --record also written\n"
            "                 to the record file, an existing one only with --replace\n"
            "  --mps          FILE is an MPS file (not for goal models)\n"
            "  --write-mps OUT  write the model held as an MPS file OUT (status 2 for a goal\n"
            "                 model, which has no MPS form)\n"
            "  --help         show this text\n"
            "  --version      show the version\n"
            "\n"
            "Started as torva or melki it runs the linear editor orvane (melki for integer\n"
            "models); as dasso the goal editor taberin; as pintra the quadratic editor\n"
            "muskal. The colours follow the terminal: a terminal without colours, or\n"
            "NO_COLOR set, gives the monochrome colours.\n";
    }
    return u;
}

}  // namespace oredit
