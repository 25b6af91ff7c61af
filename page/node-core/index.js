// The sample node core that the shell keeps running. It serves a small
// status page and JSON on a free port of the loopback interface, tells the
// shell that port, and keeps in touch with the shell over its standard input
// and output in records ended by two line feeds:
//   to the shell    "<id>|port|<port>"   "<id>|ping"
//   from the shell  "<counter>|pong|<id>"
"use strict";

const http = require("http");

const PING_INTERVAL_MS = 10000;
// Without a pong for this long the shell is taken to be gone.
const SILENCE_LIMIT_MS = 120000;
const RECORD_END = "\n\n";

const started = Date.now();
let nextRecordId = 1;
let pings = 0;
let pongs = 0;
let lastPongAt = null;
let requests = 0;

function sendRecord(fields) {
    process.stdout.write(RECORD_END + fields.join("|") + RECORD_END);
}

// The shell is the only reader of stdout: when it goes, so does this process.
process.stdout.on("error", () => process.exit(0));

// Records from the shell.
let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => {
    input += chunk;
    let end;
    while ((end = input.indexOf(RECORD_END)) !== -1) {
        const record = input.slice(0, end);
        input = input.slice(end + RECORD_END.length);
        const fields = record.split("|");
        if (fields[1] === "pong") {
            pongs += 1;
            lastPongAt = Date.now();
        }
    }
    if (input.length > 65536) {
        input = "";
    }
});
process.stdin.on("end", () => process.exit(0));

// Only requests that name this machine are served: a page of another site
// that rebinds its own name to 127.0.0.1 sends that name.
function isLocalHost(header) {
    const match = /^(localhost|127(?:\.\d{1,3}){3}|\[::1\])(?::\d{1,5})?$/i.exec(header || "");
    return match !== null;
}

function status() {
    return {
        name: "ostrel-node-core",
        node: process.version,
        pid: process.pid,
        uptimeSeconds: Math.round((Date.now() - started) / 1000),
        pingsSent: pings,
        pongsReceived: pongs,
        lastPongAt: lastPongAt === null ? null : new Date(lastPongAt).toISOString(),
        requests: requests
    };
}

function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, (c) => "&#" + c.charCodeAt(0) + ";");
}

const server = http.createServer((request, response) => {
    requests += 1;
    if (!isLocalHost(request.headers.host)) {
        response.writeHead(403, { "Content-Type": "text/plain; charset=utf-8" });
        response.end("Only local host names are served here.\n");
        return;
    }
    const path = request.url.split("?")[0];
    if (path === "/status") {
        response.writeHead(200, { "Content-Type": "application/json; charset=utf-8", "Cache-Control": "no-store" });
        response.end(JSON.stringify(status()) + "\n");
        return;
    }
    if (path === "/") {
        const rows = Object.entries(status())
            .map(([key, value]) => "<tr><th>" + escapeHtml(key) + "</th><td>" + escapeHtml(value) + "</td></tr>")
            .join("");
        response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
        response.end("<!DOCTYPE html><meta charset=\"utf-8\"><title>Ostrel node core</title>" +
            "<h1>Ostrel node core</h1><table>" + rows + "</table>\n");
        return;
    }
    response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
    response.end("Not found\n");
});

function ping() {
    if (lastPongAt !== null && Date.now() - lastPongAt > SILENCE_LIMIT_MS) {
        process.exit(0);
    }
    pings += 1;
    sendRecord([nextRecordId++, "ping"]);
}

server.listen(0, "127.0.0.1", () => {
    sendRecord([nextRecordId++, "port", server.address().port]);
    // The shell answers pings once it knows the port: the first one at once.
    ping();
    setInterval(ping, PING_INTERVAL_MS).unref();
});
