/*
 * Puts coefficients and relation signs on a session's console. Each show function moves the cursor
 * first and then prints in the current colours.
 */
#include "console/coefformat.h"

namespace oredit {

std::string coefficientText(double, int) { throw std::logic_error("coefficientText is not built yet"); }
std::string mpsCoefficientText(double, int) { throw std::logic_error("mpsCoefficientText is not built yet"); }

// In code page 437 byte 243 is the less-or-equal sign and 242 the greater-or-equal sign; any code
// but 1 and -1 gives '='.
char relationSymbol(int code) {
    if (code == 1) return static_cast<char>(243);
    if (code == -1) return static_cast<char>(242);
    return '=';
}

void showCoefficient(Session& s, double value, int row, int column) {
    s.con.locate(row, column);
    s.con.print(coefficientText(value, s.rec.editingState));
}

void showMpsCoefficient(Session& s, double value, int row, int column) {
    s.con.locate(row, column);
    s.con.print(mpsCoefficientText(value, s.rec.editingState));
}

void showRelation(Session& s, int code, int row, int column) {
    s.con.locate(row, column);
    s.con.print(std::string(1, relationSymbol(code)));
}

}  // namespace oredit
