// The module table: each module's editor comes back to it, and every editor has one module
// for the model kinds none of its modules starts it with.
#include "host/modules.h"

#include <gtest/gtest.h>

namespace oredit {
namespace {

TEST(HostModules, AnEditorHandsBackToTheModuleThatStartedIt) {
    for (const HostModule& m : hostModules()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(&handBackModuleFor(m.editor, codeOf(m.modelKind)), &m);
        EXPECT_EQ(hostModuleByProgram(m.program), &m);
    }
}

TEST(HostModules, EveryEditorHasOneModuleForTheOtherKinds) {
    for (EditorKind editor : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        SCOPED_TRACE(variantFor(editor).programName);
        int others = 0;
        for (const HostModule& m : hostModules())
            if (m.editor == editor && m.takesOtherKinds) ++others;
        EXPECT_EQ(others, 1);
        for (int kind : {codeOf(ModelKind::HandedBack), 0, 3, 32767}) {
            const HostModule& back = handBackModuleFor(editor, kind);
            EXPECT_EQ(back.editor, editor) << kind;
            EXPECT_TRUE(back.takesOtherKinds) << kind;
        }
    }
}

}  // namespace
}  // namespace oredit
