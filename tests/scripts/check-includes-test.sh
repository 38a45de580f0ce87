#!/bin/sh
# The include checker on small trees: the clean one passes; an upward
# include, an include of the other library on the same floor and a circle
# of two modules each fail, naming what is wrong; a circle listed as known
# passes, and a listed one that is gone fails.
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
# The checker with KNOWN_CIRCLES set to the one circle $2 (modules parted by
# commas), on the tree $1.
with_known() {
    python3 - "$checker" "$trees/$1" "$2" <<'EOF'
import importlib.util
import sys

loader_info = importlib.util.spec_from_file_location("check_includes", sys.argv[1])
checker = importlib.util.module_from_spec(loader_info)
loader_info.loader.exec_module(checker)
checker.KNOWN_CIRCLES = [set(sys.argv[3].split(","))]
sys.exit(checker.main(["check-includes.py", sys.argv[2]]))
EOF
}
# A listed circle is reported without failing.
out=$(with_known circle "model/Line,model/Store" 2>&1)
if [ $? -ne 0 ] || ! printf '%s\n' "$out" | grep -qF "known include circle"; then
    echo "FAIL a listed circle fails"; echo "$out"; failed=1
else
    echo "ok   known circle"
fi
# A listed circle that is gone fails, so that its entry is removed.
out=$(with_known clean "model/Line,model/Gone" 2>&1)
if [ $? -ne 1 ] || ! printf '%s\n' "$out" | grep -qF "no longer exists"; then
    echo "FAIL a known circle that is gone passes"; echo "$out"; failed=1
else
    echo "ok   known circle gone"
fi
exit $failed
