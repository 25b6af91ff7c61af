#!/usr/bin/env python3
"""The foreign web site of the trust-boundary test, on 127.0.0.1.

Prints its port on the first line. Serves a page without styles, a file
that asks to be saved (Content-Disposition: attachment), a page whose
link downloads a file by itself, a page that goes back in history, and a
page that tries the bridge of its opener and of its parent.
"""
import http.server
import sys

PAGES = {
    "/plain.html": ("text/html", b"<!DOCTYPE html><title>plain</title><p>A page without styles.</p>", {}),
    "/report.zip": ("application/zip", b"FOREIGN-ATTACHMENT", {"Content-Disposition": "attachment; filename=report.zip"}),
    "/data.bin": ("application/octet-stream", b"FOREIGN-DOWNLOAD", {}),
    "/download.html": ("text/html", b"<!DOCTYPE html><a id=a href='/data.bin' download='report.zip'>x</a>"
                       b"<script>document.getElementById('a').click();</script>", {}),
    "/goback.html": ("text/html", b"<!DOCTYPE html><title>E2E foreign</title>"
                     b"<script>onload = function () { setTimeout(function () { history.back(); }, 100); };</script>", {}),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?")[0]
        if path not in PAGES:
            self.send_error(404)
            return
        kind, body, headers = PAGES[path]
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        sys.stderr.write("served %s\n" % self.path)
        sys.stderr.flush()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
