/*
 * Keeps the fixed table of host modules and finds entries by program name or by editor and model
 * kind. Results refer to the static table itself, so they stay valid and are not freed.
 */
#include "host/modules.h"

namespace oredit {

namespace {

const HostModule kModules[] = {
    {"TORVA", "torva", EditorKind::Orvane, "orvane", ModelKind::Linear, "TORVA: Linear Programming",
     "Enter a new model", false},
    {"MELKI", "melki", EditorKind::Orvane, "orvane", ModelKind::IntegerLinear,
     "MELKI: Integer Linear Programming", "Enter a new integer model", true},
    {"DASSO", "dasso", EditorKind::Taberin, "taberin", ModelKind::Linear, "DASSO: Goal Programming",
     "Enter a new goal model", true},
    {"PINTRA", "pintra", EditorKind::Muskal, "muskal", ModelKind::Linear,
     "PINTRA: Quadratic Programming", "Enter a new quadratic model", true},
};

}  // namespace

std::span<const HostModule> hostModules() {
    return kModules;
}

const HostModule* hostModuleByProgram(const std::string& program) {
    for (const HostModule& m : kModules)
        if (program == m.program) return &m;
    return nullptr;
}

const HostModule& handBackModuleFor(EditorKind editor, int modelKind) {
    for (const HostModule& m : kModules)
        if (m.editor == editor && codeOf(m.modelKind) == modelKind) return m;
    // Reached only when no exact pair exists. Merging the two passes could give the wrong module:
    // MELKI takes other kinds, yet an Orvane record of kind Linear belongs to TORVA.
    for (const HostModule& m : kModules)
        if (m.editor == editor && m.takesOtherKinds) return m;
    return kModules[0];
}

}  // namespace oredit
