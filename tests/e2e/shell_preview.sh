#!/usr/bin/env bash
# The preview servers and the node child in the real shell (run it through
# run-under-xvfb): the page starts a local-only server and fetches a file
# from it; commands posted to /ostrel by a page of the server and by another
# client reach the page, the shell's own file page is refused; scripts and
# include pages are sent as files, PUT is refused; foreign host names and
# other addresses are refused; the
# node core reports its port and serves on it; the server stops when the
# page says so; the node child does not outlive a killed shell; servers and
# the node child end when the shell quits.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
node_port() { title | sed -n 's/.*node:\([0-9]*\).*/\1/p'; }
other_address() { hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9.]+$' | grep -v '^127\.' | head -n 1; }
post() { curl -s --max-time 5 -X POST "$@"; }
title_lacks() { ! title | grep -qF -- "$1"; }
# The addresses listening on a port, as the kernel's socket tables write them.
listening_on() {
  awk -v port=":$(printf '%04X' "$1")" '$4 == "0A" && substr($2, length($2) - 4) == port { print $2 }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

root="$HOME/site"
mkdir -p "$root/inner"
echo "hello from the preview" > "$root/hello.txt"
# A page of the previewed site that sends the command in its own query.
cat > "$root/sender.html" <<'HTML'
<!DOCTYPE html>
<script>fetch("/ostrel" + location.search, { method: "POST" }).catch(function () {});</script>
HTML
# What the server must never run: a CGI script and an include page.
printf '#!/bin/sh\ntouch "%s/ran-cgi"\nprintf "Content-Type: text/plain\\r\\n\\r\\nran"\n' "$HOME" > "$root/t.cgi"
chmod 755 "$root/t.cgi"
printf '<!--#exec "touch %s/ran-ssi" --><!--#include abspath="%s/secret.txt" -->' "$HOME" "$HOME" > "$root/x.shtml"
echo "outside" > "$HOME/secret.txt"
port=$(free_port)

"$shell" -initialUrl "file://$pages/preview.html?port=$port&root=$root" 2>/dev/null & pid=$!
check "the page starts a local-only server" wait_for_title "start:0" 60
check "the page fetches a file from it" wait_for_title "fetched:hello from the preview" 10
check "the shell's own page may not send commands" wait_for_title "file-post:405" 10
check "the command posted by a page of the server reaches it" wait_for_title "command:preview.from-page" 10
check "and only that one" title_lacks "from-file-page"

check "another client gets exactly the reply bytes" \
  test "$(post --http0.9 "http://127.0.0.1:$port/ostrel?previewId=e2e-preview&command=preview.from-curl")" = "Ostrel OK"
check "and its command reaches the page" wait_for_title "command:preview.from-curl" 10
check "a wrong preview id is no command" \
  test "$(post -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/ostrel?previewId=other&command=preview.x")" != 000
check "a foreign host name is refused" \
  test "$(curl -s -o /dev/null -w '%{http_code}' -H 'Host: rebound.example' "http://127.0.0.1:$port/hello.txt")" = 403
check "localhost is a local host name" \
  test "$(curl -s "http://localhost:$port/hello.txt")" = "hello from the preview"
check "a CGI script is sent as it is" \
  sh -c "curl -s 'http://127.0.0.1:$port/t.cgi' | cmp -s - '$root/t.cgi'"
check "an include page is sent as it is" \
  sh -c "curl -s 'http://127.0.0.1:$port/x.shtml' | cmp -s - '$root/x.shtml'"
check "PUT is refused" \
  test "$(curl -s -o /dev/null -w '%{http_code}' -X PUT --data-binary new "http://127.0.0.1:$port/put.txt")" = 405
check "nothing ran and nothing was written" \
  sh -c "! ls '$HOME/ran-cgi' '$HOME/ran-ssi' '$root/put.txt' 2>/dev/null | grep -q ."
check "files are revalidated at every use" \
  sh -c "curl -s -D - -o /dev/null 'http://127.0.0.1:$port/hello.txt' | grep -qi '^Cache-Control: no-cache'"
check "the server listens on 127.0.0.1 only" \
  test "$(listening_on "$port")" = "0100007F:$(printf '%04X' "$port")"
check "no folder listing" \
  test "$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/inner/")" != 200
check "no way out of the folder" \
  sh -c "! curl -s --path-as-is 'http://127.0.0.1:$port/../secret.txt' 'http://127.0.0.1:$port/%2e%2e/secret.txt' | grep -q outside"
other=$(other_address)
if [ -n "$other" ]; then
  check "another address of this machine is refused" \
    sh -c "! curl -s --max-time 5 'http://$other:$port/hello.txt' | grep -q hello"
fi

# The node program runs under a keeper, the shell's child.
node_child() {  # SHELL_PID
  local keepers
  keepers=$(pgrep -P "$1" | paste -sd, -)
  [ -n "$keepers" ] && pgrep -P "$keepers" -f node-core | head -n 1
}
check "the node child reports its port" wait_for_title "node:" 20
nport=$(node_port)
check "the node core serves on that port" \
  sh -c "curl -s --max-time 5 'http://127.0.0.1:$nport/status' | grep -q '\"name\":\"ostrel-node-core\"'"
check "the node core answers the shell's pongs" \
  sh -c "for i in 1 2 3 4 5 6 7 8 9 10; do curl -s 'http://127.0.0.1:$nport/status' | grep -q '\"pongsReceived\":[1-9]' && exit 0; sleep 0.5; done; exit 1"
child=$(node_child "$pid")
check "the node child runs under the shell's keeper" test -n "$child"

post "http://127.0.0.1:$port/ostrel?previewId=e2e-preview&command=preview.stop" >/dev/null
check "the page stops the server" wait_for_title "stopped:0" 10
check "nothing serves the port any more" \
  sh -c "! curl -s --max-time 3 'http://127.0.0.1:$port/hello.txt' | grep -q hello"
import -window root "$E2E_SCRATCH/preview.png" 2>/dev/null

kill -KILL $pid; wait $pid 2>/dev/null
gone() { ! kill -0 "$1" 2>/dev/null || grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
wait_gone() { for _ in $(seq 50); do gone "$1" && return 0; sleep 0.1; done; return 1; }
check "the node child ends with the killed shell" wait_gone "$child"

# Quitting: the page agrees, the shell ends, and so do its server and child.
port=$(free_port)
"$shell" -initialUrl "file://$pages/preview.html?port=$port&root=$root" 2>/dev/null & pid=$!
check "a second shell serves its preview" wait_for_title "ready" 40
child=$(node_child "$pid")
kill -TERM $pid
check "the shell quits when asked" exits_with_zero $pid 20
check "its server has stopped" sh -c "! curl -s --max-time 3 'http://127.0.0.1:$port/hello.txt' | grep -q hello"
check "its node child has ended" wait_gone "$child"
finish
