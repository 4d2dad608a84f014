#!/bin/sh
# Times modelbench reading the generated fixed MPS model at the store's limits beside
# "clp FILE -quit" (package coinor-clp, needed only for this measurement): RUNS whole
# processes each, the median and the best wall time in milliseconds, and the in-process
# read times both programs report.
#   bench/compare_clp.sh [BIN_DIR] [RUNS]     (BIN_DIR defaults to build/bin)
set -eu
bin=${1:-build/bin}
runs=${2:-21}
command -v clp >/dev/null || { echo "clp not found (apt-get install coinor-clp)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
model=$dir/limits.mps
"$bin/modelbench" --generate-limits "$model"

# Wall time of one run in microseconds.
once() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    echo $((($(date +%s%N) - start) / 1000))
}
# Median and best of RUNS runs, in milliseconds.
timed() {
    i=0
    : >"$dir/times"
    while [ $i -lt "$runs" ]; do
        once "$@" >>"$dir/times"
        i=$((i + 1))
    done
    sort -n "$dir/times" | awk -v label="$1" '{ t[NR] = $1 }
        END { printf "%-12s median %7.2f ms   best %7.2f ms\n", label, t[int((NR + 1) / 2)] / 1000, t[1] / 1000 }'
}

echo "model: $(wc -c <"$model") bytes, $runs runs each"
timed clp "$model" -quit
timed "$bin/modelbench" --mps "$model"
echo "in-process read:"
clp "$model" -quit | sed -n 's/.*imported from .* in \([0-9.]*\) seconds.*/  clp        \1 s/p'
"$bin/modelbench" --mps "$model" | sed 's/^.*, \([0-9.]* ms\)$/  modelbench \1/'
