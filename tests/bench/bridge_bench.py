#!/usr/bin/env python3
"""Runs the bridge bench: the shell against the bare-engine program.

Runs inside an X server (scripts/bench starts it with tests/e2e/run-under-xvfb).
Each round runs, for the shell and for the bare program, in alternating
order (the machine is shared: alternation and medians keep the comparison
fair):
  - three start-up runs: the shell's own start page (a copy that puts the load
    event's time into the title) in both programs; the figures are the wall
    time from the launch to the page's load event and the resident memory of
    the largest process half a second later. Each start-up waits until the
    machine has settled from the run before it (the previous program's
    processes gone, written files flushed, a second of quiet): a start right
    after another program's 100 MB reads and writes measures the machine's
    catching up, not the program;
  - a bridge run: tests/bench/bridge_bench.html, whose figures are read from
    the file it writes, while the resident memory of every process of the
    program is sampled every 10 ms.
The shell also starts three times a round with WebKit's sandbox off
(WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1), since the bare program runs its
web process without one: the row beside the start-up figure tells the
sandbox's share from the shell's own.
Then prints each figure's median over the rounds and the ratio shell / bare.

With OSTREL_BENCH_PHASES=1 the start-up phases are printed as well, the
shell's (its debug log, G_MESSAGES_DEBUG=Ostrel, read from its output) beside
the bare program's (BARE_PHASES=1).
With BENCH_BEFORE=OTHER_BUILD_DIR the shell of another build (an earlier
commit) runs in the same rounds, as a third program, for before/after
figures taken under the same load.

Usage: bridge_bench.py BUILD_DIR ROUNDS
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRATCH = []  # removed at the end, also when a run fails
ROOT = os.path.dirname(os.path.dirname(HERE))
STARTUPS_PER_ROUND = 3


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_ms(pid):
    """User and system time of a process so far, in ms."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")
    except OSError:
        return 0


def role(pid, root_pid):
    if pid == root_pid:
        return "ui"
    try:
        with open(f"/proc/{pid}/comm") as f:
            comm = f.read().strip()
    except OSError:
        return "other"
    if comm.startswith("WebKitWebProces"):
        return "web"
    if comm.startswith("WebKitNetworkPr"):
        return "network"
    return "other"


def end_tree(pid):
    """Ends the program and the processes it started, each by its id."""
    pids = descendants(pid)
    for p in pids:
        try:
            os.kill(p, signal.SIGKILL)
        except OSError:
            pass
    for p in pids:
        for _ in range(200):
            if not os.path.exists(f"/proc/{p}") or open(f"/proc/{p}/stat").read().rsplit(")", 1)[1].split()[0] == "Z":
                break
            time.sleep(0.01)


def window_title(prefix):
    out = subprocess.run(["xdotool", "search", "--name", "^" + prefix], capture_output=True, text=True).stdout.split()
    if not out:
        return None
    return subprocess.run(["xdotool", "getwindowname", out[0]], capture_output=True, text=True).stdout.strip()


class Sampler(threading.Thread):
    """Samples (epoch ms, role, pid, rss KiB) of a process tree."""

    def __init__(self, root_pid):
        super().__init__(daemon=True)
        self.root_pid = root_pid
        self.samples = []
        self.stop = False

    def run(self):
        roles = {}
        tick = 0
        while not self.stop:
            if tick % 20 == 0:
                roles = {p: role(p, self.root_pid) for p in descendants(self.root_pid)}
            t = time.time() * 1000
            for p, r in roles.items():
                self.samples.append((t, r, rss_kib(p)))
            tick += 1
            time.sleep(0.01)

    def between(self, r, start, end):
        return [kib for t, rr, kib in self.samples if rr == r and start <= t <= end]


