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

. "$(dirname "$0")/timing.sh"

echo "model: $(wc -c <"$model") bytes, $runs runs each"
timed clp clp "$model" -quit
timed modelbench "$bin/modelbench" --mps "$model"
echo "in-process read:"
clp "$model" -quit | sed -n 's/.*imported from .* in \([0-9.]*\) seconds.*/  clp        \1 s/p'
"$bin/modelbench" --mps "$model" | sed 's/^.*, \([0-9.]* ms\)$/  modelbench \1/'
