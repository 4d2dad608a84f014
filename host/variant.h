// What differs between the three editors, described once. Screens consult these fields
// (or the small predicates) instead of testing which editor they run in.
#pragma once

#include <string>
#include <vector>

#include "host/modelcodes.h"

namespace oredit {

enum class EditorKind { Orvane, Taberin, Muskal };

struct ArrayEntry;  // host/recordlayout.h

// The objective a model of the editor has: one linear row (objCoef, with objSense); numGoals
// prioritised rows (goalCoef, each with its goalSense); or the linear row and the quadratic
// part quadCoef.
enum class ObjectiveKind { Linear, Goals, Quadratic };

struct Variant {
    EditorKind kind;
    const char* programName;  // "orvane"
    const char* modelWord;    // "LP", "GP", "QP": titles of entry screens
    const char* helpFile;     // the editor's own help text file for free-format entry
    int freeHelpSkip;         // items of that file before the 23 help lines
    int helpFirstGroup;       // help lines in the first (normal-style) group of the help screen
    int nameTableSize;        // entries of the varName table
    ModelFileKind saveKind;   // the layout the native writer writes
    // The layouts the native reader accepts.
    std::vector<ModelFileKind> readKinds;
    const char* wrongKindMessage;  // row 25 when a file's kind code is refused
    bool hasMps;                   // MPS reader and writer
    bool hasVarKinds;              // varKind (continuous, integer, binary)
    // What the objective is; host/objective.h answers every question about its rows.
    ObjectiveKind objective;
    // The store's per-constraint arrays have auxRows (about 1.333 m5) auxiliary places, and
    // the record field auxRows takes the place of a host field.
    bool hasAuxRows;
    bool normalisesRows;  // normaliseRows after reads, header entry and menu actions
    bool hasPacking;      // packColumns (else countNonzeros)
    int hostBytes10;      // size of host field 10 (integer) or 0 when absent
    int hostBytes17;      // host fields after packColumn
    int hostBytes19;      // host fields after freeNode
    // The record's arrays in record order (host/recordlayout.h), and the code of that
    // layout in the header of the record file.
    const std::vector<ArrayEntry>& (*recordArrays)();
    int recordLayoutCode;
    // The record file in the current directory when none is named: one per family of
    // host and editor, so the families can share a folder.
    const char* defaultRecordFile;

    // The fixed-format screens' own differences, each stated for itself.
    bool goalCountInHeaderField1;   // header field 1 is the goal count, under a fixed label
    bool fixedBoundsLabel;          // header field 7 has a fixed label, not a help line
    bool modelKindTwoForcesBounds;  // an integer-linear model (modelKind 2) gets the bounds screen
    // On modelKind 2 the bounds screen follows the coefficient pages, in place of their
    // closing text, as it does on the bounds flag (in the entry and the display alike).
    bool modelKindTwoBoundsFollow;
    bool ctrlEndAlwaysCloses;  // Ctrl-End on the pages shows the closing text whatever follows
    // The listing writes a positive number without the blank that stands for its sign.
    bool unsignedPositiveTerms;

    // Screens that exist only for goals (goal entry, goal commands, the goal count) ask this.
    bool hasGoals() const { return objective == ObjectiveKind::Goals; }
    bool hasQuadratic() const { return objective == ObjectiveKind::Quadratic; }

    // "Free Format LP Model Entry for " and the like.
    std::string freeFormatTitlePrefix() const;
    // "LP Model Entry for ".
    std::string headerTitlePrefix() const;
    // "Enter the Coefficients of the LP Model".
    std::string newModelPageTitle() const;
};

const Variant& variantFor(EditorKind kind);
// Looks a variant up by its program name; nullptr when there is none of that name.
const Variant* variantByName(const std::string& programName);
// Looks a variant up by the layout code of a record file; nullptr for an unknown code.
const Variant* variantByRecordLayoutCode(int code);

}  // namespace oredit
