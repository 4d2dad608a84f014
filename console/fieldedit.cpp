#include "console/fieldedit.h"

#include "host/text.h"

namespace oredit {

FieldExit editField(Session&, int, int, int, int) { throw std::logic_error("editField is not built yet"); }

std::string readFieldBack(Session& s, int row, int column, int width) {
    std::string raw = s.con.screen().textAt(row, column, width);
    if (s.rec.editingState == 3) return raw;
    std::string out;
    for (char c : raw)
        if (c != ' ' && c != '_') out.push_back(c);
    return out;
}

float fieldValue(const std::string& text) { return static_cast<float>(readLeadingNumber(text)); }

}  // namespace oredit
