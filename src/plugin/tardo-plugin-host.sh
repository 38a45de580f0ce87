#!/bin/sh
# tardo-plugin-host: runs the plug-in's test host under Wine.
set -e

usage() {
    cat <<'USAGE'
Usage: tardo-plugin-host [--64] [DLL]

Runs tardo-plugin-host.exe, a small Windows host that loads the plug-in
ExecuteTARDO.dll and drives its exports as the host editor would, under Wine:
the 32-bit host with wine, or with --64 the 64-bit host with wine64.
DLL names another plug-in file to load (a Linux path, or a Windows path such
as Z:\tmp\ExecuteTARDO.dll); by default the ExecuteTARDO.dll of the same
architecture is loaded. Wine uses WINEPREFIX (default ~/.wine).

  --64        run the 64-bit host and DLL
  -h, --help  print this help and exit
USAGE
}

arch=win32
while [ $# -gt 0 ]; do
    case "$1" in
        -h|--help) usage; exit 0 ;;
        --64) arch=win64; shift ;;
        --) shift; break ;;
        -*) echo "tardo-plugin-host: unknown option: $1" >&2; usage >&2; exit 2 ;;
        *) break ;;
    esac
done
if [ $# -gt 1 ]; then
    echo "tardo-plugin-host: give at most one DLL" >&2
    exit 2
fi

# The host sits in ../lib/velquin/<arch> of the folder of this script, in
# the build tree and in the installed tree alike.
self=$(readlink -f "$0")
root=$(dirname "$(dirname "$self")")
host="$root/lib/velquin/$arch/tardo-plugin-host.exe"
if [ ! -f "$host" ]; then
    echo "tardo-plugin-host: $host is missing" >&2
    exit 1
fi

if [ "$arch" = win64 ]; then
    wine=$(command -v wine64 || true)
    [ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; }
    missing="wine64 (Debian: apt-get install wine64)"
else
    wine=$(command -v wine || true)
    missing="wine (Debian: dpkg --add-architecture i386; apt-get install wine32:i386)"
fi
if [ -z "$wine" ]; then
    echo "tardo-plugin-host: $missing is needed" >&2
    exit 1
fi

if [ $# -eq 1 ]; then
    dll=$1
    # A Linux path becomes the Z: drive path Wine shows it as.
    case "$dll" in
        /*) ;;
        [A-Za-z]:*) ;;
        *) dll="$PWD/$dll" ;;
    esac
    case "$dll" in
        /*) dll="Z:$(printf '%s' "$dll" | tr / '\\')" ;;
    esac
    exec "$wine" "$host" "$dll"
fi
exec "$wine" "$host"
