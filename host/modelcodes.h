// The codes the model store and the model files carry as plain integers, named. The store
// keeps the record's integers as they are (a code the editor never writes survives a read,
// an edit and a write unchanged); code that asks what a stored code means goes through the
// typed accessors of host/storecodes.h, which convert at that one place.
#pragma once

namespace oredit {

// varKind: what values a variable may take.
enum class VarKind : int {
    Continuous = 0,
    Integer = 1,
    Binary = 2,
};

// conType: the relation of a constraint to its right-hand side. Any other code is shown
// and written as Equal (see shownRelation); the solver refuses it.
enum class Relation : int {
    Less = 1,      // <=
    Greater = -1,  // >=
    Equal = 2,
};

// fileKindCode, the first item of a native model file: which layout follows.
enum class ModelFileKind : int {
    Linear = 81,
    Goal = 181,
    Quadratic = 191,
    // The dense linear layouts, read only; the two codes differ in nothing the reader sees.
    Dense21 = 21,
    Dense22 = 22,
};

constexpr int codeOf(VarKind k) {
    return static_cast<int>(k);
}
constexpr int codeOf(Relation r) {
    return static_cast<int>(r);
}
constexpr int codeOf(ModelFileKind k) {
    return static_cast<int>(k);
}

// The relation a stored code is shown and written as: Less and Greater as they are, any
// other code Equal.
constexpr Relation shownRelation(int code) {
    return code == codeOf(Relation::Less) || code == codeOf(Relation::Greater)
               ? static_cast<Relation>(code)
               : Relation::Equal;
}

}  // namespace oredit