class Program:
    def __init__(self, name, build, scratch):
        self.name = name
        self.build = build
        self.scratch = scratch

    def command(self, url):
        if self.name in ("shell", "before", "unsandboxed"):
            return [os.path.join(self.build, "Ostrel.app/Contents/MacOS/ostrel"), "-initialUrl", url]
        return [os.path.join(self.build, "tests/bench/ostrel_bare_engine"),
                os.path.join(self.build, "tests/bench/bare-module"), url]

    def launch(self, url, log):
        env = dict(os.environ)
        if self.name == "unsandboxed":
            env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
        if os.environ.get("OSTREL_BENCH_PHASES"):
            env["G_MESSAGES_DEBUG" if self.name in ("shell", "before") else "BARE_PHASES"] = "Ostrel"
        return subprocess.Popen(self.command(url), stdout=log, stderr=subprocess.STDOUT, env=env,
                                cwd=self.scratch)


def settle():
    """Lets the machine catch up with the previous run: its written files
    flushed, the kernel done tearing down its processes' memory."""
    subprocess.run(["sync"], check=False)
    time.sleep(1.0)


def startup_run(program, page_url, phases):
    settle()
    log_path = os.path.join(program.scratch, f"startup-{program.name}.log")
    with open(log_path, "wb") as log:
        launched = time.time() * 1000
        proc = program.launch(page_url, log)
        title = None
        deadline = time.time() + 60
        while time.time() < deadline:
            title = window_title("LOADED ")
            if title:
                break
            time.sleep(0.02)
        if not title:
            end_tree(proc.pid)
            raise RuntimeError(f"{program.name}: start page did not load")
        loaded = float(title.split()[1])
        cpu = sum(cpu_ms(p) for p in descendants(proc.pid))
        time.sleep(0.5)
        largest = max(rss_kib(p) for p in descendants(proc.pid))
        end_tree(proc.pid)
        proc.wait()
    if program.name != "before" and phases is not None:
        with open(log_path, errors="replace") as f:
            for line in f:
                m = re.search(r"start-up: (.+?) at ([0-9.]+) ms", line)
                if m:
                    phases.setdefault(program.name, {}).setdefault(m.group(1), []).append(float(m.group(2)))
    return loaded - launched, largest / 1024, cpu


