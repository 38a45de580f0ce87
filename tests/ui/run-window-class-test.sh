#!/bin/sh
# run-window-class-test.sh TARDO: starts tardo as the plug-in does under Wine,
# with argv[0] a Windows path (Z:\usr\bin\tardo), in a private X server, and
# checks that its window class still names the program: ("tardo", "Velquin").
set -u
tardo=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velquin-window-class.XXXXXX")
xvfb_pid=""
tardo_pid=""
cleanup() {
    [ -n "$tardo_pid" ] && kill "$tardo_pid" 2>/dev/null && wait "$tardo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A private X server, so the window class can be read.
. "$(dirname "$0")/../support/private-xvfb.sh"
start_private_xvfb "$scratch" || exit 1

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$scratch/config" VELQUIN_REGISTRY="$scratch/user.reg"
unset WINEPREFIX
bash -c 'exec -a "$0" "$1"' 'Z:\usr\bin\tardo' "$tardo" >"$scratch/tardo.log" 2>&1 &
tardo_pid=$!

class=""
i=0
while [ -z "$class" ] && [ $i -lt 100 ] && kill -0 "$tardo_pid" 2>/dev/null; do
    sleep 0.1; i=$((i + 1))
    # The main window; Qt's own helper windows carry no class.
    for window in $(xdotool search --pid "$tardo_pid" --name '^Velquin$' 2>/dev/null); do
        found=$(xprop -id "$window" WM_CLASS 2>/dev/null)
        case $found in 'WM_CLASS(STRING)'*) class=$found ;; esac
    done
done
expected='WM_CLASS(STRING) = "tardo", "Velquin"'
if [ "$class" != "$expected" ]; then
    echo "window class: ${class:-<no window>}, expected $expected"
    cat "$scratch/tardo.log"
    exit 1
fi
exit 0
