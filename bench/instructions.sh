#!/bin/sh
# Instructions per operation at full size, ours beside the minimal
# implementation, counted by callgrind (they do not depend on the load of the
# machine). Usage: bench/instructions.sh [path/to/velquin-bench]
set -eu
bench=${1:-build-bench/bin/velquin-bench}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# count FILTER PER: instructions of the one timed pass of the case FILTER
# (the benchmark runs one iteration), divided by PER.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" --toggle-collect='*timedPass<*' "$bench" \
        --benchmark_filter="$1" --benchmark_repetitions=1 --benchmark_min_time=0.000000001 >/dev/null 2>&1
    total=$(callgrind_annotate "$scratch/out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo $((total / $2))
}

printf '%-24s %14s %14s %7s\n' case ours minimal ratio
row() { # NAME ARG PER
    ours=$(count "^$1/$2\$" "$3")
    minimal=$(count "^$1_Baseline/$2\$" "$3")
    printf '%-24s %14s %14s %7s\n' "$1/$2" "$ours" "$minimal" "$(printf "%.2f" "$(echo "scale=4; $ours / $minimal" | bc)")"
}
for kind in Puts CmdidRuns LongInputs; do
    row "Decode$kind" 65535 1
    row "Encode$kind" 65535 1
done
row Split 30000 30000 # per line
row PutRunsToInput 30000 1
