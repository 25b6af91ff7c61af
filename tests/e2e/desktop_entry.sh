#!/usr/bin/env bash
# Installs the bundle into a scratch prefix and checks what a desktop reads:
# a valid desktop entry whose command exists and takes documents, the icon,
# and the document type for ".ostl".
set -uo pipefail
. "$(dirname "$0")/lib.sh"
build=$1
prefix=$(mktemp -d /tmp/ostrel-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

"$(dirname "$0")/../../scripts/install-desktop-entry" "$build" "$prefix" >/dev/null
entry="$prefix/share/applications/io.github.ostrel.Ostrel.desktop"
exec_line=$(grep '^Exec=' "$entry" | head -n 1)
program=${exec_line#Exec=}
program=${program% %F}

check "the desktop entry is valid" desktop-file-validate "$entry"
check "the entry's command is the installed shell" test -x "$program"
check "the entry passes documents (%F)" grep -q '^Exec=.* %F$' "$entry"
check "the entry names the document type" grep -q '^MimeType=application/x-ostrel-document;' "$entry"
check "the icon is installed under the entry's icon name" test -s "$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg"
check "the document type is known by its extension" grep -q 'pattern="\*\.ostl"' "$prefix/share/mime/packages/ostrel.xml"
check "the installed bundle is complete" test -f "$prefix/lib/ostrel/Ostrel.app/Contents/Frameworks/libostrel-renderer.so"
check "the clean-up tool is installed beside it" test -x "$prefix/lib/ostrel/cleanup"

finish
