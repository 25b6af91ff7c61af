"""The real shell on a Wayland display (run it through run-under-xvfb and
dbus-run-session): weston runs as a window of the test's X server, so its
seat is the X server's keyboard and pointer, and the shell is its client
with GDK_BACKEND=wayland and no X display. The page's answers and commands
are read from the window title over AT-SPI (no X tool sees a Wayland
window). Checked: the bridge, the clipboard, a menu shortcut from the
keyboard, a synthesized key, a menu item and the title bar's buttons over
AT-SPI, and a pointer click on the close button.

The sandboxed web process asks the desktop's settings portal, which this
session has not got, and GDK warns about it: here GLib's criticals are
fatal, its warnings are not.

Arguments: the bundle and a folder for screenshots.
"""
import os
import re
import subprocess
import sys

# The test's D-Bus session has no X display; weston's X11 backend and the X
# tools here use the test's X server.
os.environ["DISPLAY"] = os.environ["E2E_X_DISPLAY"]
sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import end_accessibility_bus  # noqa: E402
from atspi_support import (Checks, action_names, children, do_action, find, fresh_name,  # noqa: E402
                           main_frame, start_shell, stop_shell, title_has, wait_until)
from compositor import Weston  # noqa: E402

bundle, shots = sys.argv[1], sys.argv[2]
os.makedirs(shots, exist_ok=True)
pages = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")
checks = Checks()
check = checks.check


def xdotool(*args):
    return subprocess.run(["timeout", "10", "xdotool"] + [str(a) for a in args], capture_output=True, text=True)


def count(window, text):
    return (fresh_name(window) or "").count(text)


weston = Weston("x11", "wayland-ostrel-test")
check("weston runs as a window of the X server", weston.ready)
if not weston.ready:
    sys.exit(checks.finish())
output = []
shell = start_shell(bundle, "file://" + pages + "/wayland.html", "wayland",
                    weston.environment(G_DEBUG="fatal-criticals"))
