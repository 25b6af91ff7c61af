#!/usr/bin/env bash
# `ostrel --help` and `ostrel --version` with the real program (run it
# through run-under-xvfb): printed at once and exiting 0 without a display
# and without writing anything, and the same while a shell runs, which is
# handed nothing.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
version=$2
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

# A home of its own, with every folder the shell could write to inside it.
fresh="$scratch/fresh"
mkdir -p "$fresh/home" "$fresh/cwd" "$fresh/runtime"
chmod 700 "$fresh/runtime"
listing() { (cd "$fresh" && find . | LC_ALL=C sort); }
before=$(listing)
# Runs the shell with ARGS in the fresh home, without a display; its output
# goes to $fresh.out and $fresh.err, and its status is the function's.
run_headless() {
  (cd "$fresh/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$fresh/home" XDG_CONFIG_HOME="$fresh/config" \
    XDG_DATA_HOME="$fresh/data" XDG_CACHE_HOME="$fresh/cache" XDG_RUNTIME_DIR="$fresh/runtime" \
    timeout 20 "$shell" "$@" >"$scratch/fresh.out" 2>"$scratch/fresh.err")
}
prints_help() { head -n 1 "$1" | grep -qx 'Usage: ostrel \[SWITCH...\] \[DOCUMENT...\]' && grep -q -- '--cache-path=DIR' "$1"; }
prints_version() { test "$(cat "$1")" = "ostrel $version"; }
says_nothing() { ! test -s "$1"; }

for request in --help -h -help; do
  run_headless "$request"; status=$?
  check "$request without a display exits 0" test "$status" -eq 0
  check "$request prints the help" prints_help "$scratch/fresh.out"
  check "$request says nothing on standard error" says_nothing "$scratch/fresh.err"
done
run_headless -h "a document.ostl"; status=$?
check "-h before a document is help, not a setting" test "$status" -eq 0
check "-h before a document prints the help" prints_help "$scratch/fresh.out"
for request in --version -version; do
  run_headless "$request"; status=$?
  check "$request without a display exits 0" test "$status" -eq 0
  check "$request prints the program and its version" prints_version "$scratch/fresh.out"
  check "$request says nothing on standard error" says_nothing "$scratch/fresh.err"
done
check "nothing was written: no settings, data, cache or socket" test "$(listing)" = "$before"
(cd "$fresh/cwd" && env -u DISPLAY timeout 20 "$shell" --version >/dev/full 2>/dev/null); status=$?
check "a version that cannot be written exits 1" test "$status" -eq 1

# With a shell running: answered by this launch, and nothing handed over.
document="$scratch/a document.txt"
touch "$document"
"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/window.html" 2>"$scratch/stderr1" & pid=$!
check "the running shell is ready" wait_for_title "shown" 60
timeout 20 "$shell" --version "$document" >"$scratch/running.out" 2>&1; status=$?
check "--version with a shell running exits 0" test "$status" -eq 0
check "--version with a shell running prints the version" prints_version "$scratch/running.out"
timeout 20 "$shell" --help "$document" >"$scratch/running.out" 2>&1; status=$?
check "--help with a shell running exits 0" test "$status" -eq 0
check "--help with a shell running prints the help" prints_help "$scratch/running.out"
timeout 20 "$shell" "$document"; status=$?
check "a plain second launch hands its document over" test "$status" -eq 0
check "the running page receives only that launch's document" wait_for_title "file.open:$document" 10
check "and nothing from the help and version launches" test "$(title | grep -o 'file.open' | wc -l)" -eq 1
stop $pid

finish
