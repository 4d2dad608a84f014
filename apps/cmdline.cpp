/*
 * Turns a list of arguments into a CommandLine and builds the help text. parseCommandLine moves
 * one Arguments cursor over the list, offers each argument to the common options first and then to
 * those of the program's role, and ends at the first failure. The readers take an option's value
 * from the same cursor, so the loop goes on behind it. Rules between options are checked after the
 * last argument, with Given recording options that were named, so the order of options does not
 * matter. Reasons for failure all end up in the caller's `error`.
 */
#include "apps/cmdline.h"

#include <charconv>
#include <cmath>

namespace oredit {

namespace {

// Sets `value` only on success. "-5" passes; "", "12x", " 5" and "+5" fail, since from_chars skips
// no blanks and takes no plus sign.
bool parseInteger(const std::string& text, int& value) {
    // Counts and codes are 16-bit signed integers.
    long v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last || text.empty()) return false;
    // Tested on the long, before the cast: 32767 passes, 32768 is refused.
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

// A time limit in seconds: a finite number above 0.
bool parseSeconds(const std::string& text, double& value) {
    // Unlike parseInteger this may write `value` and still return false: "-1" leaves -1 in it. The
    // caller then gives up the whole command line, so the number is not used.
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, value);
    // from_chars also reads "inf" and "nan" as numbers, which is why isfinite is needed. "1e3"
    // gives 1000; "5s" fails because reading stops before the end.
    return ec == std::errc() && p == last && !text.empty() && std::isfinite(value) && value > 0;
}

// What --model, --mps, --replace and --write-mps need of the rest of the command line.
std::string modelFileArgumentError(const CommandLine& cl) {
    // fileName refuses an empty name, so a non-empty modelFile means that --model was given.
    const bool model = !cl.modelFile.empty();
    if (cl.mps && !model) return "--mps goes with --model";
    // Both partners are needed: --model with --replace but no --record fails here, as no record
    // file was named to be replaced.
    if (cl.replace && !(model && cl.recordGiven)) return "--replace goes with --model and --record";
    if (cl.dump && (model || !cl.writeMps.empty()))
        return "--dump does not go with --model or --write-mps";
    // A model read from a file must go somewhere: it is solved, stored in a record or written as
    // MPS. --model alone fails; --model with --record passes.
    if (model && !cl.solve && !cl.recordGiven && cl.writeMps.empty())
        return "--model needs --solve, --record or --write-mps";
    return {};
}

// The options given that only go with others.
struct Given {
    bool timeLimit = false;
    // --format text leaves CommandLine::format at its default, so the field cannot show that the
    // option was named. Without this flag it would pass unnoticed where --solve is absent.
    bool format = false;
};

// What the options need of each other, the first failure's reason; empty when they agree.
std::string combinationError(const CommandLine& cl, const Given& given) {
    // The order of the checks decides which reason is shown: --ranges with --dump and no --solve
    // is reported for --ranges, not for --dump.
    if (given.timeLimit && !cl.solve) return "--time-limit goes with --solve";
    if (cl.ranges && !cl.solve) return "--ranges goes with --solve";
    if (given.format && !cl.solve) return "--format goes with --solve";
    if (cl.solve && cl.dump) return "--solve and --dump do not go together";
    return modelFileArgumentError(cl);
}

// The arguments in turn; a value an option takes is the argument after it. A failure
// leaves its reason in `error`.
class Arguments {
  public:
    // Keeps references to both arguments, so the list and the error string must outlive this
    // object.
    Arguments(const std::vector<std::string>& args, std::string& error)
        : error(error), args_(args) {}
    bool more() const { return at_ < args_.size(); }
    // Call only while more() is true, as the index is not checked. The reference points into the
    // argument list, so an option's name stays usable after its value has been taken.
    const std::string& next() { return args_[at_++]; }

    // Takes the next argument whatever it looks like: "--record --dump" makes "--dump" the file
    // name and does not set the dump switch.
    bool value(const std::string& option, std::string& out) {
        if (!more()) {
            error = option + " needs a value";
            return false;
        }
        out = next();
        return true;
    }
    // An empty argument, as a script passes for an unset variable in quotes, is taken from the
    // list and then refused.
    bool fileName(const std::string& option, std::string& out) {
        if (!value(option, out)) return false;
        if (out.empty()) error = option + " needs a file name";
        return !out.empty();
    }
    // `out` is set only after the number has parsed, so a failure leaves it as it was. If the
    // option is repeated, the last value stands.
    bool number(const std::string& option, std::optional<int>& out) {
        std::string text;
        if (!value(option, text)) return false;
        int v = 0;
        if (!parseInteger(text, v)) {
            error = option + " needs a whole number from -32768 to 32767, not \"" + text + "\"";
            return false;
        }
        out = v;
        return true;
    }

    // Public so that the option readers can leave a reason of their own for a value this class
    // does not judge.
    std::string& error;

