#!/usr/bin/env bash
# The main window's own title bar in the real shell (run it through
# run-under-xvfb): screenshots of it active, inactive and with the document
# marked edited, left in the build folder and checked at a few pixels (the
# fill, the title text, the close button); the pointer over the strip; a
# click on the close button of an inactive and of an active window offers
# "file.close_window" to the page; a double click maximizes the window.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shots=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
mkdir -p "$shots"

# GTK's invisible resize border around the window: as wide on every side,
# the difference between the window's width and the page's.
border=0
read_border() {
  local page
  page=$(title | sed -n 's/.*width:\([0-9]*\).*/\1/p')
  eval "$(xdotool getwindowgeometry --shell "$1")"
  border=$(((WIDTH - page) / 2))
}
# The title bar's top left corner on the screen.
origin() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((X + border)) $((Y + border))"
}
# PIXEL FILE X Y: "r,g,b" of one pixel.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*srgb(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p'; }
# BRIGHTEST FILE X Y W H: the highest red value in the area (the title text is grey).
brightest() { convert "$1" -crop "$4x$5+$2+$3" -depth 8 -format '%[fx:int(maxima.r*255+0.5)]' info:; }
near() {  # "r,g,b" "r,g,b" [TOLERANCE]
  local IFS=, a b; read -r -a a <<< "$1"; read -r -a b <<< "$2"
  for i in 0 1 2; do
    local d=$((a[i] - b[i])); [ ${d#-} -le "${3:-0}" ] || { echo "   $1 is not $2"; return 1; }
  done
}
shoot() { sleep 0.6; import -window root "$shots/$1.png"; }
# Another application's window, to take the focus away.
xmessage -geometry +1100+820 "another application" & other=$!
other_window() { xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1; }

"$shell" -initialUrl "file://$pages/chrome.html" 2>/dev/null & pid=$!
check "the page is shown" wait_for_title "shown:0" 30
w=$(main_window)
read_border "$w"
read -r ox oy < <(origin "$w")
closeX=$((ox + 14)) closeY=$((oy + 13))

xdotool windowfocus --sync "$w"
shoot titlebar-active
check "the title bar is filled with its dark colour" near "$(pixel "$shots/titlebar-active.png" $((ox + 120)) $((oy + 2)))" "59,63,65"
check "the fill reaches the right end" near "$(pixel "$shots/titlebar-active.png" $((ox + 900)) $((oy + 20)))" "59,63,65"
check "the title is drawn in light grey while active" \
  test "$(brightest "$shots/titlebar-active.png" $((ox + 70)) "$oy" 860 22)" -eq 197
check "the close button shows its active image" near "$(pixel "$shots/titlebar-active.png" $closeX $closeY)" "237,106,94" 3
check "the zoom button shows its active image" near "$(pixel "$shots/titlebar-active.png" $((closeX + 40)) $closeY)" "97,197,84" 3

xdotool key --window "$w" d
check "the page marks its document edited" wait_for_title "dirty:d0" 10
shoot titlebar-dirty
check "the close button shows the edited mark" near "$(pixel "$shots/titlebar-dirty.png" $closeX $closeY)" "92,26,20" 6
check "the other buttons keep their images" near "$(pixel "$shots/titlebar-dirty.png" $((closeX + 20)) $closeY)" "245,191,79" 3

xdotool mousemove $((closeX + 20)) $closeY
shoot titlebar-hover
# The hover glyphs are dark strokes through the middle of each button.
check "the pointer over the strip shows the glyph on every button" \
  near "$(pixel "$shots/titlebar-hover.png" $((closeX + 40)) $closeY)" "100,60,40" 60
check "the minimize button shows its glyph" \
  near "$(pixel "$shots/titlebar-hover.png" $((closeX + 20)) $closeY)" "100,60,40" 60
check "the close button shows its dirty hover image" \
  near "$(pixel "$shots/titlebar-hover.png" $((closeX + 4)) $((closeY - 4)))" "100,40,30" 60
xdotool mousemove $((ox + 500)) $((oy + 300))

xdotool windowfocus --sync "$(other_window)"
shoot titlebar-inactive
check "the fill stays the same while inactive" near "$(pixel "$shots/titlebar-inactive.png" $((ox + 120)) $((oy + 2)))" "59,63,65"
check "the title turns mid grey while inactive" \
  test "$(brightest "$shots/titlebar-inactive.png" $((ox + 70)) "$oy" 860 22)" -eq 128
check "the close button shows its inactive edited image" \
  near "$(pixel "$shots/titlebar-inactive.png" $closeX $closeY)" "46,48,51" 6
check "the zoom button shows its inactive image" \
  near "$(pixel "$shots/titlebar-inactive.png" $((closeX + 40)) $closeY)" "90,94,96" 3

xdotool mousemove $closeX $closeY click 1
check "a click on the inactive window's close button offers the close to the page" wait_for_title "close:1" 10
xdotool windowfocus --sync "$w"
sleep 0.5
xdotool mousemove $closeX $closeY click 1
check "so does a click on the active window's close button" wait_for_title "close:2" 10
xdotool mousemove $closeX $closeY mousedown 1 mousemove $((closeX + 60)) $((closeY + 60)) mouseup 1
sleep 0.5
check "a press that leaves the button is no click" lacks_title "close:3"

kill "$other" 2>/dev/null

stop $pid

# Moving, maximizing and resizing are the window manager's part: a fresh
# shell under one.
openbox --sm-disable >/dev/null 2>&1 & wm=$!
sleep 1.5
"$shell" -initialUrl "file://$pages/chrome.html" 2>/dev/null & pid=$!
check "the page is shown under a window manager" wait_for_title "shown:0" 30
w=$(main_window)
size() { xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p'; }
position() { xdotool getwindowgeometry "$w" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
read -r ox oy < <(origin "$w")
before=$(position)
# DRAG X Y DX DY: a press at X,Y and a move in small steps by DX,DY.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  for step in 1 2 3 4 5 6; do
    sleep 0.15
    xdotool mousemove $(($1 + $3 * step / 6)) $(($2 + $4 * step / 6))
  done
  sleep 0.2
  xdotool mouseup 1
}
drag $((ox + 300)) $((oy + 10)) 90 120
sleep 0.8
check "dragging the title bar moves the window" test "$(position)" != "$before"
read -r ox oy < <(origin "$w")
before=$(size)
eval "$(xdotool getwindowgeometry --shell "$w")"
edge=$((X + WIDTH - 2))
drag "$edge" $((Y + HEIGHT / 2)) -120 0
sleep 0.8
check "dragging the right edge resizes the window" test "$(size)" != "$before"
before=$(size)
xdotool mousemove $((ox + 300)) $((oy + 10)) click --repeat 2 --delay 80 1
sleep 1
check "a double click on the title bar maximizes the window" test "$(size)" != "$before"
import -window root "$shots/titlebar-maximized.png"
stop $pid
kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null
finish
