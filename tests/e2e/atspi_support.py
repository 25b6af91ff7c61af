"""Helpers of the end-to-end tests that read the real shell over AT-SPI.

The tests run inside their own D-Bus session (dbus-run-session), which starts
the accessibility bus when the first client asks for it. run-under-xvfb turns
GTK's accessibility bridge off for every other test; the shell started here
gets it back.
"""
import os
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The bindings name some calls of the Action interface deprecated in favour
# of names that clash with Accessible's own.
warnings.filterwarnings("ignore", category=DeprecationWarning)

SLOWER = int(os.environ.get("E2E_SLOWER", "1"))
SCRATCH = os.environ.get("E2E_SCRATCH", "/tmp")


class Checks:
    """Counts checks as lib.sh does and prints its closing line."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            print("PASS " + name, flush=True)
            self.passed += 1
        else:
            print("FAIL " + name + (": " + detail if detail else ""), flush=True)
            self.failed += 1
        return ok

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed), flush=True)
        return 0 if self.failed == 0 and self.passed > 0 else 1


def wait_until(condition, seconds):
    """Polls `condition` until it answers something true; that answer, or None."""
    deadline = time.monotonic() + seconds * SLOWER
    while True:
        try:
            value = condition()
        except gi.repository.GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def start_shell(bundle, url, log_name, env=None):
    """The shell on `url` with GTK's accessibility bridge on."""
    environment = dict(os.environ if env is None else env)
    environment.pop("NO_AT_BRIDGE", None)
    log = open(os.path.join(SCRATCH, "stderr-" + log_name), "w")
    shell = os.path.join(bundle, "Contents", "MacOS", "ostrel")
    return subprocess.Popen([shell, "-initialUrl", url], env=environment, stderr=log, stdout=subprocess.DEVNULL)


def end_accessibility_bus():
    """Ends the accessibility bus that this D-Bus session started for the
    test: its launcher outlives the session otherwise."""
    from gi.repository import Gio, GLib
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "GetConnectionUnixProcessID", GLib.Variant("(s)", ("org.a11y.Bus",)),
                              GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 2000, None)
    except GLib.Error:
        return
    os.kill(reply.unpack()[0], signal.SIGTERM)


def stop_shell(process):
    if process.poll() is None:
        process.kill()
    process.wait()


def application(pid):
    """The accessible application of the process `pid`, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def children(accessible):
    result = []
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            result.append(child)
    return result


def walk(accessible, skip_roles=("document web",)):
    """Every accessible below `accessible` (not inside web documents)."""
    for child in children(accessible):
        yield child
        if child.get_role_name() not in skip_roles:
            yield from walk(child, skip_roles)


def find(accessible, role, name=None):
    for node in walk(accessible):
        if node.get_role_name() == role and (name is None or fresh_name(node) == name):
            return node
    return None


def fresh_name(accessible):
    """The name as the application says it now, not as a cache kept it."""
    accessible.clear_cache()
    return accessible.get_name()


def has_state(accessible, state):
    accessible.clear_cache()
    return accessible.get_state_set().contains(state)


def frame(app):
    for child in children(app):
        if child.get_role_name() == "frame":
            return child
    return None


def main_frame(pid, seconds=60):
    """The main window's frame once its title (the page's) starts with "E2E"."""

    def found():
        app = application(pid)
        window = frame(app) if app is not None else None
        return window if window is not None and (fresh_name(window) or "").lstrip("• ").startswith("E2E") else None

    return wait_until(found, seconds)


def title_has(window, text, seconds=20):
    return wait_until(lambda: text in (fresh_name(window) or ""), seconds)


def accelerator(accessible):
    """The shortcut the toolkit shows beside an item: the last field of the
    action's key binding ("mnemonic;path;accelerator")."""
    binding = Atspi.Action.get_key_binding(accessible, 0) if accessible.get_n_actions() > 0 else ""
    return (binding or "").split(";")[-1]


def action_names(accessible):
    return [Atspi.Action.get_action_name(accessible, i) for i in range(accessible.get_n_actions())]


def do_action(accessible, name):
    for i in range(accessible.get_n_actions()):
        if Atspi.Action.get_action_name(accessible, i) == name:
            return accessible.do_action(i)
    return False


def log(text):
    print("   " + text, file=sys.stderr, flush=True)
