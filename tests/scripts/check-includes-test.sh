#!/bin/sh
# The include checker on small trees: the clean one passes; an upward
# include, an include of the other library on the same floor and a circle
# of two modules each fail, naming what is wrong.
set -u
checker="$(dirname "$0")/../../scripts/check-includes.py"
trees="$(dirname "$0")/includes"
failed=0

expect() { # expect <tree> <exit status> <text the report must hold>
    out=$(python3 "$checker" --no-known-circles "$trees/$1" 2>&1)
    status=$?
    if [ "$status" -ne "$2" ]; then
        echo "FAIL $1: exit status $status, expected $2"; echo "$out"; failed=1
    elif ! printf '%s\n' "$out" | grep -qF -- "$3"; then
        echo "FAIL $1: the report lacks \"$3\""; echo "$out"; failed=1
    else
        echo "ok   $1"
    fi
}

expect clean 0 "6 files follow the layers"
expect upward 1 "model/Line.cpp:2: model includes storage/Store.h"
expect sideways 1 "text/Units.cpp:2: text includes i18n/Say.h"
expect circle 1 "include circle: model/Line, model/Store"
# A listed circle that is gone fails too, so that its entry is removed.
out=$(python3 "$checker" "$trees/clean" 2>&1)
if [ $? -ne 1 ] || ! printf '%s\n' "$out" | grep -qF "no longer exists"; then
    echo "FAIL a known circle that is gone passes"; echo "$out"; failed=1
else
    echo "ok   known circle gone"
fi
exit $failed
