#!/usr/bin/env bash
# Menu shortcuts keep their place among the keys typed before them (run it
# through run-under-xvfb): a line typed quickly into a text field and Ctrl+S
# right after it, the page's Save command sees every character, round after
# round. A key the page cancels does not run its menu item; the shell's own
# Quit, Copy and Paste keep working from the text field; where the page has
# its own Ctrl+Q item, that item runs instead of the shell's Quit. In a
# popup, the menu's shortcuts go to the popup's page, and Ctrl+Q asks the
# main page to quit.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
rounds=${E2E_KEY_ROUNDS:-8}

# The window active and a click into a field: near its bottom-right
# corner, which puts the caret at the end of the text, so that a click the
# loaded engine handles only after some of the typing still leaves the
# typed text in order.
focus_field() {  # WINDOW [X Y]
  xdotool windowactivate --sync "$1" 2>/dev/null
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool mousemove --window "$1" "${2:-590}" "${3:-175}" click 1
}

"$shell" -initialUrl "file://$pages/keyorder.html" 2>/dev/null & pid=$!
check "the page builds its menu" wait_for_title "ready" 30
window=$(main_window)
focus_field "$window"
sleep 0.5

# Each round a different line, typed at 5 ms a key, Ctrl+S at once after it:
# first into the text field, then into a contenteditable block, as editors
# built on one have it.
saves=0
type_and_save() {  # WHERE ROUNDS: the rounds that lost keys, counted in `lost`
  local round line
  lost=0
  for round in $(seq 1 "$2"); do
    saves=$((saves + 1))
    line="round $round: the quick brown fox jumps over the lazy dog 0123456789 $round$round"
    xdotool type --delay 5 "$line"
    xdotool key --clearmodifiers ctrl+s
    if ! wait_for_title "saved$saves=$1[$line]" 15 >/dev/null; then
      echo "   round $round saved: $(title | grep -o "saved$saves=[a-z]*\[[^]]*\]")"
      lost=$((lost + 1))
    fi
  done
}
type_and_save "" "$rounds"
check "Save after fast typing saw every character ($rounds rounds, $lost short)" test "$lost" -eq 0
focus_field "$window" 590 275
sleep 0.5
type_and_save editable 3
check "so it did in contenteditable content (3 rounds, $lost short)" test "$lost" -eq 0
focus_field "$window"
sleep 0.5

xdotool key --clearmodifiers ctrl+e
check "a key the page cancels reaches the page" wait_for_title "page:ctrl+e" 10
xdotool key --clearmodifiers ctrl+s
cancelled_item_stayed() { wait_for_title "saved$((saves + 1))=[]" 10 && lacks_title test.cancelled; }
check "and does not run the menu item" cancelled_item_stayed

# The shell's own items from the text field: Copy and Paste act on the
# field, Quit asks the page.
xdotool type --delay 5 "copy me"
xdotool key --clearmodifiers ctrl+a ctrl+c End ctrl+v ctrl+s
check "Ctrl+A, Ctrl+C, Ctrl+V work in the text field" wait_for_title "saved$((saves + 2))=[copy mecopy me]" 10
xdotool key --clearmodifiers ctrl+q
check "the shell's Quit asks the page from the text field" wait_for_title "file.quit" 10
stop $pid

# The page's own Ctrl+Q item runs instead of the shell's Quit.
"$shell" -initialUrl "file://$pages/keyorder.html?quit=page" 2>/dev/null & pid=$!
check "the page builds its menu with a Quit item" wait_for_title "ready" 30
focus_field "$(main_window)"
sleep 0.5
xdotool key --clearmodifiers ctrl+q
check "the page's Ctrl+Q item runs" wait_for_title "test.page-quit" 10
check "the shell's Quit does not run as well" lacks_title "file.quit"
stop $pid

# In a popup the menu's shortcuts go to the popup's page, after the keys
# typed there; Ctrl+Q asks the main page to quit.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
popup_title() { xdotool getwindowname "$(window_named '^Popup keys')" 2>/dev/null; }
popup_title_has() {  # TEXT SECONDS
  local deadline=$((SECONDS + $2 * slower))
  while [ $SECONDS -lt $deadline ]; do popup_title | grep -qF -- "$1" && return 0; sleep 0.2; done
  echo "   popup title was: $(popup_title)"
  return 1
}
popup_lacks() { ! popup_title | grep -qF -- "$1"; }
"$shell" -initialUrl "file://$pages/keyorder.html?popup=1" 2>/dev/null & pid=$!
check "the page opens its popup" popup_title_has "Popup keys" 30
focus_field "$(window_named '^Popup keys')" 480 280
sleep 0.5
line="typed in the popup 0123456789"
xdotool type --delay 5 "$line"
xdotool key --clearmodifiers ctrl+s
check "Ctrl+S in the popup runs Save in the popup's page after its keys" popup_title_has "test.save=[$line]" 10
check "and not in the main page" lacks_title "saved"
xdotool key --clearmodifiers ctrl+q
check "Ctrl+Q in the popup asks the main page to quit" wait_for_title "file.quit" 10
check "not the popup's page" popup_lacks "file.quit"
stop $pid

finish
