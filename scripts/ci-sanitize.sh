#!/bin/sh
# Builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build folder and runs it offscreen;
# fails on the first report (every check halts, none recovers).
#
#   scripts/ci-sanitize.sh         BUILD (build-sanitize) and JOBS (nproc)
#                                  may be set in the environment
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build-sanitize}
JOBS=${JOBS:-$(nproc)}
# GCC's flow analysis sees the sanitizers' checks as uses of values not yet
# set (here inside libstdc++'s <regex>) and warns of them falsely; the
# ordinary build keeps that warning as an error.
FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all -Wno-maybe-uninitialized"

# The plug-in is a Windows DLL with tests of its own under Wine; it is not
# part of this build.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQUIN_BUILD_TESTS=ON -DVELQUIN_BUILD_PLUGIN=OFF -DVELQUIN_WERROR=ON \
      -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# Leak checks stay on; scripts/lsan.supp would name any report to ignore,
# each with its reason (it names none).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
ctest -j "$JOBS" --output-on-failure --timeout 600
