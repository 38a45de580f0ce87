#!/bin/sh
# Runs the tests that only an ordinary user can run: they take a permission
# away from a file or folder, which does not stop root, so they skip as root
# (and CI runs as root). Here they run as the user nobody (65534), from a
# scratch copy of the built test binaries, with HOME and TMPDIR in a scratch
# folder that user owns. Fails if any of them fails or skips.
#
#   scripts/ci-unprivileged-tests.sh     BUILD (build) names the build folder
set -eu
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
UID_NOBODY=65534

# binary  test: the tests that skip as root.
TESTS="tests_platform RegistryStoreFileTest.UnwritableFolderIsReportedAndTheFileKept
tests_platform SafeFileTest.AFileTheUserMayNotWriteIsNotReplaced
tests_storage ReadEq3File.UnreadableFileIsRefused
tests_ui TForm1FilesTest.FailedSaveLeavesTheOldFileAsItWas"

if [ "$(id -u)" -ne 0 ]; then
    echo "ci-unprivileged-tests.sh: not root; these tests run in the ordinary test run already" >&2
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/home" "$scratch/tmp"
for binary in $(printf '%s\n' "$TESTS" | cut -d' ' -f1 | sort -u); do
    cp "$BUILD/bin/$binary" "$scratch/bin/"
done
chown -R "$UID_NOBODY:$UID_NOBODY" "$scratch/home" "$scratch/tmp"
chmod 755 "$scratch" "$scratch/bin"

failed=0
printf '%s\n' "$TESTS" | while read -r binary test; do
    log="$scratch/home/$test.log"
    status=0
    (cd "$scratch/home" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" TMPDIR="$scratch/tmp" \
        QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
        setpriv --reuid=$UID_NOBODY --regid=$UID_NOBODY --clear-groups \
        "$scratch/bin/$binary" --gtest_filter="$test") >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -q '\[  SKIPPED \]' "$log" || ! grep -q '\[  PASSED  \] 1 test' "$log"; then
        echo "FAILED as user $UID_NOBODY: $test"
        cat "$log"
        exit 1
    fi
    echo "passed as user $UID_NOBODY: $test"
done || failed=1
exit $failed
