#!/usr/bin/env bash
# The main window of the real shell (run it through run-under-xvfb): hidden
# until the page reveals it, documents from the command line and from a
# second launch, the close handshake and the quit handshake.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
close_tool=$2
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
page="file://$pages/window.html"

on_screen() {  # WINDOW: its visible top left corner lies on the screen
  local x y
  [ -n "$1" ] || return 1
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $NF}')
  # The main window draws its own title bar; GTK's invisible resize border
  # around it lies a few pixels outside the visible frame.
  [ "$x" -ge -16 ] && [ "$y" -ge -16 ]
}

off_screen() { [ -n "$1" ] && ! on_screen "$1"; }

still_running() { kill -0 "$1"; }
no_crash_output() { ! grep -qiE 'critical|segmentation|abort|assert' "$1"; }

first="$scratch/it's a doc.txt"
second="$scratch/second \"quoted\" \\ it's.txt"
touch "$first" "$second"

# Documents, the hidden window and the close handshake.
"$shell" --remote-debugging-port=0 -initialUrl "$page" "$first" 2>"$scratch/stderr1" & pid=$!
check "the page receives the pending document" wait_for_title "pending:$first" 60
window=$(main_window)
check "the window stays hidden until the page reveals it" off_screen "$window"
check "the page reveals the window" wait_for_title "shown" 10
check "the revealed window is on the screen" on_screen "$window"

# Bounded: a launch that found no running shell would stay up.
timeout 30 "$shell" --remote-debugging-port=0 "$second"; forwarded=$?
check "a second launch hands its document over and ends" test "$forwarded" -eq 0
check "the running page receives file.open with the path intact" wait_for_title "file.open:$second" 10

"$close_tool" "$window"
check "a close request reaches the page" wait_for_title "file.close_window" 10
sleep 1
check "handled: the window stays open" still_running $pid
"$close_tool" "$window"
check "not handled: the application ends with status 0" exits_with_zero $pid 15
check "no crash output" no_crash_output "$scratch/stderr1"

# A termination request goes through the page's quit handshake.
"$shell" --remote-debugging-port=0 -initialUrl "$page#close-at-once" 2>"$scratch/stderr2" & pid=$!
check "second run is ready" wait_for_title "shown" 30
kill -TERM $pid
check "SIGTERM asks the page to quit" wait_for_title "file.quit" 10
check "quitting closes the window and ends with status 0" exits_with_zero $pid 15
check "no crash output on quit" no_crash_output "$scratch/stderr2"

# A page that never answers the quit question keeps the shell through the
# first SIGTERM, not through a second one.
"$shell" --remote-debugging-port=0 -initialUrl "$page#never-quit" 2>"$scratch/stderr3" & pid=$!
check "third run is ready" wait_for_title "shown" 30
kill -TERM $pid
check "the first SIGTERM asks the page" wait_for_title "file.quit" 10
check "the shell waits for the page's answer" still_running $pid
kill -TERM $pid
check "a second SIGTERM while the question waits ends the shell with status 0" exits_with_zero $pid 15
check "no crash output on the second SIGTERM" no_crash_output "$scratch/stderr3"

# The window's frame is saved as it is moved and resized and restored as it
# was: a restart neither grows nor moves the window.
saved_frame() { sed -n 's/^NSWindow Frame OstrelMainWindow=//p' "$XDG_CONFIG_HOME/ostrel/ostrel.defaults" 2>/dev/null; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left|Width:|Height:/ {printf "%s ", $NF}'; }
frame_run() {  # starts the shell, waits until its window is shown and its frame saved
  "$shell" --remote-debugging-port=0 -initialUrl "$page#close-at-once" 2>/dev/null & pid=$!
  wait_for_title "shown" 30 && wait_until 10 has_saved_frame
}
has_saved_frame() { [ -n "$(saved_frame)" ]; }
frame_is_not() { [ -n "$(saved_frame)" ] && [ "$(saved_frame)" != "$1" ]; }
geometry_is() { [ "$(geometry "$(main_window)")" = "$1" ]; }
check "frame run 1 is ready" frame_run
window=$(main_window)
shown_frame=$(saved_frame)
xdotool windowsize --sync "$window" 900 650 2>/dev/null
check "a resized window's frame is saved" wait_until 10 frame_is_not "$shown_frame"
resized=$(geometry "$window")
frame1=$(saved_frame)
stop $pid
check "frame run 2 is ready" frame_run
check "a restart restores the saved window as it was" wait_until 10 geometry_is "$resized"
stop $pid
check "frame run 3 is ready" frame_run
# The frame is saved 400 ms after the window last moved: a grown frame would
# be written by then.
wait_until 10 geometry_is "$resized" && sleep 1
check "restarts leave the saved frame as it was" test "$(saved_frame)" = "$frame1"
stop $pid

# Editing shortcuts act exactly once: select all, copy, paste at the end.
"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/editing.html" 2>/dev/null & pid=$!
check "editing page is ready" wait_for_title "value=abc" 30
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
xdotool key --window "$window" --clearmodifiers ctrl+a ctrl+c End ctrl+v
check "Ctrl+C then Ctrl+V pastes once" wait_for_exact_title "E2E value=abcabc" 10
xdotool key --clearmodifiers ctrl+a ctrl+x
check "Ctrl+X cuts once" wait_for_exact_title "E2E value=" 10
xdotool key --clearmodifiers ctrl+v
check "the cut text pastes once" wait_for_exact_title "E2E value=abcabc" 10
kill -KILL $pid; wait $pid 2>/dev/null

finish
