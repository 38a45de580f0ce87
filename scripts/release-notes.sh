#!/bin/sh
# Writes the release notes of NEWS in another form:
#
#   scripts/release-notes.sh changelog NEWS MAINTAINER   the Debian change log
#   scripts/release-notes.sh metainfo NEWS               AppStream <release> elements
#
# NEWS holds one heading line "Velquin VERSION (YYYY-MM-DD)" per release,
# newest first, each followed by "  * " items, continued on lines indented
# by four blanks; the lines before the first heading are its preamble.
set -eu
form=$1
news=$2
maintainer=${3:-}

case "$form" in
changelog)
    # The dates are turned into RFC 5322 form by date(1), one call per release.
    awk -v maintainer="$maintainer" '
        function finish() {
            if (version == "") return
            cmd = "date -u -R -d " day
            cmd | getline stamp
            close(cmd)
            printf "velquin (%s) unstable; urgency=medium\n\n%s\n -- %s  %s\n", version, notes, maintainer, stamp
        }
        /^Velquin [0-9.]+ \([0-9-]+\)$/ {
            finish()
            if (version != "") printf "\n"
            version = $2; day = $3; gsub(/[()]/, "", day); notes = ""; next
        }
        version != "" && /^  \* / { notes = notes $0 "\n"; next }
        version != "" && /^    [^ ]/ { notes = notes $0 "\n"; next }
        version != "" && /^$/ { next }
        version != "" { print "release-notes.sh: " FILENAME ":" NR ": not an item: " $0 > "/dev/stderr"; exit 1 }
        END { finish() }
    ' "$news"
    ;;
metainfo)
    # Each item is one <li>, its continuation lines joined with a blank.
    awk '
        function escape(s) { gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); return s }
        function item() { if (text != "") printf "        <li>%s</li>\n", escape(text); text = "" }
        function finish() {
            if (version == "") return
            item()
            printf "      </ul>\n    </description>\n  </release>\n"
        }
        /^Velquin [0-9.]+ \([0-9-]+\)$/ {
            finish()
            version = $2; day = $3; gsub(/[()]/, "", day)
            printf "  <release version=\"%s\" date=\"%s\">\n    <description>\n      <ul>\n", version, day
            next
        }
        version != "" && /^  \* / { item(); text = substr($0, 5); next }
        version != "" && /^    [^ ]/ { sub(/^ +/, ""); text = text " " $0; next }
        version != "" && /^$/ { next }
        version != "" { print "release-notes.sh: " FILENAME ":" NR ": not an item: " $0 > "/dev/stderr"; exit 1 }
        END { finish() }
    ' "$news"
    ;;
*)
    echo "usage: release-notes.sh changelog|metainfo NEWS [MAINTAINER]" >&2
    exit 2
    ;;
esac
