#!/usr/bin/env bash
# The live browser, the console log and the developer tools in the real
# shell (run it through run-under-xvfb): console messages land in
# "console.log" of the working directory with mode 0600; without the switch
# no inspector server listens; "ShowDeveloperTools" opens the inspector
# window; "CloseLiveBrowser" with nothing running answers at once;
# "OpenLiveBrowser" launches a real Chromium with the remote-debugging flag
# and "CloseLiveBrowser" answers once it has quit.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
shell="$bundle/Contents/MacOS/ostrel"

# The test's chromium comes first on PATH, with its own profile.
mkdir -p "$scratch/bin"
ln -s "$here/chromium-for-tests" "$scratch/bin/chromium"
export PATH="$scratch/bin:$PATH" OSTREL_TEST_CHROMIUM_PROFILE="$scratch/chromium-profile"

# Main processes of the test's chromium (helpers carry --type=).
test_browsers() {
  local pid
  for pid in $(pgrep -f -- "--user-data-dir=$OSTREL_TEST_CHROMIUM_PROFILE" 2>/dev/null); do
    tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | grep -q -- '^--type=' && continue
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] && continue
    echo "$pid"
  done
}
cleanup_browsers() { for pid in $(test_browsers); do kill -KILL "$pid" 2>/dev/null; done; }
trap cleanup_browsers EXIT

wait_for() {  # SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.3; done
}

# TCP ports the process listens on, from its own sockets.
listening_ports() {  # PID
  local inodes entry port inode state
  inodes=" $(ls -l "/proc/$1/fd" 2>/dev/null | sed -n 's/.*socket:\[\([0-9]*\)\].*/\1/p' | tr '\n' ' ') "
  while read -r _ entry _ state _ _ _ _ _ inode _; do
    [ "$state" = 0A ] || continue
    case $inodes in *" $inode "*) ;; *) continue ;; esac
    port=${entry##*:}
    echo $((16#$port))
  done < <(cat /proc/net/tcp /proc/net/tcp6 2>/dev/null)
}
not_listening_on() { ! listening_ports "$1" | grep -qx "$2"; }

browser_has_flag() { for pid in $(test_browsers); do tr '\0' '\n' < "/proc/$pid/cmdline" | grep -qx -- "$1" && return 0; done; return 1; }
no_test_browser() { [ -z "$(test_browsers)" ]; }
inspector_window() { xdotool search --onlyvisible --name 'Web Inspector' 2>/dev/null | head -n 1 | grep -q .; }

log="$scratch/console.log"
page="file://$here/pages/live.html"
"$shell" -initialUrl "$page" 2>/dev/null & pid=$!
check "the page is shown and logs" wait_for_title "logged" 60
check "console.log is created in the working directory" wait_for 10 test -f "$log"
check "the console log is readable and writable by the user only" test "$(stat -c %a "$log")" = 600
one=$(grep -n 'console.log("e2e console one")' "$here/pages/live.html" | cut -d: -f1)
two=$(grep -n 'console.log("e2e console two")' "$here/pages/live.html" | cut -d: -f1)
printf 'Message: e2e console one\r\nSource: %s\r\nLine: %s\r\n-----------------------\r\nMessage: e2e console two\r\nSource: %s\r\nLine: %s\r\n-----------------------\r\n' \
  "$page" "$one" "$page" "$two" > "$scratch/expected.log"
check "both messages are appended as records, in order" cmp "$scratch/expected.log" "$log"
check "the shell listens on no port without the switch" test -z "$(listening_ports $pid)"
check "in particular not on 9236" not_listening_on $pid 9236

check "closing a browser that is not running answers at once" wait_for_title "close0:0" 10
check "ShowDeveloperTools answers" wait_for_title "devtools:0" 10
check "the inspector window opens" wait_for 40 inspector_window

check "OpenLiveBrowser answers" wait_for_title "open:0" 60
check "a real Chromium runs" wait_for 90 browser_has_flag "about:blank"
check "it was started with the remote-debugging flag" browser_has_flag "--remote-debugging-port=9222"
# The page closes the browser when it gets the key "c"; Chromium's window
# may take the focus back while it starts, so the key is sent until the page
# has it.
press_c() {
  local window
  window=$(main_window)
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers c
  wait_for_title "closing" 3 >/dev/null
}
check "the page is asked to close the browser" wait_for 60 press_c
check "CloseLiveBrowser answers None once Chromium has quit" wait_for_title "close:0" 90
check "no test Chromium is left" no_test_browser
import -window root "$scratch/live.png" 2>/dev/null && cp "$scratch/live.png" "${2:-/dev/null}" 2>/dev/null
stop $pid

finish
