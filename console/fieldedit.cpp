/*
 * Lets the user edit one fixed-width field directly on the screen, then reads it back as text or
 * as a number. editField builds a FieldEditor for one call; its loop places the cursor, reads a
 * key and either changes screen cells or returns a FieldExit. The edited text is not part of that
 * result: a caller gets it from readFieldBack, and fieldValue converts such text to a number.
 */
#include "console/fieldedit.h"

#include <optional>

#include "host/errors.h"
#include "host/text.h"

namespace oredit {

namespace {

// The insert mark needs this cell to itself: insertOff writes a blank here and does not restore
// what stood there before.
constexpr int kMarkRow = 1;
constexpr int kMarkColumn = 78;

bool numericMode(FieldMode mode) {
    return mode == FieldMode::Number || mode == FieldMode::NumberUnderscored;
}

bool underscored(FieldMode mode) {
    return mode == FieldMode::TextUnderscored || mode == FieldMode::NumberUnderscored;
}

bool acceptedInNumericField(int c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.' || c == 'E' ||
           c == 'e';
}

// One call's editing state. The screen is the only buffer: every shift takes the
// characters off the screen and writes them back, so a caller reading the field back sees
// exactly what the user saw.
class FieldEditor {
  public:
    FieldEditor(Ui& s, int row, int column, int width, FieldMode mode)
        : s_(s),
          row_(row),
          column_(column),
          width_(width),
          padding_(underscored(mode) ? '_' : ' '),
          numeric_(numericMode(mode)),
          attr_(s.con.attr()) {}

    // The insert mark must not outlive the call, not even when F9 or F10 leave it.
    ~FieldEditor() { insertOff(); }

    // p_ is within 0..width_ - 1 whenever a key is read, because reaching width_ ends the call.
    // Enter, filling the last place and Right at the last place give the same default FieldExit,
    // so a caller cannot tell them apart.
    FieldExit run() {
        while (true) {
            s_.con.locate(row_, column_ + p_);
            s_.con.showCursor(true);
            Key k = s_.con.readKey();
            if (k.extended) {
                if (auto exit = extendedKey(k.code)) return *exit;
                continue;
            }
            switch (k.code) {
                case key::Enter:
                    insertOff();
                    return FieldExit{};
                case key::Backspace:
                    insertOff();
                    if (p_ == 0) return FieldExit{0, -1};
                    backspace();
                    continue;
                // The result can be dereferenced untested because extendedKey returns an exit for
                // both PgUp and PgDn. Being taken here, "/" cannot be typed into a field.
                case key::Esc:
                    return *extendedKey(key::PgUp);
                case '/':
                    return *extendedKey(key::PgDn);
                default:
                    break;
            }
            if (numeric_ && !acceptedInNumericField(k.code)) {
                s_.con.beep();
                continue;
            }
            type(static_cast<std::uint8_t>(k.code));
            if (p_ == width_) {
                insertOff();
                return FieldExit{};
            }
        }
    }

  private:
    std::string take(int from, int to) const {  // field positions from..to, inclusive
        if (to < from) return {};
        return s_.con.screen().textAt(row_, column_ + from, to - from + 1);
    }
    void put(int position, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            s_.con.screen().put(row_, column_ + position + static_cast<int>(i),
                                static_cast<std::uint8_t>(text[i]), attr_);
    }

    // With "ABCD_" and p_ = 2, rest is "CD_", and writing "CD__" from position 1 gives "ACD__".
    // The tail must be read before anything is written, since the screen holds the only copy.
    void backspace() {
        std::string rest = take(p_, width_ - 1);
        --p_;
        put(p_, rest + padding_);
    }

    void deleteAtCursor() { put(p_, take(p_ + 1, width_ - 1) + padding_); }

    void type(std::uint8_t c) {
        if (insert_) {
            // Stopping at width_ - 2 drops the last character, so the field keeps its width: X
            // typed at position 1 of "ABCDE" leaves "AXBCD".
            std::string rest = take(p_, width_ - 2);
            put(p_, std::string(1, static_cast<char>(c)) + rest);
        } else {
            put(p_, std::string(1, static_cast<char>(c)));
        }
        ++p_;
    }

    void insertOn() {
        insert_ = true;
        s_.con.screen().put(kMarkRow, kMarkColumn, 'I', makeAttr(0, 7, false));
        s_.con.setColour(7, 0);
    }

    // Erases the mark in the colours current now and puts the cursor back.
    void insertOff() {
        if (!insert_) return;
        insert_ = false;
        int r = s_.con.cursorRow(), c = s_.con.cursorCol();
        s_.con.screen().put(kMarkRow, kMarkColumn, ' ', s_.con.attr());
        s_.con.locate(r, c);
    }

    // An exit, or nothing when editing goes on.
    std::optional<FieldExit> extendedKey(int code) {
        if (code == key::Ins) {
            if (insert_)
                insertOff();
            else
                insertOn();
            return std::nullopt;
        }
        if (code == key::Del) {
            deleteAtCursor();
            return std::nullopt;
        }
        // Ins and Del have returned above, so every other extended key ends insert mode, even one
        // then refused with a beep.
        insertOff();
        switch (code) {
            case key::Left:
                if (p_ == 0) return FieldExit{0, -1};
                --p_;
                return std::nullopt;
            case key::Right:
                ++p_;
                if (p_ == width_) return FieldExit{};
                return std::nullopt;
            case key::Home:
            case key::Up:
            case key::PgUp:
            case key::End:
            case key::Down:
            case key::PgDn:
            case key::CtrlEnd:
                return FieldExit{code, 0};
            default:
                s_.con.beep();
                return std::nullopt;
        }
    }

    Ui& s_;
    int row_, column_, width_;
    char padding_;
    bool numeric_;
    // Taken at construction, so edited characters keep the field's colours after insertOn has set
    // the console to 7 on 0.
    std::uint8_t attr_;
    int p_ = 0;
    bool insert_ = false;
};

}  // namespace

FieldExit editField(Ui& s, int row, int column, int width, FieldMode mode) {
    // With width 0 the first typed character would move p_ to 1, past the p_ == width_ test that
    // ends the call.
    if (width < 1) return FieldExit{};
    FieldEditor editor(s, row, column, width, mode);
    return editor.run();
}

std::string readFieldBack(Ui& s, int row, int column, int width) {
    std::string raw = s.con.screen().textAt(row, column, width);
    if (s.fieldsKeepBlanks()) return raw;
    std::string out;
    // Blanks and underscores are dropped wherever they stand, not just at the end: "12 3__"
    // becomes "123".
    for (char c : raw)
        if (c != ' ' && c != '_') out.push_back(c);
    return out;
}

float fieldValue(const std::string& text) {
    const double v = readLeadingNumber(text);
    if (!roundsToFiniteSingle(v))
        raiseError(err::overflow, loc::fieldValueTooLarge, "the field's number " + text);
    return static_cast<float>(v);
}

}  // namespace oredit
