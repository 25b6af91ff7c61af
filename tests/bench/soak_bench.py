#!/usr/bin/env python3
"""Soak bench: many mixed native calls in the real shell, and what the shell
holds before and after them.

Runs inside an X server (scripts/bench-soak starts it with
tests/e2e/run-under-xvfb, which also gives it a throwaway home). The shell
loads tests/bench/soak_bench.html, which warms up, waits for the bench to
take its first figures, makes CALLS mixed calls (files, menus, context menus,
the clipboard, preview servers started and stopped, dialogs) and says so in
its title. A thread answers every dialog titled "Soak ..." with Escape, as a
user would. Resident memory, open descriptors and threads of the UI process
and of the web process are read once the page has been quiet for a moment
after the warm-up, and again after the calls.

Usage: soak_bench.py BUILD_DIR [CALLS] [DIALOGS]
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bridge_bench import descendants  # noqa: E402


def web_process(root):
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().startswith("WebKitWebProces"):
                    return pid
        except OSError:
            pass
    return None


def figures(pid):
    """(resident MiB, open descriptors, threads) of a process."""
    rss = threads = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) / 1024
            elif line.startswith("Threads:"):
                threads = int(line.split()[1])
    return rss, len(os.listdir(f"/proc/{pid}/fd")), threads


def title():
    ids = subprocess.run(["xdotool", "search", "--name", "^SOAK "], capture_output=True, text=True).stdout.split()
    if not ids:
        return ""
    return subprocess.run(["xdotool", "getwindowname", ids[0]], capture_output=True, text=True).stdout.strip()


def wait_for_title(prefix, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        t = title()
        if t.startswith("SOAK FAILED"):
            raise RuntimeError(t)
        if t.startswith(prefix):
            return t
        time.sleep(0.2)
    raise RuntimeError(f"no title {prefix!r} after {seconds} s (last: {title()!r})")


class DialogAnswerer(threading.Thread):
    """Answers each dialog titled "Soak ..." with Escape."""

    def __init__(self):
        super().__init__(daemon=True)
        self.stop = False
        self.answered = 0

    def run(self):
        while not self.stop:
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Soak (Question|Open|Save)$"],
                                 capture_output=True, text=True).stdout.split()
            if not ids:
                time.sleep(0.05)
                continue
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], capture_output=True, timeout=10)
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape"], capture_output=True, timeout=10)
            self.answered += 1
            time.sleep(0.1)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def main():
    build = os.path.abspath(sys.argv[1])
    calls = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    dialogs = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    here = os.path.dirname(os.path.abspath(__file__))
    scratch = tempfile.mkdtemp(prefix="ostrel-soak-")
    files = os.path.join(scratch, "files")
    os.makedirs(files)
    go = os.path.join(scratch, "go")
    url = (f"file://{here}/soak_bench.html?dir={files}&port={free_port()}&go={go}"
           f"&warm=5000&calls={calls}&dialogs={dialogs}")
    shell = os.path.join(build, "Ostrel.app/Contents/MacOS/ostrel")
    answerer = DialogAnswerer()
    answerer.start()
    proc = subprocess.Popen([shell, "-initialUrl", url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for_title("SOAK WARM", 300)
        time.sleep(2)  # let the page and the engine settle after the warm-up
        web = web_process(proc.pid)
        before = {"UI process": figures(proc.pid), "web process": figures(web)}
        with open(go, "w"):
            pass
        started = time.time()
        done = wait_for_title("SOAK DONE", 3600)
        elapsed = time.time() - started
        time.sleep(2)
        after = {"UI process": figures(proc.pid), "web process": figures(web)}
    finally:
        answerer.stop = True
        for pid in descendants(proc.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        proc.wait()
        subprocess.run(["rm", "-rf", scratch])

    made, errors = done.split()[2:4]
    print(f"Soak: {made} mixed calls in {elapsed:.0f} s ({errors} answered with an error), "
          f"dialogs answered with {answerer.answered} Escape keys; after a warm-up of 5,000 calls:")
    print(f"  {'process':12} {'resident MiB':>22} {'descriptors':>16} {'threads':>12}")
    for name in before:
        (r0, f0, t0), (r1, f1, t1) = before[name], after[name]
        print(f"  {name:12} {r0:7.1f} -> {r1:7.1f} ({(r1 - r0) / r0 * 100:+5.1f}%) "
              f"{f0:5d} -> {f1:5d} {t0:4d} -> {t1:4d}")


if __name__ == "__main__":
    main()
