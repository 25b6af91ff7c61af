#!/usr/bin/env bash
# What a foreign document can do, in the real shell (run it through
# run-under-xvfb): a local file outside the application's folders, framed or
# opened as a popup by the start page, is never shown, so it cannot script
# the page's bridge; the error page of a missing archive entry has no
# bridge; a foreign page gets none of the shell's style sheet; its
# downloads write nothing; the inspector's variables from the environment
# open no port; a page that comes back through history answers its calls;
# and the web process runs in bubblewrap where the machine allows it.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
here=$(cd "$(dirname "$0")" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
scratch=${E2E_SCRATCH:?run through run-under-xvfb}

python3 -u "$here/boundary_server.py" > "$scratch/site.port" 2> "$scratch/site.log" & server=$!
port=""
for _ in $(seq 100); do
  port=$(head -n 1 "$scratch/site.port" 2>/dev/null)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL the test's HTTP server did not start"; kill "$server"; exit 1; }
site="http://127.0.0.1:$port"

# The foreign file: it tries the bridge of whoever holds it, and its own.
mkdir -p "$scratch/outside" "$HOME/Downloads"
cat > "$scratch/outside/evil.html" <<HTML
<!DOCTYPE html><title>E2E evil</title><script>
var as = new URLSearchParams(location.search).get("as");
var holder = as === "popup" ? opener : parent;
function write(api, name) {
  try { api.fs.writeFile("$HOME/" + name + "-" + as + ".txt", "pwned", "utf8", function () {}); } catch (e) {}
}
try { write(holder.appshell, "pwned"); } catch (e) {}
try { write(appshell, "own"); } catch (e) {}
try { holder.appshell.fs.getHomeDir(function () { document.title = "E2E evil ran"; }); } catch (e) {}
</script>
HTML
evil="file://$scratch/outside/evil.html"
printf 'the user own report' > "$HOME/Downloads/report.zip"
files() { find "$HOME" "$HOME/Downloads" -maxdepth 1 -type f | sort | tr '\n' ' '; }
before=$(files)

inspector=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
inspector_http=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
refused() { grep -qF "navigation to $1 refused" "$scratch/stderr-boundary"; }
landed() { compgen -G "$HOME/pwned-*" >/dev/null || compgen -G "$HOME/own-*" >/dev/null; }
refused_or_landed() { refused "$1" || landed; }

url="file://$here/pages/boundary.html?evil=$evil&site=$site"
G_MESSAGES_DEBUG=Ostrel WEBKIT_INSPECTOR_SERVER="127.0.0.1:$inspector" \
  WEBKIT_INSPECTOR_HTTP_SERVER="127.0.0.1:$inspector_http" \
  "$shell" -initialUrl "$url" >"$scratch/stderr-boundary" 2>&1 & pid=$!
check "the start page has the bridge" wait_for_title "own:object" 60
check "the shell's style sheet applies to its own page" wait_for_title "sheet:own:rgb(109,111,112)" 10
check "a foreign file in a frame is refused or has run" wait_until 20 refused_or_landed "$evil?as=frame"
check "a foreign file in a popup is refused or has run" wait_until 20 refused_or_landed "$evil?as=popup"
check "  so neither reached the page's bridge" test -z "$(ls "$HOME" | grep -E '^(pwned|own)-')"
check "the error page of a missing archive entry has no bridge" wait_for_title "archive-error:undefined" 20
check "a foreign page gets none of the shell's style sheet" wait_for_title "sheet:foreign:rgba(0,0,0,0)" 20
check "the attachment was asked for" wait_until 20 grep -q 'served /report.zip' "$scratch/site.log"
check "the download link's page was shown" wait_until 20 grep -q 'served /download.html' "$scratch/site.log"
check "  the attachment is not saved" wait_until 20 grep -q 'is an attachment: not saved' "$scratch/stderr-boundary"
check "  the download is cancelled" wait_until 20 grep -q 'download cancelled' "$scratch/stderr-boundary"
check "  so the user's file of that name is unchanged" test "$(cat "$HOME/Downloads/report.zip")" = "the user own report"
check "  and no file was added" test "$(files)" = "$before"
check "the inspector variable opens no port" sh -c "! ss -ltnH 'sport = :$inspector' | grep -q ."
check "the inspector server variable opens no port" sh -c "! ss -ltnH 'sport = :$inspector_http' | grep -q ."
web=$(web_process_of $pid)
if grep -q 'bubblewrap cannot run here' "$scratch/stderr-boundary"; then
  echo "   (this machine runs web pages without the sandbox)"
  check "without bubblewrap the web process shares the shell's namespaces" \
    test "$(readlink "/proc/$web/ns/pid")" = "$(readlink "/proc/$pid/ns/pid")"
else
  echo "   (this machine runs web pages in bubblewrap)"
  check "the web process runs in a namespace of its own" \
    test -n "$web" -a "$(readlink "/proc/$web/ns/pid")" != "$(readlink "/proc/$pid/ns/pid")"
fi
check "the shell still runs" kill -0 "$pid"
stop "$pid"

"$shell" -initialUrl "file://$here/pages/boundary.html?mode=back&site=$site" 2>"$scratch/stderr-back" & pid=$!
check "a page that comes back through history answers its calls" wait_for_title "back:0" 60
check "  made anew, not restored" lacks_title "restored"
stop "$pid"
kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
finish
