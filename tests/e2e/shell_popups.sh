#!/usr/bin/env bash
# Popup and about windows in the real shell (run it through run-under-xvfb):
# window.open opens a popup window, which asks its page before it closes;
# the about page opens hidden and shows at 600 x 420 without a resize
# control once loaded, also from the About item of the menu bar, closes on
# Escape, and is not shown while its page is still loading; a quit asks the popups first and the
# main window last; a popup's window is named by its page's title.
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

# The About item of the menu bar, clicked: the Ostrel menu, then its first
# item. The menu opens as a window of its own named after the application.
about_from_menu() {  # MAIN-WINDOW
  xdotool mousemove --window "$1" 32 39 click 1
  local menu=""
  wait_for 10 sh -c "xdotool search --onlyvisible --name '^Zell Ostrel\$' | grep -q ." || return 1
  menu=$(window_named '^Zell Ostrel$')
  xdotool mousemove --window "$menu" 60 12 click 1
}
map_state() { xwininfo -id "$1" | sed -n 's/^  Map State: //p'; }
# No window of that name is shown: none exists yet, or it is not mapped.
none_shown() {  # NAME
  local id
  [ -z "$(window_named "$1")" ] || return 1
  for id in $(xdotool search --name "$1" 2>/dev/null); do
    [ "$(map_state "$id")" = IsUnMapped ] || return 1
  done
}
stays_unshown() {  # SECONDS NAME: for that long, no such window is shown
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do none_shown "$2" || return 1; sleep 0.2; done
}

"$shell" -initialUrl "file://$pages/popups.html" 2>/dev/null & pid=$!
check "the main window shows" wait_for 30 has_window '^E2E shown'
main=$(window_named '^E2E shown')
check "the About item can be clicked in the menu bar" about_from_menu "$main"
check "About in the menu opens the about window" wait_for 30 has_window '^About Zell Ostrel'
win=$(window_named '^About Zell Ostrel')
check "at 600 x 420 (menu)" test "$(size_of "$win")" = "600x420"
check "without a resize control (menu)" fixed_size "$win"
check "without a minimize control (menu)" no_minimize "$win"
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool key --clearmodifiers Escape
check "Escape closes the about window" wait_for 10 lacks_window '^About Zell Ostrel'
check "and nothing else" has_window '^E2E shown'
stop $pid

# While its page is still loading, the about window is not shown. A copy of
# the bundle whose about page loads a script from a local server that holds
# the answer until the test lets it go.
copy="$HOME/held-about"
rm -rf "$copy" && cp -r "$bundle" "$copy"
cat > "$scratch/held_server.py" <<'PY'
import http.server, os, sys, time
scratch = sys.argv[1]
class Held(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        open(os.path.join(scratch, "held-asked"), "w").close()
        deadline = time.time() + 120
        while not os.path.exists(os.path.join(scratch, "release")) and time.time() < deadline:
            time.sleep(0.05)
        body = b"window.heldScriptRan = true;\n"
        self.send_response(200)
        self.send_header("Content-Type", "application/javascript")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Held)
with open(os.path.join(scratch, "held-port"), "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY
rm -f "$scratch/held-port" "$scratch/held-asked" "$scratch/release"
python3 "$scratch/held_server.py" "$scratch" & server=$!
wait_for 10 test -s "$scratch/held-port"
port=$(cat "$scratch/held-port")
sed -i "s|</title>|</title><script src=\"http://127.0.0.1:$port/held.js\"></script>|" "$copy/Contents/www/ostrel/about.html"
"$copy/Contents/MacOS/ostrel" -initialUrl "file://$pages/popups.html" 2>/dev/null & pid=$!
check "the main window shows (held about page)" wait_for 30 has_window '^E2E shown'
main=$(window_named '^E2E shown')
about_from_menu "$main"
check "the about page's load is under way and held" wait_for 30 test -e "$scratch/held-asked"
check "the about window is not shown while its page loads" stays_unshown 3 '^About Zell Ostrel'
touch "$scratch/release"
check "once the page has loaded, the about window shows" wait_for 30 has_window '^About Zell Ostrel'
win=$(window_named '^About Zell Ostrel')
check "at 600 x 420 (held about page)" test "$(size_of "$win")" = "600x420"
stop $pid
kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
rm -rf "$copy"

# A popup's window is named by its page's <title>, and follows it; a title
# of exactly "about.html" leaves the window without a name, a longer one
# that contains it is shown as it is.
"$shell" -initialUrl "file://$pages/popups.html?open=titled" 2>/dev/null & pid=$!
check "a popup's window takes the <title> of its page" wait_for 30 has_window '^E2E titled static$'
popup=$(window_named '^E2E titled static$')
name_is() { xwininfo -id "$popup" >/dev/null && [ "$(xdotool getwindowname "$popup" 2>/dev/null)" = "$1" ]; }
next_title() { xdotool mousemove --window "$popup" 200 200 click 1; }
next_title
check "a title of exactly about.html leaves the window unnamed" wait_for 10 name_is ""
next_title
check "a longer title with about.html in it is kept" wait_for 10 name_is "E2E about.html and more"
next_title
check "the window follows each new title" wait_for 10 name_is "E2E titled last"
stop $pid

finish
