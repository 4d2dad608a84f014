// What the toolkit's screens are drawn with: the console, and what the program that runs
// them decides (the colours of the styles, its texts, how fields read back). The program
// answers from its own state at each question, so a change shows on the next screen.
#pragma once

#include <string>

#include "console/console.h"

namespace oredit {

// The colours the program gives Style::Normal, Field and Title (lines.h).
struct Palette {
    int normal;
    int field;
    int title;
};

class Ui {
  public:
    explicit Ui(Console& console) : con(console) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Console& con;

    virtual Palette palette() const = 0;
    // The program's text of that number (host/hosttexts.h names them).
    virtual const std::string& text(int entry) const = 0;
    // True while a field read back keeps its blanks and underscores.
    virtual bool fieldsKeepBlanks() const = 0;
    // Every menu's choice (0 for none) is handed to the program, which keeps it.
    virtual void keepMenuChoice(int item) = 0;

  protected:
    ~Ui() = default;
};

}  // namespace oredit
