/*
 * Describes the three editors, for linear, goal and quadratic models, as constant tables of
 * settings, and finds one by kind, program name or record layout code. Shared code such as
 * effectiveKindOf reads a setting from the variant instead of testing the kind. The look-ups hand
 * out the constants themselves, which live as long as the program, so callers must not free them.
 * The title methods build their text from the variant's modelWord.
 */
#include "host/variant.h"

#include "host/recordlayout.h"

namespace oredit {

namespace {

// The one variant with hasVarKinds set: effectiveKindOf reads varKind from the store here and
// answers Continuous for the other two. recordArrays holds the function, not its result, so the
// layout table is not needed while these constants are set up.
const Variant kOrvane{
    .kind = EditorKind::Orvane,
    .programName = "orvane",
    .modelWord = "LP",
    .helpFile = "TORVA.TXT",
    .freeHelpSkip = 45,
    .helpFirstGroup = 14,
    .nameTableSize = 2000,
    .saveKind = ModelFileKind::Linear,
    .readKinds = {ModelFileKind::Linear, ModelFileKind::Goal, ModelFileKind::Dense21,
                  ModelFileKind::Dense22},
    .wrongKindMessage = "The data file is not an LP problem.  Please try again.",
    .hasMps = true,
    .hasVarKinds = true,
    .objective = ObjectiveKind::Linear,
    .hasAuxRows = false,
    .normalisesRows = true,
    .hasPacking = true,
    .hostBytes10 = 2,
    .hostBytes17 = 10,
    .hostBytes19 = 22,
    .recordArrays = linearRecordArrays,
    .recordLayoutCode = 1,
    .defaultRecordFile = "TORVA.REC",
    .goalCountInHeaderField1 = false,
    .fixedBoundsLabel = false,
    .modelKindTwoForcesBounds = true,
    .modelKindTwoBoundsFollow = true,
    .ctrlEndAlwaysCloses = false,
    .unsignedPositiveTerms = false,
};

const Variant kTaberin{
    .kind = EditorKind::Taberin,
    .programName = "taberin",
    .modelWord = "GP",
    .helpFile = "DASSO.TXT",
    .freeHelpSkip = 23,
    .helpFirstGroup = 15,
    .nameTableSize = 2000,
    .saveKind = ModelFileKind::Goal,
    .readKinds = {ModelFileKind::Goal, ModelFileKind::Linear},
    .wrongKindMessage = "The data file is not a GP problem.  Please try again.",
    .hasMps = false,
    .hasVarKinds = false,
    .objective = ObjectiveKind::Goals,
    .hasAuxRows = false,
    .normalisesRows = true,
    .hasPacking = true,
    .hostBytes10 = 2,
    .hostBytes17 = 6,
    .hostBytes19 = 12,
    .recordArrays = goalRecordArrays,
    .recordLayoutCode = 2,
    .defaultRecordFile = "DASSO.REC",
    .goalCountInHeaderField1 = true,
    .fixedBoundsLabel = true,
    .modelKindTwoForcesBounds = false,
    .modelKindTwoBoundsFollow = false,
    .ctrlEndAlwaysCloses = false,
    .unsignedPositiveTerms = false,
};

// The quadratic layout has sizes that count auxiliary rows: for m5 = 30, auxRowsFor gives 40
// (39.99 rounded), and with n5 = 10 the A rule then gives 110 places and B gives 50.
const Variant kMuskal{
    .kind = EditorKind::Muskal,
    .programName = "muskal",
    .modelWord = "QP",
    .helpFile = "PINTRA.TXT",
    .freeHelpSkip = 23,
    .helpFirstGroup = 14,
    .nameTableSize = 1000,
    .saveKind = ModelFileKind::Quadratic,
    .readKinds = {ModelFileKind::Quadratic},
    .wrongKindMessage = "The data file is not a QP problem.  Please try again.",
    .hasMps = false,
    .hasVarKinds = false,
    .objective = ObjectiveKind::Quadratic,
    .hasAuxRows = true,
    .normalisesRows = false,
    .hasPacking = false,
    .hostBytes10 = 0,
    .hostBytes17 = 10,
    .hostBytes19 = 16,
    .recordArrays = quadraticRecordArrays,
    .recordLayoutCode = 3,
    .defaultRecordFile = "PINTRA.REC",
    .goalCountInHeaderField1 = false,
    .fixedBoundsLabel = true,
    .modelKindTwoForcesBounds = true,
    .modelKindTwoBoundsFollow = false,
    .ctrlEndAlwaysCloses = true,
    .unsignedPositiveTerms = true,
};

// Both searches below walk this table and take the first match, so names and layout codes must
// stay distinct. A new variant needs an entry here and a case in variantFor.
const Variant* const kVariants[] = {&kOrvane, &kTaberin, &kMuskal};

}  // namespace

std::string Variant::freeFormatTitlePrefix() const {
    return std::string("Free Format ") + modelWord + " Model Entry for ";
}

std::string Variant::headerTitlePrefix() const {
    return std::string(modelWord) + " Model Entry for ";
}

std::string Variant::newModelPageTitle() const {
    return std::string("Enter the Coefficients of the ") + modelWord + " Model";
}

const Variant& variantFor(EditorKind kind) {
    switch (kind) {
        case EditorKind::Orvane:
            return kOrvane;
        case EditorKind::Taberin:
            return kTaberin;
        case EditorKind::Muskal:
            return kMuskal;
    }
    // Reached only by a value outside the three enumerators; it falls back to orvane, where the
    // searches below return null.
    return kOrvane;
}

const Variant* variantByName(const std::string& name) {
    // The match is exact, case included: "muskal" is found, "Muskal" gives null.
    for (const Variant* v : kVariants)
        if (name == v->programName) return v;
    return nullptr;
}

const Variant* variantByRecordLayoutCode(int code) {
    // Codes 1 to 3 match; any other, 0 included, gives null, which callers must test for.
    for (const Variant* v : kVariants)
        if (code == v->recordLayoutCode) return v;
    return nullptr;
}

}  // namespace oredit
