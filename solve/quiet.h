// The solvers' libraries write debugging lines of their own with printf, whatever their log
// level says. While a solve runs, standard output (and standard error when it is a
// terminal) points at /dev/null, so that nothing lands in a report, a JSON object or the
// screen; the terminal backend writes the screen through a descriptor of its own.
#pragma once

namespace oredit::solve {

// Silences descriptors 1 (and 2 on a terminal) for its lifetime. What the program wrote to
// standard output before is flushed to where it went, what the libraries wrote meanwhile is
// dropped, and the descriptors are the program's own again afterwards. Without /dev/null or
// a free descriptor it leaves them as they are.
class QuietOutput {
  public:
    QuietOutput();
    ~QuietOutput();
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

  private:
    int savedOut_ = -1;
    int savedErr_ = -1;
};

}  // namespace oredit::solve
