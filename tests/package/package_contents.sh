#!/usr/bin/env bash
# Extracts the package into a scratch root and checks what apt would put on
# the machine: the layout, the command, the desktop files, the declared
# dependencies, the version, stripped programs, and the clean-up tool.
# Usage: package_contents.sh PACKAGE_DIR VERSION
set -uo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
deb=$(ls "$1"/ostrel_*.deb | head -n 1)
version=$2
scratch=$(mktemp -d /tmp/ostrel-package-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
app=io.github.ostrel.Ostrel
bundle="$root/usr/lib/ostrel/Ostrel.app"

field() { dpkg-deb -f "$deb" "$1"; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
recommends() { field Recommends | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -qx -- "$1"; }
stripped() { ! file -L "$1" | grep -q 'not stripped'; }
png_size() { [ "$(identify -format '%wx%h' "$1")" = "$2" ]; }

check "the package is named ostrel_${version}_amd64.deb" test "$(basename "$deb")" = "ostrel_${version}_amd64.deb"
check "the package's version is the project's" test "$(field Version)" = "$version"
check "the changelog's newest entry is this version" \
  bash -c "zcat '$root/usr/share/doc/ostrel/changelog.gz' | head -n 1 | grep -q '^ostrel ($version) '"
check "the metainfo's newest release is this version" \
  bash -c "grep -m 1 '<release ' '$root/usr/share/metainfo/$app.metainfo.xml' | grep -q 'version=\"$version\"'"
for package in nodejs bubblewrap xdg-dbus-proxy libwebkit2gtk-4.1-0 libjavascriptcoregtk-4.1-0 libgtk-3-0 libcivetweb1 libminizip1 libglib2.0-0; do
  check "the package depends on $package" depends_on "$package"
done

check "the package recommends a colour emoji font" recommends "fonts-noto-color-emoji"
check "the package recommends a CJK font" recommends "fonts-noto-cjk | fonts-wqy-microhei"

check "the bundle's program is in /usr/lib/ostrel" test -x "$bundle/Contents/MacOS/ostrel"
check "the web-process module is in the bundle" test -f "$bundle/Contents/Frameworks/libostrel-renderer.so"
check "the page is in the bundle" test -f "$bundle/Contents/www/ostrel/index.html"
check "the node launcher is in the bundle" test -x "$bundle/Contents/MacOS/node_installs/node_ostrel"
check "/usr/bin/ostrel leads to the bundle's program" \
  test "$(readlink -f "$root/usr/bin/ostrel")" = "$bundle/Contents/MacOS/ostrel"
check "/usr/bin/ostrel is a relative link" bash -c "readlink '$root/usr/bin/ostrel' | grep -q '^\.\./lib/ostrel/'"
check "the clean-up tool is beside the bundle" test -x "$root/usr/lib/ostrel/cleanup"
for elf in "$bundle/Contents/MacOS/ostrel" "$bundle/Contents/Frameworks/libostrel-renderer.so" "$root/usr/lib/ostrel/cleanup"; do
  check "$(basename "$elf") is stripped" stripped "$elf"
done

entry="$root/usr/share/applications/$app.desktop"
check "the desktop entry is valid" desktop-file-validate "$entry"
check "the desktop entry runs the command on PATH with documents" grep -qx 'Exec=ostrel %F' "$entry"
check "the desktop entry names the document type" grep -q '^MimeType=application/x-ostrel-document;' "$entry"
check "the scalable icon is installed" test -s "$root/usr/share/icons/hicolor/scalable/apps/$app.svg"
check "the 256 px icon is 256 x 256" png_size "$root/usr/share/icons/hicolor/256x256/apps/$app.png" 256x256
check "the document type is known by its extension" grep -q 'pattern="\*\.ostl"' "$root/usr/share/mime/packages/ostrel.xml"
check "the copyright file is there" test -s "$root/usr/share/doc/ostrel/copyright"
check "the manual page is there" test -s "$root/usr/share/man/man1/ostrel.1.gz"
check "the AppStream metadata is valid with its desktop entry" appstreamcli validate-tree --no-net "$root"

# The packaged clean-up tool removes an installation it is given, says so,
# and refuses a folder that is none.
mkdir -p "$scratch/home/old-install/Ostrel.app/Contents/MacOS" "$scratch/home/kept"
: > "$scratch/home/old-install/Ostrel.app/Contents/MacOS/ostrel"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  "$root/usr/lib/ostrel/cleanup" -installLocation "$scratch/home/old-install" > "$scratch/cleanup.out"
check "the clean-up tool removes the installation it is given" test ! -e "$scratch/home/old-install"
check "the clean-up tool says what it removed" grep -qxF "cleanup: removed $scratch/home/old-install" "$scratch/cleanup.out"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  "$root/usr/lib/ostrel/cleanup" --installLocation="$scratch/home/kept" 2> "$scratch/cleanup.err"
check "the clean-up tool refuses a folder that is no installation" test -d "$scratch/home/kept"
check "the clean-up tool says why" grep -qF "cleanup: refused to remove $scratch/home/kept: it is not an installation" \
  "$scratch/cleanup.err"
check "the clean-up tool has --help" bash -c "'$root/usr/lib/ostrel/cleanup' --help | grep -q '^Usage: cleanup'"

finish
