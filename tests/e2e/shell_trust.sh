#!/usr/bin/env bash
# Who gets the bridge, in the real shell (run it through run-under-xvfb):
# the start page and a frame of its folder do; a frame from a local HTTP
# server of another origin does not, nor its parent's; a reference left
# behind by a replaced document gets no answer; hostile arguments are
# answered InvalidParams at once and the page keeps working; strings are
# never cut; the start page navigated to another origin has no bindings.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
here=$(cd "$(dirname "$0")" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
scratch=${E2E_SCRATCH:?run through run-under-xvfb}

site="$scratch/site"
mkdir -p "$site"
cp "$here/trust_foreign.html" "$site/foreign.html"
cp "$here/trust_landing.html" "$site/landing.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" > "$scratch/http.log" 2>&1 & server=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$scratch/http.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL the test's HTTP server did not start"; kill "$server"; exit 1; }
origin="http://127.0.0.1:$port"

printf 'secret' > "$HOME/secret.txt"
"$shell" -initialUrl "file://$here/pages/trust.html?$origin" 2>/dev/null & pid=$!
check "the start page has the bindings" wait_for_title "own:object" 60
check "a frame of its own folder has them and is answered" wait_for_title "same:object,0" 10
check "a frame of another origin has none, nor its parent's" wait_for_title "foreign:undefined,undefined,blocked" 10
check "a reference left by a replaced document gets no answer" wait_for_title "leftover:none" 10
check "a cyclic array is InvalidParams at once" wait_for_title "cycle:2:fast" 10
check "1000 nested arrays are InvalidParams at once" wait_for_title "deep:2:fast" 10
check "an array of length 5000000 is InvalidParams at once" wait_for_title "holes:2:fast" 10
check "a path with U+0000 is not read" wait_for_title "nulread:2:fast" 10
check "a path with U+0000 is not written" wait_for_title "nulwrite:2:fast" 10
check "no file is made at the cut" test ! -e "$HOME/nul.txt"
check "a lone surrogate is written as U+FFFD" wait_for_title "surrogate:0:fast" 10
check "in the name" test "$(cat "$HOME/sur"$'\xEF\xBF\xBD'"name.txt" 2>/dev/null)" = "a"$'\xEF\xBF\xBD'"b"
check "never cut at the surrogate" test ! -e "$HOME/sur"
check "the page keeps working" wait_for_title "still:0:secret" 10
touch "$HOME/go"
check "the start page navigated to another origin has no bindings" wait_for_title "landing:undefined,undefined" 15
check "the shell still runs" kill -0 "$pid"
stop "$pid"
kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
finish
