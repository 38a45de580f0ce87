#!/bin/sh
# Instructions per operation at full size, ours beside the minimal
# implementation, counted by callgrind (they do not depend on the load of the
# machine). Usage: bench/instructions.sh [path/to/velquin-bench]
set -eu
bench=${1:-build-bench/bin/velquin-bench}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# count FILTER FUNCTION CALLS: instructions inside FUNCTION for one call, in a
# run of one iteration (FUNCTION is also called CALLS-1 times to check it).
count() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" --toggle-collect="$2" "$bench" \
        --benchmark_filter="$1" --benchmark_repetitions=1 --benchmark_min_time=0.000000001 >/dev/null 2>&1
    total=$(callgrind_annotate "$scratch/out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo $((total / $3))
}

printf '%-24s %14s %14s %7s\n' case ours minimal ratio
row() { # NAME ARG OURS OURS_CALLS MINIMAL MINIMAL_CALLS
    ours=$(count "^$1/$2\$" "$3" "$4")
    minimal=$(count "^$1_Baseline/$2\$" "$5" "$6")
    printf '%-24s %14s %14s %7s\n' "$1/$2" "$ours" "$minimal" "$(printf "%.2f" "$(echo "scale=4; $ours / $minimal" | bc)")"
}
for kind in Puts CmdidRuns LongInputs; do
    row "Decode$kind" 65535 'velquin::DecodeImage*' 1 '*MinimalDecoder::decode*' 2
    row "Encode$kind" 65535 'velquin::EncodeMacro*' 2 '*encodeMinimal*' 2
done
# Per line: every line is split once to check the minimal tokenizer, once timed.
row Split 30000 'velquin::SplitMacroLine*' 60000 'velquin::(anonymous namespace)::splitMinimal*' 60000
row PutRunsToInput 30000 'velquin::PutRunsToInput*' 1 '*putRunsMinimal*' 2
