// The problem name prompt and the HeaderForm: seven numeric fields giving the size and
// shape of a new model, kept in headerValues from one call of the editor to the next.
#include "console/fieldedit.h"
#include "console/keys.h"
#include "console/lines.h"
#include "files/helpfile.h"
#include "fixedform/formvariant.h"
#include "fixedform/screens.h"
#include "host/hosttexts.h"

namespace oredit {

namespace {

constexpr int kFields = 7;
constexpr int kFieldCol = 71;
constexpr int kFieldWidth = 4;
constexpr int kHelpSkip = 18;   // help items before the explanation lines
constexpr int kHelpLines = 10;  // explanation lines, rows 5 to 14

int fieldRow(int k) {
    return 15 + k;
}

void drawForm(Session& s) {
    const Variant& v = s.variant;
    s.con.clear();
    showCentred(s, s.variant.headerTitlePrefix() + s.rec.problemName, 1, Style::Title);

    // Labels of fields 2 to 7 follow the explanation lines; field 7's label is fixed
    // where the form asks whether to enter bounds.
    const int helpLabels = v.fixedBoundsLabel ? 5 : 6;
    std::vector<std::string> help =
        readHelpItems(s.platform.findHelpFile("TORVA.TXT"), kHelpSkip, kHelpLines + helpLabels);
    showStyled(s, s.text(text::headerCaptionText), 3, 2, Style::Field);
    for (int i = 0; i < kHelpLines; ++i)
        showStyled(s, help[i], 5 + i, 2, Style::Normal);

    std::string firstLabel = v.goalCountInHeaderField1
                                 ? "Number of prioritized objective functions (goals):"
                                 : s.text(text::headerFirstLabelText);
    showStyled(s, firstLabel, fieldRow(1), 4, Style::Normal);
    for (int k = 2; k <= 1 + helpLabels; ++k)
        showStyled(s, help[kHelpLines + k - 2], fieldRow(k), 4, Style::Normal);
    if (v.fixedBoundsLabel)
        showStyled(s, "Use the fixed format to enter bounded values (1(Yes), 0(No)):", fieldRow(7),
                   4, Style::Normal);
    for (int k = 1; k <= kFields; ++k)
        showStyled(s, "<    >", fieldRow(k), 70, Style::Field);
}

}  // namespace

bool readNewProblemName(Session& s) {
    s.con.clear();
    // The prompt is styled; the line input's "? " and the echo follow in the colours the
    // style leaves.
    showStyled(s, s.text(text::namePromptText), 1, 1, Style::Normal);
    s.con.print("? ");
    // Blanks round the typed line are dropped before the cut to 20 characters; a blank
    // the cut leaves at the end stays part of the name.
    std::string name = s.con.readLine();
    const std::size_t from = name.find_first_not_of(' ');
    if (from == std::string::npos) return false;
    name = name.substr(from, name.find_last_not_of(' ') - from + 1).substr(0, 20);
    s.rec.problemName = name;
    return true;
}

bool runHeaderForm(Session& s) {
    drawForm(s);
    int k = 1;
    for (;;) {
        const int row = fieldRow(k);
        resetColours(s);
        FieldExit exit = editField(s, row, kFieldCol, kFieldWidth, FieldMode::Number);
        // The form shows blank fields, so every field passed through is read back.
        float value = fieldValue(readFieldBack(s, row, kFieldCol, kFieldWidth));
        const bool negative = value < 0;
        if (negative)
            s.con.beep();
        else
            s.rec.headerValue(k) = value;

        bool confirm = false;
        if (exit.key == key::CtrlEnd) return false;
        if (exit.key == key::Home || exit.key == key::PgUp) {
            k = 1;
        } else if (exit.key == key::End || exit.key == key::PgDn) {
            confirm = true;
        } else if (exit.key == key::Up || exit.leftOut != 0) {
            if (k > 1) --k;
        } else if (!negative) {
            if (k < kFields)
                ++k;
            else
                confirm = true;
        }
        if (confirm) {
            if (oneKeyAnswer(s, s.text(text::headerConfirmText)).code == key::PgDn) return true;
            clearMessageLine(s);
            k = kFields;
        }
    }
}

}  // namespace oredit
