#!/bin/sh
# Times "melki --record REC --solve" beside "cbc FILE -solve" (package coinor-cbc) on the
# MIPLIB 3 models of tests/data/miplib, as whole processes in one run, taking turns: RUNS
# runs each, the medians and their ratio for each model, and the sums of the medians.
# Both reach the catalogue optimum; the script prints both objectives first. The record is
# made once beforehand by modelbench (orvane's MPS reader).
#   bench/compare_mip.sh [BIN_DIR] [RUNS] [MODEL...]   (BIN_DIR defaults to build/bin, RUNS
#   to 5; models default to all sixteen)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
defaultRuns=5
. "$here/timing.sh"
[ $# -gt 0 ] || set -- p0033 p0201 p0282 p0548 lseu mod008 stein27 egout misc03 misc07 vpm1 \
    vpm2 enigma gt2 bell3a dcmulti
needs cbc coinor-cbc
data=$here/../tests/data/miplib

peer() { cbc "$mps" -solve; }
ours() { "$bin/melki" --record "$rec" --solve; }
median() {
    sort -n "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

printf '%-8s %14s %14s %14s %8s\n' model "melki objective" "cbc objective" \
    "melki / cbc ms" ratio
: >"$dir/sums"
for name in "$@"; do
    mps=$data/$name.mps
    rec=$dir/$name.rec
    "$bin/modelbench" --mps "$mps" --record "$rec" >/dev/null
    ours=$("$bin/melki" --record "$rec" --solve | sed -n 's/^Objective value: //p')
    theirs=$(cbc "$mps" -solve | sed -n 's/^Objective value: *//p')
    inTurns
    m=$(median "$dir/ours")
    c=$(median "$dir/peer")
    echo "$m $c" >>"$dir/sums"
    awk -v n="$name" -v o="$ours" -v t="$theirs" -v m="$m" -v c="$c" 'BEGIN {
        printf "%-8s %14.8g %14.8g %6.0f / %-6.0f %8.2f%s\n", n, o, t, m / 1000, c / 1000,
            m / c, (m > 2 * c) ? "  above 2" : "" }'
done
awk '{ m += $1; c += $2 } END {
    printf "%-8s %29s %6.0f / %-6.0f %8.3f\n", "sum", "", m / 1000, c / 1000, m / c }' "$dir/sums"
