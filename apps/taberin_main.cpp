// taberin: the goal programming model editor.
#include "apps/editorprogram.h"

int main(int argc, char** argv) {
    return oredit::runEditorProgram(argc, argv, oredit::EditorKind::Taberin);
}
