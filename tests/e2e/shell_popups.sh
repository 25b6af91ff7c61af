#!/usr/bin/env bash
# Popup and about windows in the real shell (run it through run-under-xvfb):
# window.open opens a popup window, which asks its page before it closes;
# the about page opens hidden and shows at 600 x 420 without a resize
# control once loaded; a quit asks the popups first and the main window last.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
close_tool=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
any_window_named() { xdotool search --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }
lacks_window() { [ -z "$(window_named "$1")" ]; }
wait_for() {  # SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $deadline ]; do "$@" && return 0; sleep 0.2; done
  return 1
}
size_of() { xwininfo -id "$1" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w "x" h}'; }
fixed_size() {  # WINDOW: its size hints pin the size (minimum = maximum)
  local hints min max
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  min=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p')
  max=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p')
  [ -n "$min" ] && [ "$min" = "$max" ]
}
no_minimize() {  # WINDOW: the Motif hints offer no minimize function
  local hints
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$hints" ] || return 1
  local flags functions
  flags=$(echo "$hints" | cut -d, -f1)
  functions=$(echo "$hints" | cut -d, -f2)
  # Functions are given (flag 1); "all" (1) is not set and minimize (8) is not offered.
  [ $((flags & 1)) -ne 0 ] && [ $((functions & 1)) -eq 0 ] && [ $((functions & 8)) -eq 0 ]
}

# Popups and their close handshake.
"$shell" -initialUrl "file://$pages/popups.html?open=popups" 2>/dev/null & pid=$!
check "window.open opens a popup window" wait_for 30 has_window '^E2E popup A'
check "and a second one" wait_for 10 has_window '^E2E popup B'
popupA=$(window_named '^E2E popup A')
"$close_tool" "$popupA"
check "a popup asks its page before closing" wait_for 10 has_window '^E2E popup A asked:1'
check "the page keeps it open" sh -c "sleep 1; xdotool search --onlyvisible --name '^E2E popup A' | grep -q ."
"$close_tool" "$popupA"
check "asked again, the page lets it close" wait_for 10 lacks_window '^E2E popup A'
check "the other popup stays" has_window '^E2E popup B'
check "the main window stays" has_window '^E2E .*shown'
stop $pid

# The quit sequence: popups first, the main window last.
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
log="$scratch/quit-order.log"
rm -f "$log"
"$shell" -initialUrl "file://$pages/popups.html?open=popups&keep=no&log=$log" 2>/dev/null & pid=$!
check "two popups open" wait_for 30 sh -c "xdotool search --onlyvisible --name '^E2E popup' | wc -l | grep -qx 2"
# A termination request asks the main page, which answers with QuitApplication.
kill -TERM $pid
check "the quit ends the shell with status 0" exits_with_zero $pid 20
check "the popups were asked first, the main window last" \
  sh -c "grep -v shown '$log' | tr '\n' ' ' | grep -Eqx 'close:(A close:B|B close:A) main-asked '"
check "every popup window is gone" lacks_window '^E2E popup'

# The about window: hidden until loaded, then 600 x 420 and fixed.
about="file://$bundle/Contents/www/ostrel/about.html"
"$shell" -initialUrl "file://$pages/popups.html?open=about&about=$about" 2>/dev/null & pid=$!
check "the about window shows once loaded" wait_for 30 has_window '^About Zell Ostrel'
win=$(window_named '^About Zell Ostrel')
check "at 600 x 420" test "$(size_of "$win")" = "600x420"
check "without a resize control" fixed_size "$win"
check "without a minimize control" no_minimize "$win"
import -window root "$scratch/about.png" 2>/dev/null && cp "$scratch/about.png" "${E2E_SHOT:-/dev/null}" 2>/dev/null
stop $pid

finish
