#!/usr/bin/env bash
# The installation `make install` makes, into a scratch PREFIX (with a space
# in its name) beside another application's files, then `make uninstall`
# with the same PREFIX: what the installation put in place is there and
# works, and afterwards everything but the other application's files is gone
# again, the desktop's caches included. The installation step is the
# script `make install` runs after its build: building here would rewrite
# files of the bundle that other tests are reading; that `make install`
# builds only what it installs is read from its recipe.
# Usage: install_uninstall.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
source_dir=$1
build=$2
version=$3
. "$source_dir/tests/e2e/lib.sh"
. "$source_dir/scripts/desktop-files"
scratch=$(mktemp -d /tmp/ostrel-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/pre fix"

# Another application, with its caches made the same way.
mkdir -p "$prefix/bin" "$prefix/lib/other" "$prefix/share/applications" "$prefix/share/mime/packages" \
         "$prefix/share/icons/hicolor/scalable/apps" "$prefix/share/man/man1" "$prefix/share/metainfo"
printf '#!/bin/sh\n' > "$prefix/bin/other" && chmod +x "$prefix/bin/other"
echo data > "$prefix/lib/other/data"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%F\nMimeType=text/x-other;\n' \
  > "$prefix/share/applications/org.example.Other.desktop"
cat > "$prefix/share/mime/packages/other.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-other"><comment>Other</comment><glob pattern="*.oth"/></mime-type>
</mime-info>
EOF
cp "$source_dir/resources/ostrel.svg" "$prefix/share/icons/hicolor/scalable/apps/org.example.Other.svg"
echo '.TH OTHER 1' | gzip -9n > "$prefix/share/man/man1/other.1.gz"
echo '<component/>' > "$prefix/share/metainfo/org.example.Other.metainfo.xml"
refresh_desktop_caches "$prefix"

# Every file and link under the prefix with its content or target, but the
# caches the desktop's tools write.
picture() {
  (cd "$prefix" && find . -not -type d \
      -not -path './share/mime/*' -o -path './share/mime/packages/*' | sort | while read -r item; do
    case "$item" in ./share/applications/mimeinfo.cache | ./share/icons/hicolor/icon-theme.cache) continue ;; esac
    [ -d "$item" ] && continue
    if [ -L "$item" ]; then echo "$item -> $(readlink "$item")"; else echo "$item $(md5sum < "$item")"; fi
  done)
}
before=$(picture)

# `make install` builds only what it installs.
check "make install builds only the installable parts" \
  bash -c "make -s -n -C '$source_dir' install BUILD='$build' PREFIX='$prefix' | grep 'cmake --build' | grep -qv -- '--target ostrel_installable' && exit 1; make -s -n -C '$source_dir' install BUILD='$build' PREFIX='$prefix' | grep -q -- '--target ostrel_installable'"

check "make install installs with this script" \
  bash -c "make -s -n -C '$source_dir' install BUILD='$build' PREFIX='$prefix' | grep -qF 'scripts/install-desktop-entry \"$build\" \"$prefix\"'"
"$source_dir/scripts/install-desktop-entry" "$build" "$prefix" > "$scratch/install.log" 2>&1
check "the installation succeeds" test $? -eq 0
tail -n 1 "$scratch/install.log"

app=io.github.ostrel.Ostrel
bundle="$prefix/lib/ostrel/Ostrel.app"
entry="$prefix/share/applications/$app.desktop"
check "the bundle's program is installed" test -x "$bundle/Contents/MacOS/ostrel"
check "the bundle is the built one" diff -r "$build/Ostrel.app" "$bundle"
check "bin/ostrel is a relative link to the bundle's program" \
  bash -c "[ \"\$(readlink '$prefix/bin/ostrel')\" = '../lib/ostrel/Ostrel.app/Contents/MacOS/ostrel' ] && [ -x '$prefix/bin/ostrel' ]"
check "the clean-up tool is beside the bundle and runs" \
  bash -c "[ \"\$('$prefix/lib/ostrel/cleanup' --version)\" = 'cleanup (Ostrel) $version' ]"
check "the desktop entry is valid" desktop-file-validate "$entry"
check "the desktop entry runs the installed program, quoted" \
  grep -qxF "Exec=\"$bundle/Contents/MacOS/ostrel\" %F" "$entry"
check "the scalable icon is installed" cmp "$source_dir/resources/ostrel.svg" \
  "$prefix/share/icons/hicolor/scalable/apps/$app.svg"
check "the 256 px icon is 256 x 256" \
  bash -c "[ \"\$(identify -format '%wx%h' '$prefix/share/icons/hicolor/256x256/apps/$app.png')\" = 256x256 ]"
check "the document type is installed" cmp "$source_dir/resources/ostrel-mime.xml" "$prefix/share/mime/packages/ostrel.xml"
check "the MIME database knows .ostl documents" grep -q 'application/x-ostrel-document:\*\.ostl' "$prefix/share/mime/globs2"
check "the desktop database opens them with Ostrel" grep -q "application/x-ostrel-document=$app.desktop" \
  "$prefix/share/applications/mimeinfo.cache"
check "the AppStream metadata is the build's" cmp "$build/packaging/$app.metainfo.xml" \
  "$prefix/share/metainfo/$app.metainfo.xml"
check "the manual page is installed and whole" \
  bash -c "gzip -t '$prefix/share/man/man1/ostrel.1.gz' && zcat '$prefix/share/man/man1/ostrel.1.gz' | grep -q '^\.TH'"
check "the other application's files are untouched" test "$(picture | grep -v -i ostrel)" = "$before"

make -C "$source_dir" uninstall PREFIX="$prefix" > "$scratch/uninstall.log" 2>&1
check "make uninstall succeeds" test $? -eq 0
check "make uninstall names what it removed" grep -qxF "removed $bundle" "$scratch/uninstall.log"
check "make uninstall leaves exactly what was there before" test "$(picture)" = "$before"
check "nothing named after Ostrel is left" test -z "$(find "$prefix" -iname '*ostrel*')"
check "no file mentions Ostrel any more, the caches included" test -z "$(grep -ril ostrel "$prefix")"
check "the other application's type is still in the MIME database" grep -q 'text/x-other:\*\.oth' \
  "$prefix/share/mime/globs2"
check "the other application is still in the desktop database" grep -q 'text/x-other=org.example.Other.desktop' \
  "$prefix/share/applications/mimeinfo.cache"

# Nothing installed: nothing to do, and a command of the user's own stays.
ln -s /bin/true "$prefix/bin/ostrel"
make -s -C "$source_dir" uninstall PREFIX="$prefix" > "$scratch/again.log" 2>&1
check "a second make uninstall succeeds" test $? -eq 0
check "it says nothing was installed" grep -qxF "Nothing of Ostrel was installed in $prefix" "$scratch/again.log"
check "a bin/ostrel of the user's own stays" test "$(readlink "$prefix/bin/ostrel")" = /bin/true
check "and is named as kept" grep -qF "kept $prefix/bin/ostrel" "$scratch/again.log"

finish
