#!/usr/bin/env bash
# Starts the real shell in an X server (run it through run-under-xvfb) and
# checks what a person sees at start-up: the test page with --run-tests, the
# saved start page, Alt and Shift held at launch, a copied bundle, and the
# failure alert when there is no page to open.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
defaults="$XDG_CONFIG_HOME/ostrel/ostrel.defaults"

# Prints the id of the first visible window whose name matches, or fails
# after the timeout.
wait_for_window() {  # REGEX SECONDS
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}

ends_with_no_failure() { case $1 in *", 0 failed") return 0 ;; *) return 1 ;; esac; }

is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }

save_start_page() {
  mkdir -p "$(dirname "$defaults")"
  printf '[Defaults]\ninitialUrl=%s\n' "$1" > "$defaults"
}

# Dismisses the alert with the keyboard, as a person would.
answer_alert() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers Return
}

shell="$bundle/Contents/MacOS/ostrel"
cat > "$scratch/custom.html" <<'HTML'
<!DOCTYPE html><title>Custom start page</title><p>custom
HTML
custom="file://$scratch/custom.html"

# The page's own test suite, opened by --run-tests, runs to its end.
"$shell" --run-tests --remote-debugging-port=0 & pid=$!
window=$(wait_for_window '^Ostrel tests: [0-9]+ passed' 60)
name=$(xdotool getwindowname "$window" 2>/dev/null)
echo "test page: $name"
check "run-tests opens the test suite and it passes" ends_with_no_failure "$name"
# The page's own console calls reach the console log as in any other run.
logged() { for _ in $(seq $((50 * slower))); do grep -q "$1" "$scratch/console.log" 2>/dev/null && return 0; sleep 0.2; done; return 1; }
check "the test page's console.log calls reach console.log" logged '^Message: TESTS DONE [0-9]* passed, 0 failed'
check "each test's result is in console.log" logged '^Message: TEST PASS '
stop $pid

# The developer-tools server listens on the port the switch names.
"$shell" --remote-debugging-port=9555 2>"$scratch/stderr-inspector" & pid=$!
wait_for_window '^Zell Ostrel$' 30 >/dev/null
check "the inspector server answers on the given port" \
  bash -c "curl -s -m 5 http://127.0.0.1:9555/ | grep -q 'Remote inspector'"
check "and lists the page" \
  wait_until 20 bash -c "curl -s -m 5 http://127.0.0.1:9555/ | grep -q 'www/ostrel/index.html'"
check "whose web process reaches the inspector (no sandbox keeps it off the network)" \
  bash -c "! grep -q 'RemoteInspector failed' '$scratch/stderr-inspector'"
stop $pid

# A saved start page is opened.
save_start_page "$custom"
"$shell" --remote-debugging-port=0 & pid=$!
check "the saved start page opens" wait_for_window '^Custom start page$' 30
stop $pid

# Alt held at launch removes the saved page for good and opens the index page.
xdotool keydown alt
"$shell" --remote-debugging-port=0 & pid=$!
window=$(wait_for_window '^Zell Ostrel$' 30)
xdotool keyup alt
check "Alt held opens the index page" test -n "$window"
check "Alt held removes the saved start page" bash -c "! grep -q initialUrl '$defaults'"
stop $pid

# Shift held at launch ends in the failure alert even with a saved page.
save_start_page "$custom"
xdotool keydown shift
"$shell" --remote-debugging-port=0 & pid=$!
window=$(wait_for_window '^Zell Ostrel$' 30)
xdotool keyup shift
check "Shift held shows the failure alert" is_dialog "${window:-0}"
answer_alert "${window:-0}"
check "the application ends after the alert" exits_with_zero $pid 15
check "Shift held keeps the saved start page" grep -q initialUrl "$defaults"

# A copied bundle runs from anywhere; without its index page it fails.
rm -f "$defaults"
cp -a "$bundle" "$scratch/Copy.app"
"$scratch/Copy.app/Contents/MacOS/ostrel" --remote-debugging-port=0 & pid=$!
window=$(wait_for_window '^Zell Ostrel$' 30)
check "a copied bundle opens its index page" bash -c "[ -n '$window' ] && ! xprop -id '$window' _NET_WM_WINDOW_TYPE | grep -q DIALOG"
stop $pid
rm "$scratch/Copy.app/Contents/www/ostrel/index.html"
"$scratch/Copy.app/Contents/MacOS/ostrel" --remote-debugging-port=0 & pid=$!
window=$(wait_for_window '^Zell Ostrel$' 30)
check "no page to open shows the failure alert" is_dialog "${window:-0}"
answer_alert "${window:-0}"
check "the application ends after the alert" exits_with_zero $pid 15

finish