  private:
    const std::vector<std::string>& args_;
    // Index of the next unread argument; equal to the size of the list when none is left.
    std::size_t at_ = 0;
};

// Failed means that the reason is already in `error`. NotOurs means that nothing was taken from
// the cursor, so another reader may still try the same argument; a new reader must keep to that.
enum class OptionRead { Read, Failed, NotOurs };

OptionRead readResult(bool ok) {
    return ok ? OptionRead::Read : OptionRead::Failed;
}

// The options of every program.
OptionRead readCommonOption(Arguments& in, const std::string& a, CommandLine& cl) {
    // Neither --help nor --version ends the reading, so "--help --bogus" is still refused as an
    // unknown argument.
    if (a == "--help" || a == "-h") {
        cl.help = true;
    } else if (a == "--version") {
        cl.version = true;
    } else if (a == "--record") {
        if (!in.fileName(a, cl.recordFile)) return OptionRead::Failed;
        // recordFile already holds the default, so it cannot show whether the option was given.
        // Naming the default file explicitly counts as given, which the rules for --model and
        // --replace depend on.
        cl.recordGiven = true;
    } else {
        return OptionRead::NotOurs;
    }
    return OptionRead::Read;
}

OptionRead readEditorOption(Arguments& in, const std::string& a, CommandLine& cl) {
    // Only the 16-bit range is checked for both numbers here; dispatch in the editor's main line
    // raises an error for an entry code outside its range.
    if (a == "--kind") return readResult(in.number(a, cl.kind));
    if (a == "--entry") return readResult(in.number(a, cl.entry));
    if (a != "--no-host") return OptionRead::NotOurs;
    cl.noHost = true;
    return OptionRead::Read;
}

// The options that take a value of their own form: the time limit and the report format.
OptionRead readSolveOption(Arguments& in, const std::string& a, CommandLine& cl, Given& given) {
    // Receives the raw value of whichever option matches; it is parsed or compared before anything
    // is marked as given.
    std::string text;
    if (a == "--time-limit") {
        if (!in.value(a, text)) return OptionRead::Failed;
        if (!parseSeconds(text, cl.timeLimit)) {
            in.error = "--time-limit needs a number of seconds above 0, not \"" + text + "\"";
            return OptionRead::Failed;
        }
        given.timeLimit = true;
    } else if (a == "--format") {
        if (!in.value(a, text)) return OptionRead::Failed;
        // The comparison is exact, so "JSON" is refused.
        if (text != "text" && text != "json") {
            in.error = "--format needs text or json, not \"" + text + "\"";
            return OptionRead::Failed;
        }
        cl.format = text == "json" ? ReportFormat::Json : ReportFormat::Text;
        given.format = true;
    } else {
        return OptionRead::NotOurs;
    }
    return OptionRead::Read;
}

OptionRead readHostOption(Arguments& in, const std::string& a, CommandLine& cl, Given& given) {
    if (a == "--model") return readResult(in.fileName(a, cl.modelFile));
    if (a == "--write-mps") return readResult(in.fileName(a, cl.writeMps));
    // These switches differ only in the field they set, so the name selects a pointer to it. Null
    // means that none matched, and the argument goes on to readSolveOption, whose NotOurs makes it
    // unknown.
    bool* flag = a == "--dump"      ? &cl.dump
                 : a == "--solve"   ? &cl.solve
                 : a == "--mps"     ? &cl.mps
                 : a == "--replace" ? &cl.replace
                 : a == "--ranges"  ? &cl.ranges
                                    : nullptr;
    if (flag == nullptr) return readSolveOption(in, a, cl, given);
    *flag = true;
    return OptionRead::Read;
}

}  // namespace

// With "--solve --time-limit 5" as a host, the first pass sets solve, the second takes "5" along
// with its option, and the combination check passes. `error` is left untouched on success.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, ProgramRole role,
                                            const std::string& defaultRecord, std::string& error) {
    CommandLine cl;
    // Set before the loop so that --record can replace it.
    cl.recordFile = defaultRecord;
    Given given;
    Arguments in(args, error);
    while (in.more()) {
        const std::string& a = in.next();
        OptionRead read = readCommonOption(in, a, cl);
        // Only the reader of the program's own role is asked, so an editor given --solve answers
        // with "unknown argument".
        if (read == OptionRead::NotOurs)
            read = role == ProgramRole::Editor ? readEditorOption(in, a, cl)
                                               : readHostOption(in, a, cl, given);
        if (read == OptionRead::Failed) return std::nullopt;
        if (read == OptionRead::NotOurs) {
            error = "unknown argument \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop because an option may come before the one it needs: "--ranges
    // --solve" is as good as "--solve --ranges".
    if (std::string why = combinationError(cl, given); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return cl;
}

// The text is written by hand and nothing ties it to the readers above, so an option added or
// changed there must be changed here too. The program name and the default record are spliced in
// between the literals; a long name lengthens its line without wrapping it.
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
