// The record's simple fields in record order, listed once. The byte writer, the reader and
// the JSON dump walk them through visitSimpleFields, so a new field is added here alone.
#pragma once

#include "host/objective.h"
#include "host/record.h"

namespace oredit {

// How one simple field is named: `key` in the JSON dump, `what` in the messages of the
// reader and the writer ("host field" for the fields only the host module uses).
struct FieldName {
    const char* key;
    const char* what;
};

// Calls, in record order, on `visit` (Rec is HostRecord or const HostRecord):
//   integer(FieldName, int& or enum&)             a 16-bit integer (an enum as its number)
//   hostBytes(FieldName, vector<uint8_t>&, size)  host bytes of the variant's size (0: absent)
//   text(FieldName, std::string&)                 a text
//   texts(FieldName, array<std::string, 62>&)     the host texts
//   fixedBytes(FieldName, array<uint8_t, 4>&)     host bytes of a fixed size
//   singles(FieldName, array<float, 7>&)          the header values
// Fields a variant holds in the same place (objSense or numGoals, auxRows or a host field)
// are visited as the variant has them.
template <class Rec, class Visitor>
void visitSimpleFields(Rec& rec, Visitor& visit) {
    const Variant& v = rec.variant();
    auto& host = rec.hostOnly;
    visit.integer({"modelKind", "modelKind"}, rec.modelKind);
    visit.integer({"printerType", "printerType"}, rec.printerType);
    visit.integer({"monoDisplay", "monoDisplay"}, rec.monoDisplay);
    visit.integer({"normalColour", "normalColour"}, rec.normalColour);
    visit.integer({"fieldColour", "fieldColour"}, rec.fieldColour);
    visit.integer({"titleColour", "titleColour"}, rec.titleColour);
    visit.integer({"EntryMode", "EntryMode"}, rec.EntryMode);
    visit.integer({"hostStatus", "hostStatus"}, rec.hostStatus);
    visit.integer({"modelPresent", "modelPresent"}, rec.modelPresent);
    visit.hostBytes({"hostField10", "host field"}, host.afterModelPresent,
                    static_cast<std::size_t>(v.hostBytes10));
    visit.integer({"numVars", "numVars"}, rec.numVars);
    visit.integer({"numCons", "numCons"}, rec.numCons);
    if (objectiveHasGoalRows(v))
        visit.integer({"numGoals", "numGoals"}, rec.numGoals);
    else
        visit.integer({"objSense", "objSense"}, rec.objSense);
    visit.integer({"editingState", "editingState"}, rec.editingState);
    if (v.hasAuxRows)
        visit.integer({"auxRows", "auxRows"}, rec.auxRows);
    else
        visit.integer({"hostField15", "host field"}, host.afterEditingState);
    visit.integer({v.hasPacking ? "packColumn" : "hostField16", "packColumn"}, rec.packColumn);
    visit.hostBytes({"hostField17", "host field"}, host.afterPackColumn,
                    static_cast<std::size_t>(v.hostBytes17));
    visit.integer({"freeNode", "freeNode"}, rec.freeNode);
    visit.hostBytes({"hostField19", "host field"}, host.afterFreeNode,
                    static_cast<std::size_t>(v.hostBytes19));
    visit.text({"problemName", "problemName"}, rec.problemName);
    visit.texts({"hostTexts", "hostTexts"}, rec.hostTexts);
    visit.fixedBytes({"hostField22", "host field"}, host.afterHostTexts);
    visit.singles({"headerValues", "headerValues"}, rec.headerValues);
}

}  // namespace oredit