try:
    window = main_frame(shell.pid, 90)
    check("the shell's frame is on the accessibility bus", window is not None)
    if window is None:
        sys.exit(checks.finish())
    check("the page is shown", title_has(window, "ready:0", 60), fresh_name(window))
    check("the bridge answers: a file written and read back", "bridge:00,same" in fresh_name(window),
          fresh_name(window))
    check("the clipboard takes the text", "clipboard:0" in fresh_name(window))
    check("the window is no X window", not xdotool("search", "--name", "^E2E").stdout.strip())

    # weston's output is a window of the X server: the pointer and the keys
    # of the X server reach weston through it, and weston hands them to the
    # client under the pointer or with the focus.
    output = xdotool("search", "--class", "^Weston Compositor$").stdout.split()
    check("weston's output window is found", bool(output))
    origin = (0, 0)
    if output:
        geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", output[0]).stdout.split())
        origin = (int(geometry.get("X", 0)), int(geometry.get("Y", 0)))
        # The X screen is larger than weston's output window.
        outside = (origin[0] + int(geometry.get("WIDTH", 1200)) + 20, origin[1] + int(geometry.get("HEIGHT", 850)) + 20)
        xdotool("windowfocus", "--sync", output[0])
    shot = os.path.join(shots, "wayland.png")

    def close_button():
        # Where weston placed the window is known only from the picture: the
        # close button's red.
        subprocess.run(["import", "-window", output[0], shot], check=True)
        # The button's pixels in magenta, everything else black: the box
        # around what is not black.
        box = subprocess.run(["convert", shot, "-fuzz", "4%", "-fill", "rgb(255,0,255)", "-opaque",
                              "rgb(237,106,94)", "-fuzz", "0", "-fill", "black", "+opaque", "rgb(255,0,255)",
                              "-format", "%@", "info:"], capture_output=True, text=True).stdout
        found = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box)
        if not found:
            return None
        width, height, x, y = (int(v) for v in found.groups())
        if not (4 <= width <= 20 and 4 <= height <= 20):
            return None
        # The page must have been painted too, so that it takes the click.
        page = subprocess.run(["convert", shot, "-crop", "1x1+%d+%d" % (x + 400, y + 300), "-depth", "8", "-format",
                               "%[fx:int(r*255)],%[fx:int(g*255)],%[fx:int(b*255)]", "info:"],
                              capture_output=True, text=True).stdout
        if page != "109,111,112":
            return None
        return (origin[0] + x + width // 2, origin[1] + y + height // 2)

    def pixel(x, y):
        out = subprocess.run(["convert", shot, "-crop", "1x1+%d+%d" % (x - origin[0], y - origin[1]), "-depth", "8",
                              "-format", "%[fx:int(r*255)] %[fx:int(g*255)]", "info:"],
                             capture_output=True, text=True).stdout.split()
        return tuple(int(v) for v in out) if len(out) == 2 else (255, 255)

    def hovering(zoom):
        # The hover glyph is a dark stroke through the middle of the button.
        subprocess.run(["import", "-window", output[0], shot], check=True)
        red, green = pixel(*zoom)
        return red < 160 and green < 120

    def point_at(x, y, zoom):
        """Moves weston's pointer over the button strip at (x, y) and waits
        until the buttons show their hover glyphs. weston follows the X
        pointer's moves from where the pointer entered its window, and the
        pointer starts inside it without having entered (weston's pointer
        then stays in the corner, where a click starts a terminal): the
        pointer leaves the window and comes back in first, which tells weston
        where it is, and does so again until the title bar has seen it."""

        def there():
            xdotool("mousemove", outside[0], outside[1])
            xdotool("mousemove", x, y)
            return hovering(zoom)

        return wait_until(there, 30)

    def page_center():
        """The middle of the page's area, found in the picture by its colour."""
        subprocess.run(["import", "-window", output[0], shot], check=True)
        box = subprocess.run(["convert", shot, "-fill", "rgb(255,0,255)", "-opaque", "rgb(109,111,112)",
                              "-fill", "black", "+opaque", "rgb(255,0,255)", "-format", "%@", "info:"],
                             capture_output=True, text=True).stdout
        found = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box)
        if not found:
            return None
        width, height, x, y = (int(v) for v in found.groups())
        return (origin[0] + x + width // 2, origin[1] + y + height // 2) if width > 100 and height > 100 else None

    def active_close_button():
        """The close button once the window is the active one. Under a heavy
        load weston was once seen to leave the window inactive (its buttons
        grey, the cause not found): weston's output then gets the X focus
        again and the window is clicked on its page, as a user would, since
        weston activates the window it is clicked in."""
        found = close_button()
        if found is None:
            center = page_center()
            if center is not None:
                xdotool("windowfocus", "--sync", output[0])
                xdotool("mousemove", outside[0], outside[1])
                xdotool("mousemove", center[0], center[1], "click", "1")
        return found

    close = wait_until(active_close_button, 30) if output else None
    check("the active window's close button and the page are drawn", close is not None)
    zoom = (close[0] + 40, close[1]) if close is not None else None
    pointed = close is not None and point_at(close[0] + 20, close[1], zoom)
    check("weston's pointer reaches the title bar's buttons", pointed,
          "the X pointer: " + xdotool("getmouselocation").stdout.strip())
    if pointed:
        # A click on the title bar beside the buttons gives the shell the
        # keyboard.
        xdotool("mousemove", close[0] + 200, close[1], "click", "1")
        xdotool("key", "--clearmodifiers", "ctrl+shift+k")
        check("a menu shortcut typed on the keyboard reaches the page", title_has(window, "cmd:test.greet"))
        xdotool("key", "--clearmodifiers", "s")
        check("a synthesized key is sent", title_has(window, "key:0"), fresh_name(window))
        check("and reaches the menu's shortcut", wait_until(lambda: count(window, "cmd:test.greet") == 2, 20),
              fresh_name(window))

    # The menu and the title bar over AT-SPI.
    greeted = count(window, "cmd:test.greet")
    bar = find(window, "menu bar")
    test_menu = next((m for m in children(bar) if fresh_name(m) == "Test"), None) if bar is not None else None
    greet = find(test_menu, "menu item", "Greet") if test_menu is not None else None
    check("the page's menu item is read with its name and role", greet is not None)
    if greet is not None:
        do_action(greet, "click")
        check("its action reaches the page", wait_until(lambda: count(window, "cmd:test.greet") == greeted + 1, 20),
              fresh_name(window))
    panel = children(window)[0] if children(window) else None
    buttons = children(panel) if panel is not None else []
    check("the title bar's buttons are push buttons named Close, Minimize and Zoom",
          [(fresh_name(b), b.get_role_name()) for b in buttons] ==
          [("Close", "push button"), ("Minimize", "push button"), ("Zoom", "push button")])
    if buttons:
        check("each has a click action", all(action_names(b) == ["click"] for b in buttons))
        do_action(buttons[0], "click")
        check("the close button's action asks the page", title_has(window, "close:1"))
    if pointed and point_at(close[0], close[1], zoom):
        xdotool("click", "1")
        check("a pointer click on the close button asks the page", title_has(window, "close:2"))
    else:
        check("a pointer click on the close button asks the page", False, "the pointer did not reach it")
    check("the shell is still running", shell.poll() is None)
finally:
    if checks.failed and output:
        # What the display showed at the end and what weston said, for a
        # failure's reader.
        subprocess.run(["import", "-window", output[0], os.path.join(shots, "wayland-end.png")])
        subprocess.run(["cp", weston.log_path, shots])
    stop_shell(shell)
    weston.stop()
    end_accessibility_bus()

sys.exit(checks.finish())
