// Typed access to the coded arrays of the model store: the store keeps the record's
// integers, these say what they mean.
#pragma once

#include "host/modelcodes.h"
#include "host/record.h"

namespace oredit {

inline VarKind varKindOf(const ModelStore& st, int j) {
    return static_cast<VarKind>(st.varKind(j));
}
inline void setVarKind(ModelStore& st, int j, VarKind k) {
    st.varKind(j) = codeOf(k);
}
// The kind variable j is solved, saved and written as: its varKind where the variant has
// kinds, else continuous.
inline VarKind effectiveKindOf(const HostRecord& rec, int j) {
    return rec.variant().hasVarKinds ? varKindOf(rec.store, j) : VarKind::Continuous;
}

inline Relation relationOf(const ModelStore& st, int i) {
    return static_cast<Relation>(st.conType(i));
}
inline void setRelation(ModelStore& st, int i, Relation r) {
    st.conType(i) = codeOf(r);
}

}  // namespace oredit
