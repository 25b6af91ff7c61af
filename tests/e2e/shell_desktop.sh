#!/usr/bin/env bash
# The desktop functions in the real shell (run it through run-under-xvfb):
# the clipboard read back by another client, the font list, the edited mark
# in the title, a synthesized key reaching the page, a refused URL, and the
# alert and the open and save panels answered by keys.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

title_starts_with() { title | grep -q -- "^$1"; }
# Focuses the dialog named NAME and types KEYS (xdotool key arguments).
answer_dialog() {  # NAME SECONDS KEYS...
  local name=$1 deadline=$((SECONDS + $2)) window=""
  shift 2
  while [ $SECONDS -lt $deadline ] && [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
    [ -z "$window" ] && sleep 0.2
  done
  [ -n "$window" ] || return 1
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null
  for keys in "$@"; do
    case $keys in
      type:*) xdotool type --delay 20 "${keys#type:}" ;;
      *) xdotool key --clearmodifiers $keys ;;
    esac
    sleep 0.3
  done
}

echo "a text file" > "$HOME/doc.txt"
mkdir -p "$HOME/site one" "$HOME/site two"
"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/desktop.html" 2>/dev/null & pid=$!
check "the page is shown" wait_for_title "shown:0" 30
check "text put on the clipboard" wait_for_title "copied:0" 10
check "another client reads the text from the clipboard" \
  test "$(timeout 5 xclip -o -selection clipboard)" = "ostrel clip ✓ 1"
check "the installed font families are listed" wait_for_title "fonts:0,true,string" 10
check "the dirty state is answered" wait_for_title "dirty:0" 10
check "the edited mark stands in front of the title" title_starts_with "• E2E"
check "the synthesized key reaches the page" wait_for_title "keydown:M+ctrl+shift" 10
check "and is let go" wait_for_title "keyup:M" 10
check "the edited mark stays as the title changes" title_starts_with "• E2E"
check "a string that is no URL is refused" wait_for_title "badurl:1" 10

check "the alert opens" wait_for_title "asking" 10
check "the alert is answered with Return" answer_dialog "Question" 10 Return
check "Return presses the first button" wait_for_title "alert:0,First" 10
check "the second alert is dismissed with Escape" answer_dialog "Question" 10 Escape
check "a dismissed alert answers error" wait_for_title "alert2:0,error" 10

check "the open panel is answered by typing a path" \
  answer_dialog "Open Test" 15 ctrl+l "type:$HOME/doc.txt" Return
check "the open panel answers the chosen file" wait_for_title "open:0,[\"$HOME/doc.txt\"]" 10
check "the open panel is cancelled" answer_dialog "Open Test" 15 Escape
check "a cancelled open panel answers an empty list" wait_for_title "open2:0,[]" 10

check "the save panel is confirmed with the proposed name" answer_dialog "Save Test" 15 Return
check "the save panel answers the full path" wait_for_title "save:0,\"$HOME/page.html\"" 10
check "the save panel is cancelled" answer_dialog "Save Test" 15 Escape
check "a cancelled save panel answers an empty path" wait_for_title "save2:0,\"\"" 10

# GLib criticals are fatal here: a critical ends the shell.
check "the folder chooser is confirmed at once" answer_dialog "Folder Test" 15 Return
check "without its start folder it starts in the home folder" wait_for_title "folder:0,[\"$HOME\"]" 10
check "the folder chooser is answered by typing a folder's path" \
  answer_dialog "Folder Test" 15 ctrl+l "type:$HOME/site one" Return
check "the folder chooser answers the typed folder" wait_for_title "folder2:0,[\"$HOME/site one\"]" 10
check "the folder chooser is cancelled" answer_dialog "Folder Test" 15 Escape
check "a cancelled folder chooser answers an empty list" wait_for_title "folder3:0,[]" 10
check "no GLib warning or critical ended the shell" kill -0 $pid

check "the page finishes" wait_for_title "done" 10
check "the edited mark is gone when the document is clean" title_starts_with "E2E"

kill -KILL $pid; wait $pid 2>/dev/null
finish
