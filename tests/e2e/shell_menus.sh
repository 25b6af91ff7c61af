#!/usr/bin/env bash
# The page's menu bar in the real shell (run it through run-under-xvfb):
# shortcuts reach the page while it has the focus, a disabled item's do not,
# a hidden item keeps its shortcut; a screenshot shows the page's menu.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shot=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/menus.html" 2>/dev/null & pid=$!
check "the page builds its menus" wait_for_title "ready" 30
check "the checked item reports its state and index" wait_for_title "state:0,true,true,4" 1
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5

xdotool key --clearmodifiers ctrl+shift+k
check "a shortcut reaches the page as the item's command" wait_for_title "test.greet" 10
xdotool key --clearmodifiers ctrl+shift+j
check "a hidden item keeps its shortcut" wait_for_title "test.hidden" 10
xdotool key --clearmodifiers ctrl+shift+l
sleep 1
check "a disabled item's shortcut does nothing" lacks_title "test.disabled"

# The page's context menu replaces the engine's on the page: the first
# enabled item is Duplicate (the hidden one is left out, the disabled one
# skipped by the keyboard).
xdotool mousemove --window "$window" 400 400 click 3
sleep 1
import -window root "${shot%.png}-context.png"
xdotool key Down Return
check "a context-menu item reaches the page as its command" wait_for_title "ctx.duplicate" 10
check "the hidden and disabled items sent nothing" lacks_title "ctx.hidden"

# The File menu opened for the eye.
# Below the window's own title bar (a 5 px resize border, then 22 px).
xdotool mousemove --window "$window" 25 39 click 1
sleep 1
import -window root "$shot"
xdotool key Escape
check "the screenshot was taken" test -s "$shot"

kill -KILL $pid; wait $pid 2>/dev/null
finish
