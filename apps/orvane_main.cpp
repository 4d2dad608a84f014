// orvane: the linear and integer-linear model editor.
#include "apps/editorprogram.h"

int main(int argc, char** argv) {
    return oredit::runEditorProgram(argc, argv, oredit::EditorKind::Orvane);
}
