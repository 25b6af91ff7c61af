#!/usr/bin/env bash
# Tab keys reach the menu bar before the page (run it through
# run-under-xvfb): Ctrl+Tab runs the menu item that claims it and the page
# never sees the key; a plain Tab, which no item claims, reaches the page.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

"$shell" -initialUrl "file://$pages/tabkeys.html" 2>/dev/null & pid=$!
check "the page has its menu item" wait_for_title "ready:0" 60
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null
# A click puts the keyboard focus into the page.
xdotool mousemove --window "$window" 300 300 click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+Tab
check "Ctrl+Tab runs the menu item" wait_for_title "menu:next" 10
xdotool key --clearmodifiers Tab
check "a plain Tab reaches the page" wait_for_title "page:tab" 10
check "the page never saw Ctrl+Tab" lacks_title "page:tab+ctrl"
stop $pid

finish
