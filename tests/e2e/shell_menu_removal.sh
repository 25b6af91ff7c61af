#!/usr/bin/env bash
# A removed menu's item lives on in the real shell (run it through
# run-under-xvfb, which makes GLib criticals fatal): it is renamed, set and
# read in no menu, its shortcut is gone, and once added to a new menu it
# shows there and can be chosen. A screenshot shows the new menu.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shot=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
log="$E2E_SCRATCH/shell.log"

"$shell" -initialUrl "file://$pages/menu_removal.html" 2>"$log" & pid=$!
check "the page removes the menu" wait_for_title "ready" 60
check "the item is set before its menu goes" wait_for_title "set:0" 1
check "the menu is removed" wait_for_title "removed:0" 1
check "the orphaned item is renamed" wait_for_title "title:0" 1
check "the orphaned item's state is set" wait_for_title "state:0" 1
check "the orphaned item reports its state and no index" wait_for_title "got:0,true,true,-1" 1
check "the orphaned item keeps its new title" wait_for_title "named:0,Renamed" 1
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5

xdotool key --clearmodifiers ctrl+shift+o
sleep 1
check "an item in no menu has no shortcut" lacks_title "test.orphan"

xdotool key --clearmodifiers ctrl+shift+r
check "the page adds the item to a new menu" wait_for_title "readded:0,true,true,0" 10

# The new menu, first in the bar, opened for the eye; its first item is the
# one added again, with its check mark.
# The menu bar lies below the title bar (22 px) inside GTK's 5 px resize border.
xdotool mousemove --window "$window" 25 39 click 1
check "the menu opens" wait_for_menu
import -window root "$shot"
check "the screenshot was taken" test -s "$shot"
xdotool key Down Return
check "the item added again is chosen from its menu" wait_for_title "test.orphan" 10

check "the shell is still running" kill -0 $pid
check "the shell printed no warning or critical" bash -c "! grep -E 'CRITICAL|WARNING|ERROR' '$log'"
stop $pid
finish
