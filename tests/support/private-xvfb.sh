# Sourced by the scripts whose tests need an X server of their own.
#
# start_private_xvfb FOLDER starts Xvfb on a free display and exports
# DISPLAY. Xvfb chooses the display itself and writes its number to a file
# in FOLDER once it accepts connections (-displayfd), so no number is tried
# and no socket is polled. It sets xvfb_pid, which the caller kills when it
# is done. When the server does not start, it prints the server's log and
# returns 1.
start_private_xvfb() {
    rm -f "$1/xvfb-display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/xvfb-display" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_wait=0
    while [ ! -s "$1/xvfb-display" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ $xvfb_wait -lt 100 ]; do
        sleep 0.1; xvfb_wait=$((xvfb_wait + 1))
    done
    if [ ! -s "$1/xvfb-display" ]; then
        echo "Xvfb did not start:"; cat "$1/xvfb.log" 2>/dev/null
        kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""
        return 1
    fi
    DISPLAY=":$(cat "$1/xvfb-display")"
    export DISPLAY
}
