#!/bin/sh
# Installs the Debian packages named as arguments that are not installed yet.
# --with-recommends also installs what they recommend (Wine needs its
# recommended libraries to create a prefix).
set -e
recommends="--no-install-recommends"
if [ "$1" = "--with-recommends" ]; then
    recommends=""
    shift
fi
missing=""
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# A package of another architecture (wine32:i386) needs that architecture.
for p in $missing; do
    case "$p" in
        *:*)
            arch=${p##*:}
            if [ "$arch" != "$(dpkg --print-architecture)" ] \
                && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
                $SUDO dpkg --add-architecture "$arch"
            fi
            ;;
    esac
done
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq $recommends $missing >/dev/null
