#!/usr/bin/env bash
# Answers in the real shell (run it through run-under-xvfb): reads of files
# beyond the largest payload are refused at once, in both encodings, and one
# of exactly that size is answered with all of it; a listing too large for
# one answer is answered with an error instead of never; and an alert of a
# page whose web process was killed, answered afterwards, does not answer
# the new page's call that has the same id.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
# The largest payload of one answer (value_limits::kMaxFileBytes).
largest=$((256 * 1024 * 1024))
# Entries of one message (value_limits::kMaxEntries): a listing of this many
# names does not fit in one answer.
entries=250000

wait_for() {  # SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1 * slower)); shift
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}
window_named() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
still_running() { kill -0 "$1"; }
# Presses Return in the dialog named NAME until it has gone.
answer_alert() {  # NAME
  local window deadline=$((SECONDS + 20 * slower))
  while window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1); [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers Return
    wait_for 2 no_window_named "$1" && return 0
  done
}
# The web process (WebKitWebProcess) started by the shell PID, not the
# bubblewrap processes that hold it in the sandbox (their command lines
# name it too).
web_process_of() {
  local candidate ancestor
  for candidate in $(pgrep -f '^[^ ]*/WebKitWebProcess '); do
    ancestor=$candidate
    while [ -n "$ancestor" ] && [ "$ancestor" -gt 1 ]; do
      ancestor=$(ps -o ppid= -p "$ancestor" 2>/dev/null | tr -d ' ')
      [ "$ancestor" = "$1" ] && { echo "$candidate"; return 0; }
    done
  done
  return 1
}
kill_web_process() {  # SHELL-PID: kills its web process with SIGKILL
  local web
  wait_for 20 web_process_of "$1" >/dev/null || return 1
  web=$(web_process_of "$1") && kill -KILL "$web"
}

# Reads and listings.
data="$scratch/data"
mkdir -p "$data/many" "$data/some"
truncate -s 1T "$data/terabyte"
truncate -s $((largest + 1)) "$data/over"
truncate -s $((largest - 3)) "$data/largest" && printf end >> "$data/largest"
python3 -c 'import os, sys
for i in range(int(sys.argv[2])): os.close(os.open("%s/%d" % (sys.argv[1], i), os.O_CREAT | os.O_WRONLY, 0o644))' \
  "$data/many" "$entries"
touch "$data/some/a" "$data/some/b"

"$shell" --remote-debugging-port=0 -initialUrl "file://$pages/answers.html#$data" 2>"$scratch/stderr-answers" & pid=$!
check "a sparse terabyte read as utf8 is refused" wait_for_title "terabyte-utf8:1,0" 60
check "and read as binary" wait_for_title "terabyte-binary:1,0" 10
check "a file one byte over the largest payload is refused as utf8" wait_for_title "over-utf8:1,0" 10
check "and as binary" wait_for_title "over-binary:1,0" 10
check "a file of the largest payload is read whole as utf8" wait_for_title "largest-utf8:0,$largest,end" 60
check "and as binary" wait_for_title "largest-binary:0,$largest,end" 60
check "a listing too large for one answer is answered with an error" wait_for_title "many:1,0" 60
check "a small listing after it is answered" wait_for_title "some:0,2" 10
check "the page went to its end" wait_for_title "done" 10
check "the shell is still running" still_running $pid
stop $pid
rm -rf "$data"

# An old alert answered after its page was replaced. The shell and its
# stand-in live browser run in a PID namespace of their own (and its /proc):
# the shell sees no other program's browser and asks none to quit.
if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
  echo "SKIP an old alert answered after a crash: no PID namespace for the shell here"
  finish
  exit
fi
mkdir -p "$scratch/bin"
# A running live browser that does not quit when asked: the shell tells
# Chrome by the program's name (a copy of bash), and the script it runs
# notes each request to quit and goes on.
cp "$(command -v bash)" "$scratch/bin/chrome"
cat > "$scratch/stand-in" <<'SCRIPT'
trap 'echo asked >> "$1"' TERM
while :; do sleep 1 & wait $!; done
SCRIPT
asked="$scratch/stand-in-asked"
stand_in() { pgrep -f -- "^$scratch/bin/chrome $scratch/stand-in"; }
log="$scratch/loads-crossing"
unshare --pid --fork --mount-proc --kill-child bash -c '"$1" "$2" "$3" & "${@:4}"' _ \
  "$scratch/bin/chrome" "$scratch/stand-in" "$asked" \
  "$shell" --remote-debugging-port=0 -initialUrl "file://$pages/crossing.html#$log" \
  2>"$scratch/stderr-crossing" & pid=$!
check "the stand-in browser runs" wait_for 20 stand_in
check "the first page asks its alert" wait_for_title "asking" 60
check "the alert is open" wait_for 20 window_named "Old question"
check "the page's web process is killed" kill_web_process $pid
check "the page loads again and asks the browser to close" wait_for_title "loads:2 | closing" 30
check "the shell asks the stand-in to quit, and the call waits" wait_for 20 test -s "$asked"
check "the old alert is answered" answer_alert "Old question"
check "the stand-in browser is ended" kill -KILL "$(stand_in)"
check "the new page's call is answered by its own answer" wait_for_title "closed:0,none" 20
check "and never by the old alert's" lacks_title "Old answer"
check "the shell is still running after the crash" still_running $pid
stop $pid

finish
