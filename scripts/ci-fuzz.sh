#!/bin/sh
# Builds the fuzz targets and runs each for a fixed time, as many at once as
# there are processors; fails when any target reports a finding.
#
#   scripts/ci-fuzz.sh [SECONDS]   seconds per target; by default the whole
#                                  run takes about three minutes of wall
#                                  time on two processors
#
# Every target starts from its seeds in fuzz/corpus/<target>/ and keeps what
# it learns in $BUILD/corpus/<target>/ (BUILD defaults to build-fuzz), so
# that longer runs by hand (make fuzz FUZZ_SECONDS=N) go on where the last
# one stopped. A finding is written to $BUILD/findings/<target>/; copy it
# into fuzz/corpus/<target>/ once the fault is mended, so that ctest replays
# it from then on.
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
TARGETS=$(sed -n '/^set(VELQUIN_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | tr -d '()' | sed 's/setVELQUIN_FUZZ_TARGETS//' | tr -s ' \n' '  ')
COUNT=$(echo $TARGETS | wc -w)
if [ $# -ge 1 ]; then
    SECONDS_EACH=$1
else
    # About 170 seconds of fuzzing in all, shared out over the processors.
    SECONDS_EACH=$(( 170 * JOBS / COUNT ))
    [ "$SECONDS_EACH" -ge 10 ] || SECONDS_EACH=10
fi

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVELQUIN_BUILD_TESTS=OFF -DVELQUIN_BUILD_FUZZ=ON -DVELQUIN_BUILD_PLUGIN=OFF -DVELQUIN_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target $(for t in $TARGETS; do printf 'fuzz-%s ' "$t"; done)

LOGS="$BUILD/logs"
mkdir -p "$LOGS"
for t in $TARGETS; do
    mkdir -p "$BUILD/corpus/$t" "$BUILD/findings/$t"
done

echo "fuzzing $COUNT targets for $SECONDS_EACH s each, $JOBS at a time"
# One job per target: the working corpus first (written to), the seeds
# second (read only). Exit code 1 of a job is a finding.
echo $TARGETS | tr ' ' '\n' | xargs -P "$JOBS" -I{} sh -c '
    t={}
    if "$0/bin/fuzz-$t" -max_total_time="$1" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$0/findings/$t/" "$0/corpus/$t" "fuzz/corpus/$t" >"$0/logs/$t.log" 2>&1; then
        echo "  $t: $(grep -m1 "stat::number_of_executed_units" "$0/logs/$t.log" | awk "{print \$2}") runs, nothing found"
    else
        echo "  $t: FINDING, see $0/logs/$t.log and $0/findings/$t/"
        tail -n 30 "$0/logs/$t.log" | grep -E "check failed|ERROR|runtime error|SUMMARY" | head -5 | sed "s/^/      /"
        exit 1
    fi' "$BUILD" "$SECONDS_EACH" || { echo "fuzzing found faults"; exit 1; }
echo "fuzzing found nothing"
