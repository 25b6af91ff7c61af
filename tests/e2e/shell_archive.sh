#!/usr/bin/env bash
# The "archive" scheme in the real shell (run it through run-under-xvfb): a
# page loads a script of the bundle's resource archive and the script runs;
# an upper-case address and one with a closing slash fetch the same entry,
# one with a query fetches nothing; an entry that is not there fails to load;
# a damaged archive leaves the shell running and serves nothing.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
page="file://$pages/archive.html"

"$shell" -initialUrl "$page" 2>/dev/null & pid=$!
check "the archive's script runs" wait_for_title "script:ran" 60
check "an entry that is not there fails" wait_for_title "missing:failed" 10
check "the page gets to the end" wait_for_title "done" 20
check "an upper-case address serves the same entry" \
  wait_for_title "upper:200:application/javascript:same" 1
check "a closing slash serves the same entry" wait_for_title "slash:200:application/javascript:same" 1
check "a query is part of the name and finds nothing" wait_for_title "query:failed" 1
stop $pid

# A copy of the bundle whose archive is cut short.
copy="$HOME/damaged"
rm -rf "$copy" && cp -r "$bundle" "$copy"
archive="$copy/Contents/www/ostrel/resources.archive"
head -c $(( $(stat -c %s "$archive") / 2 )) "$archive" > "$archive.cut" && mv "$archive.cut" "$archive"
"$copy/Contents/MacOS/ostrel" -initialUrl "$page" 2>/dev/null & pid=$!
check "a damaged archive serves nothing" wait_for_title "script:missing" 60
check "and the shell keeps running" sh -c "sleep 1; kill -0 $pid"
stop $pid
rm -rf "$copy"

finish
