# Sourced by the comparison scripts: whole-process wall times. Needs $dir (a scratch
# folder) and $runs.

# Wall time of one run in microseconds.
once() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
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
