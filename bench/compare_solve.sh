#!/bin/sh
# Times "torva --record REC --solve" beside "clp FILE -solve" (package coinor-clp, needed
# only for this measurement) on public models, as whole processes in one run, taking
# turns: RUNS runs each, the median and the best wall time, and their ratio. The record
# is made once beforehand by modelbench (orvane's MPS reader).
#   bench/compare_solve.sh [BIN_DIR] [RUNS] [MODEL...]   (BIN_DIR defaults to build/bin;
#   models default to boeing2, the largest public model, and vtp-base; a MODEL ending in
#   .mps is that file, e.g. one of modelbench --generate-random)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
defaultRuns=21
. "$here/timing.sh"
needs clp coinor-clp
data=$here/../tests/data/mps
[ $# -gt 0 ] || set -- boeing2 vtp-base
peer() { clp "$mps" -solve; }
ours() { "$bin/torva" --record "$rec" --solve; }

for model in "$@"; do
    case $model in
    *.mps) mps=$model ;;
    *) mps=$data/$model.mps ;;
    esac
    name=$(basename "$mps" .mps)
    rec=$dir/$name.rec
    "$bin/modelbench" --mps "$mps" --record "$rec" >/dev/null
    "$bin/torva" --record "$rec" --solve | sed -n 's/^Objective value: /torva objective: /p'
    clp "$mps" -solve | sed -n 's/^Optimal objective \([^ ]*\).*/clp objective:   \1/p'
    echo "$name: $(wc -c <"$mps") bytes, $runs runs each"
    inTurns
    clpLine=$(summary "clp $name.mps -solve" "$dir/peer")
    torvaLine=$(summary "torva --record $name.rec --solve" "$dir/ours")
    echo "$clpLine"
    echo "$torvaLine"
    printf '%s\n%s\n' "$clpLine" "$torvaLine" |
        awk '{ m[NR] = $(NF - 4) } END { printf "ratio of medians torva/clp: %.2f\n", m[2] / m[1] }'
done
