#!/usr/bin/env bash
# The shell's own menus in the real shell (run it through run-under-xvfb),
# under a window manager: the menus are drawn dark; the Edit menu shows its
# shortcuts, which act once, and its Undo and Redo reach the page's focused
# field; the Window menu is not empty and minimizes and maximizes the
# window. Screenshots of both menus are left for the eye.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shots=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
mkdir -p "$shots"

openbox --sm-disable >/dev/null 2>&1 & wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
check "a window manager runs" wait_until 20 wm_running

"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/editing.html" 2>/dev/null & pid=$!
check "the editing page is ready" wait_for_title "value=abc" 30
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null

# Two typing steps: the caret moves between them, so each is undone alone.
xdotool key --clearmodifiers End
xdotool type --delay 30 xyz
check "the first typing reaches the field" wait_for_exact_title "E2E value=abcxyz" 10
xdotool key --clearmodifiers Left Right
xdotool type --delay 30 123
check "the second typing reaches the field" wait_for_exact_title "E2E value=abcxyz123" 10
xdotool key --clearmodifiers ctrl+z
check "Ctrl+Z undoes once" wait_for_exact_title "E2E value=abcxyz" 10

# A menu of the bar opens as a window of its own named after the
# application; its items are chosen with the keyboard.
menu_window() { xdotool search --onlyvisible --name '^Zell Ostrel$' 2>/dev/null | head -n 1; }
menu_open() { [ -n "$(menu_window)" ]; }
menu_closed() { [ -z "$(menu_window)" ]; }
open_menu() {  # X: clicks the title in the menu bar at X
  xdotool mousemove --window "$window" "$1" 39 click 1
  wait_until 10 menu_open
}
choose() {  # N: the Nth item of the open menu
  local keys=()
  for ((i = 0; i < $1; i++)); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  wait_until 10 menu_closed
}

check "the Edit menu opens" open_menu 75
import -window root "$shots/edit-menu.png"
# The application's menus are drawn in the toolkit's dark theme (a light
# menu is near white, about 0.9 on this scale).
menu_brightness() { import -window "$(menu_window)" png:- 2>/dev/null | convert - -colorspace Gray -format "%[fx:mean]" info:; }
check "the open menu is drawn dark" awk -v b="$(menu_brightness)" 'BEGIN { exit !(b != "" && b < 0.4) }'
# The shell reads its dark wish from a folder of its bundle lent to the
# toolkit while it starts; the processes it starts see the variable as it was.
config_dirs_of() { tr '\0' '\n' <"/proc/$1/environ" | sed -n 's/^XDG_CONFIG_DIRS=//p'; }
web=$(web_process_of $pid)
check "the web process's configuration folders are the shell's own" \
  test -n "$web" -a -r "/proc/$web/environ" -a "$(config_dirs_of "$web")" = "${XDG_CONFIG_DIRS:-}"
check "Undo in the Edit menu reaches the page" choose 1
check "the field's last typing is undone" wait_for_exact_title "E2E value=abc" 10
check "the Edit menu opens again" open_menu 75
check "Redo is its second item" choose 2
check "the typing is done again" wait_for_exact_title "E2E value=abcxyz" 10

state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null; }
minimized() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
maximized() { state | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
check "the Window menu opens" open_menu 129
import -window root "$shots/window-menu.png"
check "its first item is chosen" choose 1
check "Minimize minimizes the window" wait_until 10 minimized
xdotool windowactivate --sync "$window" 2>/dev/null
check "the window comes back" wait_until 10 bash -c "! xprop -id $window WM_STATE | grep -q Iconic"
check "the Window menu opens again" open_menu 129
check "its second item is chosen" choose 2
check "Maximize maximizes the window" wait_until 10 maximized
check "the Window menu opens a third time" open_menu 129
check "its second item is chosen again" choose 2
check "chosen on a maximized window it restores it" wait_until 10 bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED_VERT"

stop $pid

# A page that gives Ctrl+Z to an Undo item of its own gets the key as that
# item's command; the shell's undo stays out of its way.
"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/editing.html?undo-menu" 2>/dev/null & pid=$!
check "the page with its own Undo item is ready" wait_for_title "value=abc" 30
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers End
xdotool type --delay 30 xyz
check "the typing reaches the field" wait_for_exact_title "E2E value=abcxyz" 10
xdotool key --clearmodifiers ctrl+z
check "Ctrl+Z goes to the page's Undo item" wait_for_title "command=page.undo" 10
check "and the field keeps its text" wait_for_exact_title "E2E value=abcxyz command=page.undo" 10
stop $pid

kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null
finish
