#!/bin/sh
# Builds the Debian packages (velquin and velquin-plugin), installs them on
# this machine, checks the installed programs and files as a user of the
# desktop meets them, checks the packages with lintian, then removes them and
# checks that nothing of them is left. Every check runs; the failures are
# listed at the end.
#
#   scripts/ci-package.sh [--no-build]     (root, or a user with sudo)
#
# Refuses to start when velquin or velquin-plugin is installed already, so
# that it never removes a package it did not install.
set -eu
cd "$(dirname "$0")/.."
repo=$(pwd)
. tests/support/private-xvfb.sh

build=1
[ "${1:-}" = "--no-build" ] && build=0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

for p in velquin velquin-plugin; do
    if dpkg-query -W -f='${Status}' $p 2>/dev/null | grep -q "installed"; then
        echo "ci-package: $p is installed on this machine; remove it first (apt-get purge $p)" >&2
        exit 1
    fi
done

[ $build -eq 1 ] && make package JOBS="${JOBS:-$(nproc)}"

version=$(grep '^project' CMakeLists.txt | grep -o 'VERSION [0-9.]*' | cut -d' ' -f2)
arch=$(dpkg --print-architecture)
deb="$repo/velquin_${version}_${arch}.deb"
dbgsym="$repo/velquin-dbgsym_${version}_${arch}.deb"
plugin_deb="$repo/velquin-plugin_${version}_all.deb"
app_id=io.github.quorvendal.velquin
for f in "$deb" "$plugin_deb"; do
    [ -f "$f" ] || { echo "ci-package: $f is missing" >&2; exit 1; }
done

