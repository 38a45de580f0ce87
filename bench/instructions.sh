#!/bin/sh
# Instructions of one pass of each codec case at full size, counted by
# callgrind (they do not depend on the load of the machine). Given a second
# velquin-bench (another build, say from before a change), its counts stand
# beside the first's.
# Usage: bench/instructions.sh [path/to/velquin-bench [path/to/other/velquin-bench]]
set -eu
bench=${1:-build-bench/bin/velquin-bench}
other=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# count BENCH FILTER PER: instructions of the one timed pass of the case
# FILTER (the benchmark runs one iteration), divided by PER.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" --toggle-collect='*timedPass<*' "$1" \
        --benchmark_filter="$2" --benchmark_repetitions=1 --benchmark_min_time=0.000000001 >/dev/null 2>&1
    total=$(callgrind_annotate "$scratch/out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo $((total / $3))
}

if [ -n "$other" ]; then
    printf '%-24s %14s %14s %7s\n' case first other ratio
else
    printf '%-24s %14s\n' case instructions
fi
row() { # NAME ARG PER
    first=$(count "$bench" "^$1/$2\$" "$3")
    if [ -n "$other" ]; then
        second=$(count "$other" "^$1/$2\$" "$3")
        printf '%-24s %14s %14s %7s\n' "$1/$2" "$first" "$second" \
            "$(printf "%.2f" "$(echo "scale=4; $first / $second" | bc)")"
    else
        printf '%-24s %14s\n' "$1/$2" "$first"
    fi
}
for kind in Puts CmdidRuns LongInputs; do
    row "Decode$kind" 65535 1
    row "Encode$kind" 65535 1
done
row Split 30000 30000 # per line
row PutRunsToInput 30000 1
