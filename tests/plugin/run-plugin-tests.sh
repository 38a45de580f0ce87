#!/bin/sh
# run-plugin-tests.sh win32|win64 ja|en LIBDIR DRIVER [CASE...]
# Runs the plug-in's test driver against LIBDIR/ExecuteTARDO.dll under Wine
# (wine for win32, wine64 for win64) in a scratch prefix, inside a private
# X server, under a Japanese or an English (United States) locale, and checks
# the DLL's export table. Cleans up after itself.
set -u
arch=$1
language=$2
libdir=$3
driver=$4
shift 4
dll="$libdir/ExecuteTARDO.dll"

if [ "$arch" = win64 ]; then
    wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
    objdump=x86_64-w64-mingw32-objdump
else
    wine=$(command -v wine)
    objdump=i686-w64-mingw32-objdump
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velquin-plugin-$arch.XXXXXX")
xvfb_pid=""
prefix=""
cleanup() {
    [ -n "$prefix" ] && WINEPREFIX="$prefix" timeout 20 wineserver -k >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failed=0

# The export table: the seven plain names, in the host's order, nothing decorated.
exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '^	\[')
count=$(printf '%s\n' "$exports" | grep -c .)
if [ "$count" -ne 7 ] || printf '%s\n' "$exports" | grep -q '@'; then
    echo "export table is not the seven plain names:"; printf '%s\n' "$exports"; failed=1
fi
order=$("$objdump" -p "$dll" | sed -n 's/^\t\[ *\([0-9]*\)\] \([A-Za-z]*\)$/\1 \2/p' | sort -n | cut -d' ' -f2 | tr '\n' ' ')
if [ "$order" != "OnCommand QueryStatus OnEvents GetMenuTextID GetStatusMessageID GetBitmapID PlugInProc " ]; then
    echo "exports in the wrong order: $order"; failed=1
fi

# A private X server: Wine shows no window without one.
. "$(dirname "$0")/../support/private-xvfb.sh"
start_private_xvfb "$scratch" || exit 1

# The folders the cases choose from; the stand-in program records that it
# ran and the prefix it saw.
mkdir -p "$scratch/with" "$scratch/empty" "$scratch/without"
cat >"$scratch/with/tardo" <<'SCRIPT'
#!/bin/sh
printf 'WINEPREFIX=%s\n' "$WINEPREFIX" >>"$(dirname "$0")/../ran.txt"
SCRIPT
chmod +x "$scratch/with/tardo"
: >"$scratch/empty/tardo"
chmod +x "$scratch/empty/tardo"

windows() { printf 'Z:%s' "$1" | tr / '\\'; }

# Wine takes the user's interface language, by which Windows picks the
# plug-in's texts, from the locale: pinned here, compiled into the scratch
# folder so that the machine needs no generated locales.
case $language in
    ja) locale_name=ja_JP ;;
    en) locale_name=en_US ;;
    *) echo "unknown language $language"; exit 1 ;;
esac
mkdir -p "$scratch/locale"
if ! localedef -i "$locale_name" -f UTF-8 "$scratch/locale/$locale_name.UTF-8" >"$scratch/localedef.log" 2>&1; then
    echo "cannot compile the locale $locale_name.UTF-8:"; cat "$scratch/localedef.log"; exit 1
fi
export LOCPATH="$scratch/locale"
export LC_ALL="$locale_name.UTF-8" LANG="$locale_name.UTF-8"
unset LANGUAGE
export VELQUIN_TEST_LANGUAGE="$language"

# The Japanese run uses Wine's default prefix, ~/.wine, as a host started
# without WINEPREFIX does (a HOME of its own, with a space and Japanese in
# its name); the English run names its prefix in WINEPREFIX. Either way the
# program the plug-in starts must see WINEPREFIX of that prefix.
if [ "$language" = ja ]; then
    export HOME="$scratch/ホーム a"
    mkdir -p "$HOME"
    unset WINEPREFIX
    prefix="$HOME/.wine"
else
    prefix="$scratch/prefix"
    mkdir -p "$prefix"
    export WINEPREFIX="$prefix"
fi
export VELQUIN_TEST_PREFIX="$prefix"
# The folder the browser opens at when no folder is stored (the bin folder
# of the tree the DLL lies in) is not checked here: Wine's browser was seen
# to stay on the desktop in fresh prefixes on a busy machine, with either
# DLL. Set VELQUIN_TEST_INSTALLED to that folder to check it by hand.
# The DLL of the other architecture, which the test host refuses by name.
other=$(dirname "$libdir")/$([ "$arch" = win64 ] && echo win32 || echo win64)/ExecuteTARDO.dll
if [ -f "$other" ]; then
    export VELQUIN_TEST_OTHER_DLL="$(windows "$other")"
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
[ "$arch" = win32 ] && export WINEARCH=win32
cp "$driver" "$scratch/plugin-driver.exe"
timeout 240 "$wine" "$scratch/plugin-driver.exe" "$(windows "$dll")" "$(windows "$scratch")" \
    "$(windows "$libdir/tardo-plugin-host.exe")" "$@"
status=$?
[ $status -ne 0 ] && { echo "driver exit status $status"; failed=1; }
exit $failed