scratch=$(mktemp -d)
installed=0
cleanup() {
    if [ $installed -eq 1 ]; then
        $SUDO apt-get purge -y -qq velquin velquin-plugin >/dev/null 2>&1 || true
    fi
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

failures=""
pass() { echo "ok:   $1"; }
fail() { echo "FAIL: $1" >&2; failures="$failures
  $1"; }
check() {  # check NAME COMMAND...: passes when the command succeeds
    name=$1; shift
    if "$@" >"$scratch/out" 2>&1; then pass "$name"; else fail "$name"; sed 's/^/      /' "$scratch/out" >&2; fi
}

# Programs run with a home of their own, so no setting of this machine's
# user is read or written.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# --- The package as built ---------------------------------------------------------------

field() { dpkg-deb -f "$deb" "$1"; }
for dep in qt6-translations-l10n fonts-ipafont-gothic qt6-qpa-plugins libqt6widgets6 libc6; do
    check "Depends names $dep" sh -c "dpkg-deb -f '$deb' Depends | tr ',' '\n' | grep -q '^ *$dep\\b'"
done
check "Recommends velquin-plugin" sh -c "dpkg-deb -f '$deb' Recommends | tr ',' '\n' | grep -q '^ *velquin-plugin$'"
check "Recommends wine" sh -c "dpkg-deb -f '$deb' Recommends | grep -qw wine"
# The Windows files: one package for every architecture, that needs the
# editor, suggests 32-bit Wine and names what it links statically.
check "velquin-plugin is Architecture: all" sh -c "[ \"\$(dpkg-deb -f '$plugin_deb' Architecture)\" = all ]"
check "velquin-plugin depends on velquin" sh -c "dpkg-deb -f '$plugin_deb' Depends | grep -q '\bvelquin (>= $version)'"
check "velquin-plugin suggests wine32" sh -c "dpkg-deb -f '$plugin_deb' Suggests | grep -qw wine32"
check "velquin-plugin names Built-Using gcc-mingw-w64 and mingw-w64" \
    sh -c "dpkg-deb -f '$plugin_deb' Built-Using | grep -q 'gcc-mingw-w64 (= ' && dpkg-deb -f '$plugin_deb' Built-Using | grep -q '\bmingw-w64 (= '"
check "the Windows files are only in velquin-plugin" sh -c "! dpkg-deb -c '$deb' | grep -Eq '\.(dll|exe)\$'"
check "lintian reports nothing about either package (pedantic, informational too)" \
    lintian --fail-on error,warning,info,pedantic --pedantic -I "$deb" "$plugin_deb"
for f in "$deb" "$plugin_deb"; do
    dpkg-deb -c "$f" | awk '{print $NF}' | sed 's|^\./|/|'
done >"$scratch/files"
grep -v '/$' "$scratch/files" >"$scratch/plain-files"

# --- Installing --------------------------------------------------------------------------

# A minimal image may keep manual pages and documents out; ours go in.
if $SUDO apt-get install -y -qq --no-install-recommends \
        -o Dpkg::Options::=--path-include=/usr/share/man/man1/tardo* \
        -o Dpkg::Options::=--path-include=/usr/share/man/ja/man1/tardo* \
        -o Dpkg::Options::=--path-include=/usr/share/doc/velquin/* \
        -o Dpkg::Options::=--path-include=/usr/share/doc/velquin-plugin/* \
        "$deb" "$plugin_deb" >"$scratch/out" 2>&1; then
    installed=1
    pass "apt-get install ./velquin_${version}_${arch}.deb ./velquin-plugin_${version}_all.deb"
else
    sed 's/^/      /' "$scratch/out" >&2
    fail "apt-get install ./velquin_${version}_${arch}.deb ./velquin-plugin_${version}_all.deb"
    exit 1
fi
check "/usr/share/doc/velquin holds the README" \
    sh -c "test -s /usr/share/doc/velquin/README.md.gz || test -s /usr/share/doc/velquin/README.md"
check "the change log carries the release notes of NEWS" \
    sh -c "zcat /usr/share/doc/velquin/changelog.gz | grep -q 'tardo-macro decodes, encodes'"

has_debug_symbols() {  # has_debug_symbols PROGRAM: velquin-dbgsym holds the symbols of its build
    id=$(readelf -n "$1" | sed -n 's/.*Build ID: *//p')
    echo "$1: build id '$id'"
    [ -n "$id" ] && grep -qx "/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug" \
        "$scratch/dbgsym-files"
}
dpkg-deb -c "$dbgsym" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/dbgsym-files"
for f in /usr/bin/tardo /usr/bin/tardo-macro; do
    check "$f is stripped" sh -c "file -L '$f' | grep -q ', stripped'"
    check "$f has its debug symbols in velquin-dbgsym" has_debug_symbols "$f"
done

# --- The programs ------------------------------------------------------------------------

check "tardo-macro --version names version $version" \
    sh -c "tardo-macro --version | head -n 1 | grep -qx 'tardo-macro (Velquin) $version'"
check "tardo-macro --version names the licence" sh -c "tardo-macro --version | grep -q MIT"
check "tardo --version runs without a display" \
    sh -c "env -u DISPLAY -u QT_QPA_PLATFORM timeout 20 tardo --version | head -n 1 | grep -qx 'tardo (Velquin) $version'"
check "tardo -platform offscreen --version" \
    sh -c "env -u DISPLAY timeout 20 tardo -platform offscreen --version | grep -q '$version'"
check "tardo answers a usage error without a display, status 2" \
    sh -c "env -u DISPLAY -u QT_QPA_PLATFORM timeout 20 tardo --frob 2>&1; [ \$? -eq 2 ]"
check "tardo --help runs offscreen" sh -c "QT_QPA_PLATFORM=offscreen timeout 20 tardo --help | grep -q tardo"
check "tardo-plugin-host --help runs" sh -c "timeout 20 tardo-plugin-host --help | grep -q tardo-plugin-host"
for f in win32/ExecuteTARDO.dll win32/tardo-plugin-host.exe win64/ExecuteTARDO.dll win64/tardo-plugin-host.exe; do
    check "/usr/lib/velquin/$f is installed" test -f "/usr/lib/velquin/$f"
done

# The Windows files carry no debug sections and no symbol table.
pe_stripped() {  # pe_stripped FILE OBJDUMP
    "$2" -h "$1" >"$scratch/sections" || return 1
    "$2" -t "$1" >"$scratch/symbols" || return 1
    echo "$1: $(grep -c '\.debug' "$scratch/sections") debug sections, $(grep -c '^\[' "$scratch/symbols") symbols"
    ! grep -q '\.debug' "$scratch/sections" && ! grep -q '^\[' "$scratch/symbols"
}

# The plug-in's files need no DLL that Windows (Wine) does not bring: a
# compiler's run-time DLL would be missing where the host loads the plug-in.
only_system_dlls() {  # only_system_dlls FILE OBJDUMP
    imports=$("$2" -p "$1" | sed -n 's/^\s*DLL Name: //p')
    echo "$1 imports:" $imports
    [ -n "$imports" ] && ! echo "$imports" | grep -Eiq 'libgcc|libstdc|libssp|libwinpthread|mingw'
}

# Each Windows file, with the objdump of its architecture.
for target in win32:i686 win64:x86_64; do
    objdump=${target#*:}-w64-mingw32-objdump
    for f in ${target%%:*}/ExecuteTARDO.dll ${target%%:*}/tardo-plugin-host.exe; do
        [ -f "/usr/lib/velquin/$f" ] || continue
        check "$f is stripped" pe_stripped "/usr/lib/velquin/$f" "$objdump"
        check "$f needs only system DLLs" only_system_dlls "/usr/lib/velquin/$f" "$objdump"
    done
done

# The window opens a macro file named as its argument: a file it opened is
# remembered in the settings (its folder), one it refused is not. The
# window stays open until it is ended here.
samples="$scratch/samples"
mkdir -p "$samples"
printf 'EQ3\000\002\000' >"$samples/sample.eq3"
printf 'QMD\000\001\002A\000' >"$samples/sample.eqm"
printf 'not a macro\n' >"$samples/notes.txt"
cp "$samples/sample.eq3" "$samples/sample.EQ3"
cp "$samples/sample.eq3" "$samples/eq3-without-extension"
cp "$samples/sample.eqm" "$samples/eqm-without-extension"

opens_at_start() {  # opens_at_start FILE: the window opened FILE and is still running
    rm -rf "$XDG_CONFIG_HOME"
    QT_QPA_PLATFORM=offscreen tardo "$1" >"$scratch/tardo.log" 2>&1 &
    pid=$!
    opened=1
    for _ in $(seq 1 100); do
        grep -qxF "DialogPath=$samples/" "$XDG_CONFIG_HOME/velquin/Tardo.ini" 2>/dev/null && { opened=0; break; }
        kill -0 $pid 2>/dev/null || break
        sleep 0.2
    done
    running=1
    kill -0 $pid 2>/dev/null && running=0
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    cat "$scratch/tardo.log"
    [ $opened -eq 0 ] && [ $running -eq 0 ]
}
check "tardo opens sample.eq3 given as its argument" opens_at_start "$samples/sample.eq3"
check "tardo opens sample.eqm given as its argument" opens_at_start "$samples/sample.eqm"
refused_at_start() {  # the same check gives no false pass
    ! opens_at_start "$samples/notes.txt" >/dev/null
}
check "tardo does not take notes.txt for a macro" refused_at_start

# On X11 the window's class is the desktop entry's StartupWMClass.
wm_class_matches() {
    start_private_xvfb "$scratch" || return 1
    tardo >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid 2>/dev/null | head -n 1)
    class=$(xprop -id "$window" WM_CLASS 2>/dev/null | sed 's/.*, "\(.*\)"$/\1/')
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
    kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null || true
    xvfb_pid=""
    unset DISPLAY
    expected=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/$app_id.desktop)
    echo "window class '$class', StartupWMClass '$expected'"
    [ -n "$class" ] && [ "$class" = "$expected" ]
}
check "the window's WM_CLASS is the desktop entry's StartupWMClass" wm_class_matches

