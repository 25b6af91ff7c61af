#!/usr/bin/env bash
# Faults the real shell survives (run it through run-under-xvfb): its web
# process killed, once and three times in a row; a first instance that is
# stopped; a socket folder that belongs to another user; a settings file
# that cannot be used.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shot=${2:-}  # where the error page's screenshot goes, if anywhere
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
settings="$XDG_CONFIG_HOME/ostrel/ostrel.defaults"

page_logging_to() { echo "file://$pages/crash.html#$1"; }
loads() { [ -f "$1" ] && grep -c '^load$' "$1" || echo 0; }
has_loads() { [ "$(loads "$1")" -ge "$2" ]; }
wait_for() {  # SECONDS COMMAND...: until the command succeeds
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}
still_running() { kill -0 "$1"; }

window_named() { xdotool search --name "$1" >/dev/null 2>&1; }

# One crash: the page loads again, and SIGTERM still ends the shell.
log="$scratch/loads-once"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>"$scratch/stderr-once" & pid=$!
check "the page loads" wait_for 60 has_loads "$log" 1
check "the web process is killed" kill_web_process $pid
check "the page loads again after its web process is killed" wait_for 30 has_loads "$log" 2
check "the page's title is back" wait_for_title "loads:2" 10
kill -TERM $pid
check "SIGTERM reaches the reloaded page" wait_for 10 grep -q '^quit$' "$log"
check "and the shell ends with status 0" exits_with_zero $pid 15

# A termination right after a crash does not wait for an answer that never comes.
log="$scratch/loads-term"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & pid=$!
check "second run is ready" wait_for 60 has_loads "$log" 1
kill_web_process $pid
kill -TERM $pid
check "SIGTERM right after a crash ends the shell with status 0" exits_with_zero $pid 20

# Three crashes within a minute: the error page instead of a loop.
log="$scratch/loads-thrice"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & pid=$!
check "third run is ready" wait_for 60 has_loads "$log" 1
kill_web_process $pid && wait_for 30 has_loads "$log" 2
kill_web_process $pid && wait_for 30 has_loads "$log" 3
check "the third kill" kill_web_process $pid
check "the error page takes the page's place" wait_for 20 window_named "The page stopped working"
sleep 2
[ -n "$shot" ] && import -window root "$shot" 2>/dev/null
check "the page is not loaded a fourth time on its own" test "$(loads "$log")" -eq 3
kill -TERM $pid
check "SIGTERM on the error page ends the shell with status 0" exits_with_zero $pid 15

# A first instance that is stopped does not hold up a second launch.
log="$scratch/loads-first"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & first=$!
check "first instance is ready" wait_for 60 has_loads "$log" 1
kill -STOP $first
log2="$scratch/loads-second"
G_MESSAGES_DEBUG=Ostrel "$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log2")" \
  "$scratch/doc.txt" >"$scratch/stderr-second" 2>&1 & second=$!
# Seconds between the debug lines that start with $1 and $2 in file $3.
seconds_between() {
  local from to
  from=$(grep -m1 -- "$1" "$3" | grep -oE '[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}')
  to=$(grep -m1 -- "$2" "$3" | grep -oE '[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}')
  [ -n "$from" ] && [ -n "$to" ] || return 1
  echo "$from $to" | awk '{ split($1, a, ":"); split($2, b, ":");
    print (b[1] * 3600 + b[2] * 60 + b[3]) - (a[1] * 3600 + a[2] * 60 + a[3]) }'
}
within_three_seconds() { local s; s=$(seconds_between "$@") && echo "   gave up after $s s" && awk -v s="$s" 'BEGIN { exit !(s >= 0 && s <= 3) }'; }
check "a second launch starts on its own" wait_for 30 grep -q "starting as an instance of its own" "$scratch/stderr-second"
check "it gives up on the stopped instance within 3 seconds" \
  within_three_seconds "handing the documents" "starting as an instance" "$scratch/stderr-second"
check "its page loads" wait_for 30 has_loads "$log2" 1
stop $second
kill -CONT $first
stop $first

# A socket folder that belongs to another user: no hand-off either way.
rm -rf "$XDG_RUNTIME_DIR/ostrel"
mkdir "$XDG_RUNTIME_DIR/ostrel" && chown 65534:65534 "$XDG_RUNTIME_DIR/ostrel" && chmod 700 "$XDG_RUNTIME_DIR/ostrel"
log="$scratch/loads-foreign1"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & first=$!
check "a shell starts beside a foreign socket folder" wait_for 60 has_loads "$log" 1
log2="$scratch/loads-foreign2"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log2")" "$scratch/doc.txt" 2>/dev/null & second=$!
check "a second launch hands nothing over and starts its own page" wait_for 30 has_loads "$log2" 1
check "the second launch is still running" still_running $second
check "nothing was put in the foreign folder" test -z "$(ls -A "$XDG_RUNTIME_DIR/ostrel")"
stop $second
stop $first
rm -rf "$XDG_RUNTIME_DIR/ostrel"

# Settings files that cannot be used are kept, byte for byte.
mkdir -p "$(dirname "$settings")"
head -c 4096 /dev/urandom > "$scratch/random-settings"
cp "$scratch/random-settings" "$settings"
log="$scratch/loads-settings"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & pid=$!
check "the shell starts with unreadable settings" wait_for 60 has_loads "$log" 1
check "the unreadable settings are kept byte for byte" cmp "$scratch/random-settings" "$settings.bad"
stop $pid
rm -f "$settings" "$settings.bad"
mkfifo "$settings"
log="$scratch/loads-fifo"
"$shell" --remote-debugging-port=0 -initialUrl "$(page_logging_to "$log")" 2>/dev/null & pid=$!
check "a pipe as the settings file does not hold up the start" wait_for 60 has_loads "$log" 1
check "the pipe is kept as it was" test -p "$settings.bad"
stop $pid

finish
