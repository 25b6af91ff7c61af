#!/usr/bin/env bash
# Extracts the package into a scratch root and runs the page's test suite
# from there: usr/bin/ostrel --run-tests must find its bundle through the
# link, load the packaged web-process module, and the suite must pass.
# Run it through run-under-xvfb. Usage: package_run_tests.sh PACKAGE_DIR
set -uo pipefail
. "$(dirname "$0")/../e2e/lib.sh"
deb=$(ls "$1"/ostrel_*.deb | head -n 1)
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
module="$root/usr/lib/ostrel/Ostrel.app/Contents/Frameworks/libostrel-renderer.so"

wait_for_window() {  # REGEX SECONDS
  local deadline=$((SECONDS + $2 * slower)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}
ends_with_no_failure() { case $1 in *" passed, 0 failed") return 0 ;; *) return 1 ;; esac; }
# Some process of this run has the packaged module mapped: the web process.
module_loaded() { grep -qsF "$module" /proc/[0-9]*/maps; }

"$root/usr/bin/ostrel" --run-tests --remote-debugging-port=0 2>"$scratch/stderr.shell" & pid=$!
window=$(wait_for_window '^Ostrel tests: [0-9]+ passed' 120)
name=$(xdotool getwindowname "$window" 2>/dev/null)
echo "test page: $name"
check "the page's suite runs from the packaged layout and passes" ends_with_no_failure "$name"
check "the web process loaded the packaged module" module_loaded
stop $pid

finish
