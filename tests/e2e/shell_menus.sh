#!/usr/bin/env bash
# The page's menu bar in the real shell (run it through run-under-xvfb):
# shortcuts reach the page while it has the focus, a disabled item's do not,
# a hidden item keeps its shortcut; the page's context menu shows on the
# page and over editable content, the engine's own only where the page has
# named none and without Inspect Element until the developer tools were
# opened; a screenshot shows the page's menu.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shot=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/menus.html" 2>/dev/null & pid=$!
check "the page builds its menus" wait_for_title "ready" 60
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
check "the page's context menu opens" wait_for_menu
import -window root "${shot%.png}-context.png"
xdotool key Down Return
check "a context-menu item reaches the page as its command" wait_for_title "ctx.duplicate" 10
check "the hidden and disabled items sent nothing" lacks_title "ctx.hidden"

# The page's menu shows over editable content too: in the text field and in
# a contenteditable block its item reaches the page.
duplicates() { title | grep -o ctx.duplicate | wc -l; }
duplicate_from() {  # X Y COUNT: a right-click there shows the page's menu, Duplicate reaches the page
  xdotool mousemove --window "$window" "$1" "$2" click 3
  wait_for_menu || return 1
  xdotool key Down Return
  local deadline=$((SECONDS + 10 * slower))
  while [ $SECONDS -lt $deadline ]; do [ "$(duplicates)" -ge "$3" ] && return 0; sleep 0.2; done
  return 1
}
check "the page's context menu shows in a text field and its item reaches the page" duplicate_from 100 190 2
check "and in contenteditable content" duplicate_from 100 280 3

# The File menu opened for the eye.
# Below the window's own title bar (a 5 px resize border, then 22 px).
xdotool mousemove --window "$window" 25 39 click 1
sleep 1
import -window root "$shot"
xdotool key Escape
check "the screenshot was taken" test -s "$shot"

kill -KILL $pid; wait $pid 2>/dev/null

# Where the page has named no menu, a text field keeps the engine's own
# menu, which offers Inspect Element only once the developer tools were
# opened (or with the inspector switch): it is one item shorter before.
engine_menu_height() {  # QUERY: the height of the engine's menu in the text field
  "$shell" -initialUrl "file://$pages/menus.html?context=none$1" 2>/dev/null & local shell_pid=$!
  local height=0
  if wait_for_title "ready" 30 >/dev/null; then
    local main
    main=$(main_window)
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool mousemove --window "$main" 100 190 click 3
    # The menu's height once it has settled: the same twice in a row.
    if wait_for_menu; then
      local previous=-1
      height=$(menu_height)
      while [ "$height" != "$previous" ]; do previous=$height; sleep 0.2; height=$(menu_height); done
    fi
    import -window root "${shot%.png}-engine${1:+-devtools}.png"
  fi
  stop $shell_pid
  echo "$height"
}
plain=$(engine_menu_height "")
inspecting=$(engine_menu_height "&devtools=1")
echo "   engine's menu: $plain px tall, $inspecting px once the developer tools were opened"
check "without a page menu the engine's own menu shows in a text field" test "$plain" -gt 20
check "it offers Inspect Element only once the developer tools were opened" test "$plain" -lt "$inspecting"

finish
