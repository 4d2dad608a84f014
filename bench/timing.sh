# Sourced by the comparison scripts, with their arguments [BIN_DIR] [RUNS] [MODEL...]:
# sets $bin (default build/bin) and $runs (default $defaultRuns) and leaves the models in
# "$@"; whole-process wall times, in the scratch folder $dir (removed when the script ends).
bin=${1:-build/bin}
runs=${2:-$defaultRuns}
[ $# -gt 2 ] && shift 2 || set --
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Ends the script when the peer program is missing: needs PROGRAM PACKAGE
needs() {
    command -v "$1" >/dev/null || { echo "$1 not found (apt-get install $2)" >&2; exit 2; }
}

# Wall time of one run in microseconds (a run that finds no solution ends with 1).
once() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || :
    echo $((($(date +%s%N) - start) / 1000))
}
# The median and the best of the times in FILE, in milliseconds: summary LABEL FILE
summary() {
    sort -n "$2" | awk -v label="$1" '{ t[NR] = $1 }
        END { printf "%-36s median %7.2f ms   best %7.2f ms\n", label, t[int((NR + 1) / 2)] / 1000, t[1] / 1000 }'
}
# RUNS runs of one command: timed LABEL COMMAND...
timed() {
    label=$1
    shift
    i=0
    : >"$dir/times"
    while [ $i -lt "$runs" ]; do
        once "$@" >>"$dir/times"
        i=$((i + 1))
    done
    summary "$label" "$dir/times"
}
# RUNS runs each of the script's functions peer and ours, taking turns; their times go to
# $dir/peer and $dir/ours.
inTurns() {
    : >"$dir/peer"
    : >"$dir/ours"
    i=0
    while [ $i -lt "$runs" ]; do
        once peer >>"$dir/peer"
        once ours >>"$dir/ours"
        i=$((i + 1))
    done
}
