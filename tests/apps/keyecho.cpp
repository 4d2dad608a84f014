// A test program for the terminal backend: shows each key it reads as the editors know it
// ("key 117 ext" for Ctrl-End) on row 1, keeps a frame on the screen's edges so that a
// redraw after a resize can be seen, and ends at "q".
#include <string>

#include "console/console.h"
#include "platform/terminal.h"

using namespace oredit;

int main() {
    try {
        TerminalBackend terminal;
        Console con(terminal);
        con.locate(25, 1);
        con.print("bottom left");
        con.locate(2, 1);
        con.print(std::string(1, '\xC9') + " top left");
        con.locate(1, 1);
        con.print("ready");
        for (int n = 1;; ++n) {
            Key k = terminal.readKey(con.screen());
            if (!k.extended && k.code == 'q') break;
            con.locate(1, 1);
            con.print(std::string(40, ' '));
            con.locate(1, 1);
            con.print("#" + std::to_string(n) + " key " + std::to_string(k.code) +
                      (k.extended ? " ext" : " chr"));
        }
    } catch (const TerminalUnavailable& e) {
        return 2;
    }
    return 0;
}
