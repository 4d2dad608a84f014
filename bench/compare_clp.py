#!/usr/bin/env python3
"""Times modelbench beside "clp FILE -quit" on the seeded random model (bench/random_model.h).

Every figure is the cpu time (user + system) of a whole process, taken from the kernel's
account of the child. Each ratio is the median over RUNS interleaved pairs (the two
commands of a pair run one after the other, their order alternating), so that a machine
shared with other work moves both sides of a pair alike.

  bench/compare_clp.py [--bin DIR] [--runs N] [--seed S] [--linear] [--generator PATH]

Ratios printed:
  MPS read        modelbench --mps FILE           against  clp FILE -quit
  native read     modelbench FILE.native          against  clp FILE -quit
  MPS read+write  modelbench --mps FILE --write OUT --write-mps   against the MPS read
  native r+w      modelbench FILE.native --write OUT              against the native read
  the same two with OUT /dev/null: what the writers cost without the file system's share
  the same two with --save: the editors' save (a temporary file, fsync, rename)
  file system    modelbench --copy TEXT OUT less --copy TEXT /dev/null, against the read:
                 the file system's share of writing that many bytes (the two copies in ms)
Then the cpu time of modelbench on an 8-line MPS file: the process start-up alone.
--linear adds the cpu time of each modelbench command at 1/8, 1/4, 1/2 and all of the
model (rows, columns and coefficients divided alike) and its cost per coefficient.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def cpu_ms(cmd):
    """Cpu time in ms of one run of cmd as a whole process."""
    with open(os.devnull, "wb") as null:
        pid = os.posix_spawn(cmd[0], cmd, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(cmd))
    return 1000.0 * (usage.ru_utime + usage.ru_stime)


def pairs(a, b, runs):
    """Median of a/b over interleaved pairs, with the medians of a and b."""
    ta, tb, ratio = [], [], []
    for r in range(runs):
        if r % 2 == 0:
            x, y = cpu_ms(a), cpu_ms(b)
        else:
            y, x = cpu_ms(b), cpu_ms(a)
        ta.append(x)
        tb.append(y)
        ratio.append(x / y if y > 0 else float("inf"))
    return statistics.median(ratio), statistics.median(ta), statistics.median(tb)


def file_share(read, text, out, bench, runs):
    """The file system's own cost of writing `text` as the writers write it (modelbench
    --copy to OUT less the same to /dev/null), as a share of `read`: medians over runs taken
    in turns, with the two copies' medians in ms."""
    to_file = [bench, "--copy", text, out]
    to_null = [bench, "--copy", text, os.devnull]
    share, tf, tn = [], [], []
    for _ in range(runs):
        f, z, r = cpu_ms(to_file), cpu_ms(to_null), cpu_ms(read)
        tf.append(f)
        tn.append(z)
        share.append((f - z) / r if r > 0 else float("inf"))
    return statistics.median(share), statistics.median(tf), statistics.median(tn)


def median_ms(cmd, runs):
    return statistics.median(cpu_ms(cmd) for _ in range(runs))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default="build/bin")
    p.add_argument("--runs", type=int, default=21)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--linear", action="store_true")
    p.add_argument("--generator", help="the modelbench that writes the model (default: the timed one)")
    args = p.parse_args()
    bench = os.path.abspath(os.path.join(args.bin, "modelbench"))
    gen = os.path.abspath(args.generator) if args.generator else bench
    clp = shutil.which("clp")
    if not clp:
        sys.exit("clp not found (Debian package coinor-clp)")
    with tempfile.TemporaryDirectory() as d:
        def model(part):
            mps = os.path.join(d, "m%d.mps" % part)
            native = os.path.join(d, "m%d.dat" % part)
            subprocess.run([gen, "--seed", str(args.seed), "--part", str(part),
                            "--generate-random", mps], check=True)
            subprocess.run([bench, "--mps", mps, "--write", native], check=True,
                           stdout=subprocess.DEVNULL)
            return mps, native

        out = os.path.join(d, "out")
        mps, native = model(1)
        read_mps = [bench, "--mps", mps]
        read_native = [bench, native]
        rows = [
            ("MPS read / clp", read_mps, [clp, mps, "-quit"]),
            ("native read / clp", read_native, [clp, mps, "-quit"]),
            ("MPS read+write / read", read_mps + ["--write", out, "--write-mps"], read_mps),
            ("native read+write / read", read_native + ["--write", out], read_native),
            # The same written to /dev/null: the writer's own share, without the file
            # system's cost of creating the file (on this kind of machine about as much as
            # the whole read).
            ("  to /dev/null: MPS", read_mps + ["--write", os.devnull, "--write-mps"], read_mps),
            ("  to /dev/null: native", read_native + ["--write", os.devnull], read_native),
            # The editors' save: the text into a temporary, fsync, rename over OUT.
            ("  saved: MPS", read_mps + ["--save", out, "--write-mps"], read_mps),
            ("  saved: native", read_native + ["--save", out], read_native),
        ]
        print("model: %d bytes MPS, %d bytes native; cpu time, %d interleaved pairs"
              % (os.path.getsize(mps), os.path.getsize(native), args.runs))
        print("%-26s %8s %12s %12s" % ("", "ratio", "median ms", "against ms"))
        for label, a, b in rows:
            r, ma, mb = pairs(a, b, args.runs)
            print("%-26s %8.3f %12.2f %12.2f" % (label, r, ma, mb))
        # What the file system alone takes of the 0.6 of the read that the read-and-write
        # goal leaves to writing: the same bytes copied to a file and to /dev/null.
        for label, read, text in (("  file system: MPS text", read_mps, mps),
                                  ("  file system: native text", read_native, native)):
            r, mf, mn = file_share(read, text, out, bench, args.runs)
            print("%-26s %8.3f %12.2f %12.2f" % (label, r, mf, mn))
        tiny = os.path.join(d, "tiny.mps")
        with open(tiny, "w") as f:
            f.write("NAME          TINY\nROWS\n N  COST\n L  R1\nCOLUMNS\n"
                    "    X1        R1                 1\nRHS\nENDATA\n")
        print("%-26s %8s %12.2f" % ("start-up (8-line file)", "", median_ms([bench, "--mps", tiny], args.runs)))
        if args.linear:
            print()
            print("%-6s %14s %14s %14s %14s   (cpu ms; us per coefficient)"
                  % ("part", "MPS read", "native read", "MPS r+w", "native r+w"))
            for part in (8, 4, 2, 1):
                m, n = model(part)
                cmds = [[bench, "--mps", m], [bench, n],
                        [bench, "--mps", m, "--write", out, "--write-mps"],
                        [bench, n, "--write", out]]
                cells = []
                for c in cmds:
                    t = median_ms(c, args.runs)
                    cells.append("%6.2f %6.3f" % (t, 1000.0 * t / (30000 // part)))
                print("1/%-4d %s" % (part, " ".join("%14s" % c for c in cells)))


if __name__ == "__main__":
    main()
