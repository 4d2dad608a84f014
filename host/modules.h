// The host modules of the package, described once: each starts one editor with a model
// kind, and the editor hands its record back to one of them.
#pragma once

#include <span>
#include <string>

#include "host/record.h"

namespace oredit {

struct HostModule {
    const char* name;           // "TORVA"
    const char* program;        // "torva"
    EditorKind editor;          // the editor it starts
    const char* editorProgram;  // "orvane"
    ModelKind modelKind;        // written before the editor is started
    const char* title;          // row of the menu title
    const char* newModelItem;   // the first item: a new model of this module's kind
    // Hand-back of a record whose modelKind none of the editor's modules starts it with
    // comes here (one module of each editor says so).
    bool takesOtherKinds;
};

std::span<const HostModule> hostModules();

// nullptr when the program name is none of the modules'.
const HostModule* hostModuleByProgram(const std::string& program);

// The module an editor hands back to, by the record's modelKind as it stands before
// hand-back overwrites it: the editor's module that starts it with that kind, else the
// editor's module that takes the other kinds.
const HostModule& handBackModuleFor(EditorKind editor, int modelKind);

}  // namespace oredit