# --- Desktop files -----------------------------------------------------------------------

quiet() {  # quiet COMMAND...: succeeds and prints no error or warning
    "$@" >"$scratch/quiet" 2>&1 || { cat "$scratch/quiet"; return 1; }
    cat "$scratch/quiet"
    ! grep -Eq '(^|[^a-z])(E|W|error|warning):' "$scratch/quiet"
}
check "desktop-file-validate" quiet desktop-file-validate /usr/share/applications/$app_id.desktop
check "appstreamcli validate" quiet appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml
check "man -w tardo-macro" sh -c "man -w tardo-macro | grep -qx /usr/share/man/man1/tardo-macro.1.gz"
check "man -w tardo" sh -c "man -w tardo | grep -qx /usr/share/man/man1/tardo.1.gz"
check "man -w tardo-plugin-host" man -w tardo-plugin-host
for page in tardo tardo-macro tardo-plugin-host; do
    check "man -w $page in Japanese" \
        sh -c "man -L ja -w $page | grep -qx /usr/share/man/ja/man1/$page.1.gz"
done
completes() {  # completes "WORDS TYPED" "EXPECTED": the installed completion offers EXPECTED
    bash -c '
        . /usr/share/bash-completion/bash_completion && _completion_loader tardo-macro
        complete -p tardo-macro >/dev/null || exit 1
        read -ra COMP_WORDS <<<"$1"; [ "${1% }" != "$1" ] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=$1; COMP_POINT=${#1}
        _tardo_macro tardo-macro "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        echo "[$1] -> ${COMPREPLY[*]}"; [ "${COMPREPLY[*]}" = "$2" ]' sh "$1" "$2"
}
check "bash completion: commands" completes "tardo-macro rec" "recorded"
check "bash completion: recorded" completes "tardo-macro recorded " "show save where"
check "bash completion: --target" completes "tardo-macro export --target " "plugin orvantic"

filetype_is() {  # filetype_is FILE TYPE
    got=$(xdg-mime query filetype "$1")
    echo "$1: $got"
    [ "$got" = "$2" ]
}
check "xdg-mime: sample.eq3" filetype_is "$samples/sample.eq3" application/x-velquin-eq3
check "xdg-mime: sample.eqm" filetype_is "$samples/sample.eqm" application/x-velquin-eqm
check "xdg-mime: sample.EQ3, the extension in capitals" filetype_is "$samples/sample.EQ3" application/x-velquin-eq3
# The types go by the extension, as opening does: a macro without it is not
# handed to the window, which would refuse it.
not_claimed() {  # not_claimed FILE: no type of ours is given to FILE
    got=$(xdg-mime query filetype "$1")
    echo "$1: $got"
    [ -n "$got" ] && ! echo "$got" | grep -q velquin
}
check "xdg-mime: an *.eq3 copy without extension is not claimed" not_claimed "$samples/eq3-without-extension"
check "xdg-mime: an *.eqm copy without extension is not claimed" not_claimed "$samples/eqm-without-extension"
check "xdg-mime: the desktop entry opens *.eq3" \
    sh -c "grep -q '^application/x-velquin-eq3=.*$app_id.desktop' /usr/share/applications/mimeinfo.cache"
check "xdg-mime: the desktop entry opens *.eqm" \
    sh -c "grep -q '^application/x-velquin-eqm=.*$app_id.desktop' /usr/share/applications/mimeinfo.cache"

# --- Installing without the package ---------------------------------------------------

# cmake --install into a prefix of one's own makes the file types work at
# once; a staged install (DESTDIR) leaves the caches to the system.
if [ -f build/cmake_install.cmake ]; then
    local_install() {
        cmake --install build --prefix "$scratch/local" >/dev/null || return 1
        test -f "$scratch/local/share/mime/mime.cache" || { echo "no mime.cache"; return 1; }
        # Only the prefix's own database is searched, not the package's.
        XDG_DATA_HOME="$scratch/local/share" XDG_DATA_DIRS="$scratch/no-data" \
            filetype_is "$samples/sample.eqm" application/x-velquin-eqm
    }
    check "cmake --install --prefix activates the file types" local_install
    staged_install() {
        DESTDIR="$scratch/staged" cmake --install build --prefix /usr >/dev/null || return 1
        test -f "$scratch/staged/usr/share/mime/packages/velquin.xml" && \
            ! test -e "$scratch/staged/usr/share/mime/mime.cache"
    }
    check "a staged install leaves the MIME cache alone" staged_install
fi

# --- Removing ----------------------------------------------------------------------------

if $SUDO apt-get purge -y -qq velquin-plugin >"$scratch/out" 2>&1 \
        && ! dpkg-query -W -f='${Status}' velquin-plugin 2>/dev/null | grep -qx "install ok installed" \
        && dpkg-query -W -f='${Status}' velquin 2>/dev/null | grep -qx "install ok installed" \
        && test ! -e /usr/lib/velquin && command -v tardo >/dev/null; then
    pass "apt-get purge velquin-plugin removes the Windows files and keeps the editor"
else
    sed 's/^/      /' "$scratch/out" >&2
    fail "apt-get purge velquin-plugin removes the Windows files and keeps the editor"
fi
if $SUDO apt-get purge -y -qq velquin velquin-plugin >"$scratch/out" 2>&1; then
    installed=0
    pass "apt-get purge velquin"
else
    sed 's/^/      /' "$scratch/out" >&2
    fail "apt-get purge velquin"
fi
nothing_left() {
    left=0
    dpkg-query -W -f='${Status}\n' velquin velquin-plugin 2>/dev/null | grep -qx "install ok installed" && { echo "still installed"; left=1; }
    while read -r f; do
        [ -e "$f" ] && { echo "left: $f"; left=1; }
    done <"$scratch/plain-files"
    for d in /usr/lib/velquin /usr/share/velquin /usr/share/doc/velquin /usr/share/doc/velquin-plugin; do
        [ -e "$d" ] && { echo "left: $d"; left=1; }
    done
    grep -l 'velquin' /usr/share/applications/mimeinfo.cache /usr/share/mime/types 2>/dev/null && left=1
    return $left
}
check "nothing of the package is left" nothing_left
check "xdg-mime forgets the type" sh -c "! xdg-mime query filetype '$samples/sample.eq3' | grep -q velquin"

if [ -n "$failures" ]; then
    echo "ci-package: failed:$failures" >&2
    exit 1
fi
echo "ci-package: all checks passed"
