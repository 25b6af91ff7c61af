#!/usr/bin/env bash
# Usage logging in the real shell (run it through run-under-xvfb): the shell
# starts the bundle's recording frameworks as it launches, the page's usage
# calls reach them with their strings and the handle, the group id comes back
# to the page, the user's stored choice is answered, and quitting stops
# tracking. With the machine-wide switch off nothing reaches the frameworks.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
record="$E2E_SCRATCH/usage-calls"
export OSTREL_USAGE_RECORD=$record

recorded() { grep -qxF -- "$1" "$record"; }
recorded_like() { grep -qE -- "$1" "$record"; }

mkdir -p "$XDG_CONFIG_HOME/korvo"
printf '[Zell]\nOptIn=0\n' > "$XDG_CONFIG_HOME/korvo/com.korvo.lumetry.conf"

"$shell" -initialUrl "file://$pages/usage.html" 2>/dev/null & pid=$!
check "the page finishes its calls" wait_for_title "done" 60
check "tracking starts with the shell's values" \
  recorded_like "^TelvexInitialize	Zell	Ostrel	[0-9.]+	[0-9.]+	[A-Za-z_]+	0	0	$bundle/Contents/Frameworks	Zell$"
check "the user's stored choice is answered" wait_for_title "optin:0,false" 1
handle=$(sed -n 's/^UTLogEvent	\([^	]*\)	.*/\1/p' "$record")
check "the event reaches the framework with the handle" recorded "UTLogEvent	$handle	e2e	page ✓	opened	0	0"
check "the handle is a real one" test -n "$handle" -a "$handle" != 0
group=$(title | sed -n 's/.*group:0,\([0-9-]*\).*/\1/p')
check "the framework's group id reaches the page" recorded "UTNewDataGroup	$handle	e2e	export	site	$group	0	0"
check "the group gets its entry" recorded "UTAddToGroup	$handle	$group	pages	3"
check "the choice reaches the framework" recorded "UTSetOptIn	1"
check "every call answered success" wait_for_title "logged:0 | group:0,$group | added:0 | set:0" 1
kill -TERM $pid
check "the shell quits when asked" exits_with_zero $pid 20
check "quitting stops tracking once" test "$(grep -c '^TelvexTerminate$' "$record")" = 1

# The machine-wide switch off: nothing is loaded, the calls still succeed.
rm -f "$record"
export XDG_CONFIG_DIRS="$E2E_SCRATCH/xdg"
mkdir -p "$XDG_CONFIG_DIRS/korvo"
printf '[com.korvo.lumetry.telvex]\nEnabled=0\n' > "$XDG_CONFIG_DIRS/korvo/com.korvo.lumetry.telvex.conf"
printf '[Zell]\nOptIn=1\n' > "$XDG_CONFIG_HOME/korvo/com.korvo.lumetry.conf"
"$shell" -initialUrl "file://$pages/usage.html" 2>/dev/null & pid=$!
check "with tracking switched off the page still finishes" wait_for_title "done" 40
check "and its calls succeed" wait_for_title "optin:0,true | logged:0 | group:0,0 | added:0" 1
check "no tracking call reaches the frameworks" sh -c "! grep -q '^Telvex\|^UTLogEvent\|^UTNewDataGroup\|^UTAddToGroup' '$record'"
stop $pid
finish