def bridge_run(program, bench_page, data, big):
    out = os.path.join(program.scratch, f"bench-{program.name}.txt")
    if os.path.exists(out):
        os.unlink(out)
    mode = "bare" if program.name == "bare" else "shell"
    url = f"file://{bench_page}?mode={mode}&out={out}&data={data}&big={big}"
    with open(os.path.join(program.scratch, f"bridge-{program.name}.log"), "wb") as log:
        proc = program.launch(url, log)
        sampler = Sampler(proc.pid)
        sampler.start()
        deadline = time.time() + 600
        figures = None
        while time.time() < deadline:
            if os.path.exists(out):
                with open(out) as f:
                    text = f.read()
                if "done 1" in text:
                    figures = dict(line.split(" ", 1) for line in text.splitlines() if " " in line)
                    break
            title = window_title("BENCH FAILED")
            if title:
                break
            time.sleep(0.2)
        sampler.stop = True
        sampler.join()
        end_tree(proc.pid)
        proc.wait()
    if figures is None:
        raise RuntimeError(f"{program.name}: bench did not finish ({title or 'timed out'})")
    result = {k: float(v) for k, v in figures.items() if not k.startswith("mark_")}
    marks = {k: float(v) for k, v in figures.items() if k.startswith("mark_")}
    start, end, quiet = marks["mark_calls_start"], marks["mark_calls_end"], marks["mark_quiet_end"]
    for r in ("ui", "web"):
        before = sampler.between(r, start - 1000, start)
        after = sampler.between(r, quiet - 500, quiet)
        if before and after:
            result[f"{r}_before_mib"] = statistics.median(before) / 1024
            result[f"{r}_after_mib"] = statistics.median(after) / 1024
        # the peak of a 100 MB read over the quiet level before it
        peak = sampler.between(r, marks["mark_big_start"], marks["mark_big_end"] + 300)
        base = sampler.between(r, marks["mark_big_start"] - 800, marks["mark_big_start"])
        if peak and base:
            result[f"{r}_big_peak_mib"] = max(peak) / 1024
            result[f"{r}_big_over_mib"] = (max(peak) - statistics.median(base)) / 1024
    return result


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    scratch = tempfile.mkdtemp(prefix="ostrel-bench-")
    SCRATCH.append(scratch)
    phases = {} if os.environ.get("OSTREL_BENCH_PHASES") else None

    # The start page: the shell's own, with the load event's time put in the title.
    with open(os.path.join(build, "Ostrel.app/Contents/www/ostrel/index.html")) as f:
        start_page = f.read()
    marker = ('<script>addEventListener("load", function () { document.title = "LOADED " + '
              '(performance.timeOrigin + performance.now()).toFixed(1); }, true);</script>')
    start_page = start_page.replace("<head>", "<head>\n" + marker, 1)
    os.makedirs(os.path.join(scratch, "start"))
    start_path = os.path.join(scratch, "start", "index.html")
    with open(start_path, "w") as f:
        f.write(start_page)
    data = os.path.join(scratch, "ten.txt")
    big = os.path.join(scratch, "hundred.txt")
    with open(data, "wb") as f:
        f.write(b"x" * (10 * 1000 * 1000))
    with open(big, "wb") as f:
        f.write(b"y" * (100 * 1000 * 1000))

    # The shell once more with WebKit's sandbox off, in the start-up runs
    # only: the bare program runs its web process without one.
    programs = {n: Program(n, build, scratch) for n in ("shell", "bare", "unsandboxed")}
    before_build = os.environ.get("BENCH_BEFORE")
    if before_build:
        programs["before"] = Program("before", os.path.abspath(before_build), scratch)
    names = list(programs)
    figures = {n: [] for n in names}
    startups = {n: [] for n in names}
    for r in range(rounds):
        order = names[r % len(names):] + names[:r % len(names)]
        for name in order:
            # Start-up moves most from run to run: it is measured more often.
            for _ in range(STARTUPS_PER_ROUND):
                startup, largest, cpu = startup_run(programs[name], "file://" + start_path, phases)
                startups[name].append({"startup_ms": startup, "largest_mib": largest, "startup_cpu_ms": cpu})
            if name == "unsandboxed":
                continue
            result = bridge_run(programs[name], os.path.join(HERE, "bridge_bench.html"), data, big)
            figures[name].append(result)
        print(f"round {r + 1}/{rounds} done", file=sys.stderr)

    def med(name, key):
        values = [f[key] for f in figures[name] + startups[name] if key in f]
        return statistics.median(values) if values else None

    rows = [
        ("one call at a time, round trip", "rt1", "ms", 3),
        ("64 calls in flight, per call", "rt64", "ms", 4),
        ("10 MB string to the page (ReadFile utf8)", "to_page", "ms", 0),
        ("10 MB string from the page (WriteFile utf8)", "from_page", "ms", 0),
        ("start to the page's load event, wall", "startup_ms", "ms", 0),
        ("CPU time of all processes to the load event", "startup_cpu_ms", "ms", 0),
        ("largest process at start", "largest_mib", "MiB", 0),
    ]
    print(f"Bridge bench, shell against the bare engine: medians of {rounds} alternating rounds"
          f" (start-up: {STARTUPS_PER_ROUND} runs a round)")
    head = f"{'figure':46} {'shell':>12} {'bare':>12} {'ratio':>7}"
    if before_build:
        head += f" {'before':>12} {'ratio':>7}"
    print(head)
    for label, key, unit, digits in rows:
        s, b = med("shell", key), med("bare", key)
        ratio = f"{s / b:.2f}" if s is not None and b else "-"
        line = f"{label:46} {s:>9.{digits}f} {unit:<3}{b:>9.{digits}f} {unit:<3}{ratio:>6}"
        if before_build:
            o = med("before", key)
            line += f" {o:>9.{digits}f} {unit:<3}{o / b:>6.2f}" if o is not None and b else "  -"
        print(line)
    s, b = med("unsandboxed", "startup_ms"), med("bare", "startup_ms")
    print(f"{'  the same, the shell with the sandbox off':46} {s:>9.0f} ms {b:>9.0f} ms {s / b:>6.2f}")
    print()
    print("The shell's own ratios (per-round medians; lower is better, goal in brackets):")

    def own_ratio(name, top, bottom, inverse=False):
        values = []
        for f in figures[name]:
            if top in f and bottom in f and f[bottom] and f[top]:
                values.append(f[bottom] / f[top] if inverse else f[top] / f[bottom])
        return statistics.median(values) if values else None

    for label, top, bottom, inverse, goal in (
            ("10 MB WriteFile against the 10 MB ReadFile (utf8)", "from_page", "to_page", False, "1.00"),
            ("10 M characters ReadFile binary against utf8 ASCII", "read_binary_mbs", "read_utf8_mbs", True, "1.50")):
        line = f"  {label:52} {own_ratio('shell', top, bottom, inverse) or 0:6.2f}  (<= {goal})"
        if before_build:
            line += f"   before {own_ratio('before', top, bottom, inverse) or 0:6.2f}"
        print(line)
    print()
    print("ReadFile / WriteFile of 10 M characters in the shell (median MB/s; the binary test's text is")
    print("every value U+0000 to U+00FF, which the engine holds as 16-bit strings):")
    for key, label in (("read_utf8_mbs", "ReadFile  utf8, ASCII text"),
                       ("write_utf8_mbs", "WriteFile utf8, ASCII text"),
                       ("read_binary_mbs", "ReadFile  binary"), ("write_binary_mbs", "WriteFile binary"),
                       ("read_utf8_latin1_mbs", "ReadFile  utf8, the binary test's text"),
                       ("write_utf8_latin1_mbs", "WriteFile utf8, the binary test's text")):
        line = f"  {label:40} {med('shell', key):8.1f} MB/s"
        if before_build:
            line += f"   before {med('before', key):8.1f} MB/s"
        print(line)
    print()
    print("Resident memory (MiB, medians), 10,000 calls in flight then answered:")
    for name in names:
        for r, label in (("ui", "UI process"), ("web", "web process")):
            before, after = med(name, f"{r}_before_mib"), med(name, f"{r}_after_mib")
            if before is None or after is None:
                continue
            print(f"  {name:6} {label:12} before {before:7.1f}  after {after:7.1f}  "
                  f"({(after - before) / before * 100:+.1f}%)")
    print("Peak resident memory during a 100 MB ReadFile (MiB; over the level before it, in 100 MB payloads):")
    for name in names:
        for r, label in (("ui", "UI process"), ("web", "web process")):
            peak, over = med(name, f"{r}_big_peak_mib"), med(name, f"{r}_big_over_mib")
            if peak is None:
                continue
            print(f"  {name:6} {label:12} peak {peak:7.1f}  over {over:7.1f}  "
                  f"({over * 1024 * 1024 / 1e8:.2f} payloads)")
    if phases:
        print()
        print("Start-up by phase (ms from process start, medians):")
        print(f"  {'':28} {'shell':>8} {'bare':>8}")
        shell, bare = phases.get("shell", {}), phases.get("bare", {})
        for phase, values in sorted(shell.items(), key=lambda kv: statistics.median(kv[1])):
            other = f"{statistics.median(bare[phase]):8.1f}" if phase in bare else f"{'':8}"
            print(f"  {phase:28} {statistics.median(values):8.1f} {other}")
        for phase, values in sorted(bare.items(), key=lambda kv: statistics.median(kv[1])):
            if phase not in shell:
                print(f"  {phase:28} {'':8} {statistics.median(values):8.1f}")


if __name__ == "__main__":
    try:
        main()
    finally:
        for leftover in SCRATCH:
            subprocess.run(["rm", "-rf", leftover])
