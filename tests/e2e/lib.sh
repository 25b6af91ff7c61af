# Helpers shared by the end-to-end scripts. Source it; it keeps the counts
# in `passed` and `failed`, and `finish` prints the closing line and sets the
# exit status.
passed=0
failed=0
# A sanitizer build runs several times slower: its tests wait that much longer.
slower=${E2E_SLOWER:-1}

# Queries of the X server are bounded: a stuck server or a window that went
# away mid-query fails the check that asked instead of hanging the test.
xdotool() { timeout 10 xdotool "$@"; }
xwininfo() { timeout 10 xwininfo "$@"; }
xprop() { timeout 10 xprop "$@"; }

check() {  # NAME COMMAND...: runs the command quietly and counts the result
  local name=$1; shift
  if "$@" >/dev/null 2>&1; then echo "PASS $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

wait_until() {  # SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1 * slower)); shift
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}

# Menus the shell shows (popup menus are windows named after the
# application).
menu_height() {  # the tallest menu window shown, 0 for none
  local id height=0 h
  for id in $(xdotool search --onlyvisible --name '^Zell Ostrel$' 2>/dev/null); do
    h=$(xwininfo -id "$id" 2>/dev/null | awk '/^  Height/ {print $NF}')
    [ "${h:-0}" -gt "$height" ] && height=$h
  done
  echo "$height"
}
menu_shown() { [ "$(menu_height)" -gt 20 ]; }
wait_for_menu() {
  local deadline=$((SECONDS + 10 * slower))
  while [ $SECONDS -lt $deadline ]; do menu_shown && return 0; sleep 0.2; done
  return 1
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# The main window of a test page: its title starts with "E2E", perhaps
# behind the edited mark.
main_window() { xdotool search --onlyvisible --name '^(• )?E2E' 2>/dev/null | head -n 1; }
title() { xdotool getwindowname "$(main_window)" 2>/dev/null; }

wait_for_title() {  # TEXT SECONDS: until the title contains TEXT
  local deadline=$((SECONDS + $2 * slower))
  while [ $SECONDS -lt $deadline ]; do
    title | grep -qF -- "$1" && return 0
    sleep 0.2
  done
  echo "   title was: $(title)"
  return 1
}

wait_for_exact_title() {  # TEXT SECONDS: until the title is TEXT
  local deadline=$((SECONDS + $2 * slower))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(title)" = "$1" ] && return 0
    sleep 0.2
  done
  echo "   title was: $(title)"
  return 1
}

lacks_title() { ! title | grep -qF -- "$1"; }

# A termination request goes to the page, which may keep the shell running:
# tests stop it for good.
stop() { kill -KILL "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

exits_with_zero() {  # PID SECONDS: the process ends by itself, with status 0
  local deadline=$((SECONDS + $2 * slower))
  while kill -0 "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { kill -KILL "$1"; return 1; }
    sleep 0.1
  done
  wait "$1"
}
