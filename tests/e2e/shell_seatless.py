"""The real shell on a Wayland display without a seat (run it through
run-under-xvfb and dbus-run-session): weston's headless backend has no
keyboard, no pointer and so no clipboard, as in a kiosk or headless session.
The page calls every function that needs one of them; each must answer at
once with an error, where the clipboard used to crash the shell and a panel
would wait for an answer nobody can give. The answers are read from the
window title over AT-SPI.

GTK itself reports criticals on such a display (its key bindings ask for a
keyboard that is not there), so GLib's messages are not fatal here; the
shell must keep running.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import end_accessibility_bus  # noqa: E402
from atspi_support import Checks, fresh_name, main_frame, start_shell, stop_shell, title_has  # noqa: E402
from compositor import Weston  # noqa: E402

bundle = sys.argv[1]
pages = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")
checks = Checks()
check = checks.check

weston = Weston("headless", "wayland-seatless-test")
check("weston runs without a seat", weston.ready)
if not weston.ready:
    sys.exit(checks.finish())
environment = weston.environment()
environment.pop("G_DEBUG", None)
shell = start_shell(bundle, "file://" + pages + "/seatless.html", "seatless", environment)
try:
    window = main_frame(shell.pid, 90)
    check("the shell's frame is on the accessibility bus", window is not None)
    if window is None:
        sys.exit(checks.finish())
    check("every call has answered", title_has(window, "done", 60), fresh_name(window))
    answers = dict(part.split(":", 1) for part in fresh_name(window).split(" | ")[1:] if ":" in part)
    rows = [
        # function, answer, what it means
        ("clipboard", "1", "copying to the clipboard answers ERR_UNKNOWN"),
        ("key", "1", "a synthesized key answers ERR_UNKNOWN"),
        ("open", "1,0", "the open panel answers ERR_UNKNOWN and no paths at once"),
        ("save", '1,""', "the save panel answers ERR_UNKNOWN and no path at once"),
        ("alert", "1,error", "the alert answers ERR_UNKNOWN and \"error\" at once"),
        ("fonts", "0,true", "what needs no seat still works"),
    ]
    for name, answer, meaning in rows:
        check(meaning, answers.get(name) == answer, "%s answered %r" % (name, answers.get(name)))
    check("the shell is still running", shell.poll() is None)
finally:
    stop_shell(shell)
    weston.stop()
    end_accessibility_bus()

sys.exit(checks.finish())
