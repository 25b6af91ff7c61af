"""The shell's own parts as a screen reader reads them (run it through
run-under-xvfb and dbus-run-session): over AT-SPI, every menu and item of the
menu bar and of the page's context menu has the name of its title, its role
(plain, check item, separator), its checked state and its shortcut; a renamed
item is renamed for assistive technologies too; the title bar's close,
minimize and zoom buttons are push buttons with a click action that does what
the mouse does, whose names stay while the document is edited and the
pointer hovers; the frame is named after the window's title.

Arguments: the bundle and a folder for screenshots.
"""
import os
import subprocess
import sys

# The test's D-Bus session has no X display; the shell and the X tools here
# use the test's X server.
os.environ["DISPLAY"] = os.environ["E2E_X_DISPLAY"]
sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import end_accessibility_bus  # noqa: E402
from atspi_support import (Atspi, Checks, accelerator, action_names, children, do_action, find,  # noqa: E402
                           fresh_name, has_state, log, main_frame, start_shell, stop_shell, title_has, wait_until,
                           walk, application)

bundle, shots = sys.argv[1], sys.argv[2]
os.makedirs(shots, exist_ok=True)
pages = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")
checks = Checks()
check = checks.check


def xdotool(*args):
    return subprocess.run(["timeout", "10", "xdotool"] + [str(a) for a in args], capture_output=True, text=True)


def window_manager_ready():
    out = subprocess.run(["timeout", "10", "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                         text=True).stdout
    return "window id" in out


# A window manager, so that zoom and minimize have someone to ask.
wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
check("the window manager runs", wait_until(window_manager_ready, 30))

shell = start_shell(bundle, "file://" + pages + "/accessibility.html", "a11y")
try:
    window = main_frame(shell.pid)
    check("the shell's application and frame are on the accessibility bus", window is not None)
    if window is None:
        sys.exit(checks.finish())
    check("the page is ready", title_has(window, "ready:0", 60))

    # ---- the frame keeps the window's title --------------------------------
    x_window = xdotool("search", "--onlyvisible", "--name", "^E2E").stdout.split()
    x_title = xdotool("getwindowname", x_window[0]).stdout.rstrip("\n") if x_window else ""
    check("the frame is named after the window title", fresh_name(window) == x_title and x_title.startswith("E2E a11y"),
          "%r / %r" % (fresh_name(window), x_title))

    # ---- the menu bar ---------------------------------------------------------
    bar = find(window, "menu bar")
    check("the frame has a menu bar", bar is not None)
    menus = children(bar) if bar is not None else []
    names = [fresh_name(m) for m in menus]
    check("every menu of the bar is a menu named after its title",
          all(m.get_role_name() == "menu" for m in menus) and {"Ostrel", "Edit", "Window", "Test", "Help"} <= set(names),
          repr(names))
    unnamed = []
    for menu in menus:
        for item in walk(menu):
            role = item.get_role_name()
            if role not in ("menu item", "check menu item", "separator", "menu"):
                unnamed.append("%s has the role %s" % (fresh_name(item), role))
            elif role != "separator" and not fresh_name(item):
                unnamed.append("a %s in %s has no name" % (role, fresh_name(menu)))
            elif role == "separator" and fresh_name(item):
                unnamed.append("a separator is named %r" % fresh_name(item))
    check("every item of the bar's menus has a name and the role of its kind", not unnamed, "; ".join(unnamed))
    app_menu = next((m for m in menus if fresh_name(m) == "Ostrel"), None)
    quit_item = find(app_menu, "menu item", "Quit Zell Ostrel") if app_menu is not None else None
    check("the quit item is a plain item with its shortcut",
          quit_item is not None and accelerator(quit_item) == "<Primary>q",
          accelerator(quit_item) if quit_item is not None else "missing")

    test_menu = next((m for m in menus if fresh_name(m) == "Test"), None)
    if test_menu is None:
        sys.exit(checks.finish())

    def item(name):
        return find(test_menu, "menu item", name) or find(test_menu, "check menu item", name)

    def greet_showing():
        greet = item("Greet")
        return greet is not None and has_state(greet, Atspi.StateType.SHOWING)

    def open_menu():
        # The menu checks its items' states as it opens, as it does for a
        # screen reader moving into it. (GTK's own action of a menu in the
        # bar pops it up without an event, which GTK warns about.)
        box = test_menu.get_extents(Atspi.CoordType.SCREEN)
        xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2, "click", "1")
        return wait_until(greet_showing, 20)

    def close_menu():
        xdotool("key", "Escape")
        return wait_until(lambda: not greet_showing(), 20)

    check("the page's menu opens", open_menu())
    rows = [
        # name, role, checked, enabled, shortcut
        ("Greet", "menu item", False, True, "<Primary><Shift>k"),
        ("Rulers", "check menu item", True, True, ""),
        ("Uncheck Me", "check menu item", True, True, ""),
        ("Rename Me", "menu item", False, True, "<Primary><Alt>r"),
        ("Disabled", "menu item", False, False, ""),
        ("Mark Edited", "menu item", False, True, ""),
    ]
    for name, role, checked, enabled, shortcut in rows:
        node = item(name)
        if not check("%s: an item of that name" % name, node is not None):
            continue
        check("%s: role %s" % (name, role), node.get_role_name() == role, node.get_role_name())
        check("%s: %s" % (name, "checked" if checked else "not checked"),
              has_state(node, Atspi.StateType.CHECKED) == checked)
        check("%s: %s" % (name, "enabled" if enabled else "disabled"),
              has_state(node, Atspi.StateType.ENABLED) == enabled)
        check("%s: the shortcut %r" % (name, shortcut), accelerator(node) == shortcut, accelerator(node))
        # GTK offers no action on an item that cannot be chosen.
        check("%s: %s" % (name, "a click action" if enabled else "no action"),
              ("click" in action_names(node)) == enabled, repr(action_names(node)))
    separators = [n for n in children(test_menu) if n.get_role_name() == "separator"]
    check("the page's separator is a separator", len(separators) == 1)
    check("the menu closes", close_menu())

    # ---- menu commands through the item's action -----------------------------
    do_action(item("Rename Me"), "click")
    check("a click on an item reaches the page", title_has(window, "cmd:test.rename"))
    check("a renamed item is renamed for assistive technologies",
          wait_until(lambda: item("Renamed Item") is not None, 20))
    check("the old name is gone", item("Rename Me") is None)

    do_action(item("Uncheck Me"), "click")
    check("the uncheck command reaches the page", title_has(window, "cmd:test.uncheck"))
    check("the menu opens again", open_menu())
    node = item("Uncheck Me")
    check("an item once checked stays a check item when unchecked",
          node is not None and node.get_role_name() == "check menu item", node.get_role_name() if node else "missing")
    check("and reads as not checked", node is not None and not has_state(node, Atspi.StateType.CHECKED))
    check("the menu closes again", close_menu())

    # ---- the title bar ---------------------------------------------------------
    panel = children(window)[0] if children(window) else None
    buttons = children(panel) if panel is not None else []
    expected = ["Close", "Minimize", "Zoom"]
    check("the title bar holds three push buttons named Close, Minimize and Zoom",
          [fresh_name(b) for b in buttons] == expected and all(b.get_role_name() == "push button" for b in buttons),
          repr([(fresh_name(b), b.get_role_name()) for b in buttons]))
    if len(buttons) != 3:
        sys.exit(checks.finish())
    check("each button has a click action", all(action_names(b) == ["click"] for b in buttons))
    check("each button is enabled and showing",
          all(has_state(b, Atspi.StateType.ENABLED) and has_state(b, Atspi.StateType.SHOWING) for b in buttons))
    frame_box = window.get_extents(Atspi.CoordType.SCREEN)
    boxes = [b.get_extents(Atspi.CoordType.SCREEN) for b in buttons]
    check("the buttons lie side by side at the top left of the window",
          all(frame_box.x <= box.x < frame_box.x + 80 and frame_box.y <= box.y < frame_box.y + 30 and
              box.width > 0 and box.height > 0 for box in boxes) and boxes[0].x < boxes[1].x < boxes[2].x,
          repr([(b.x, b.y, b.width, b.height) for b in boxes] + [(frame_box.x, frame_box.y)]))

    do_action(item("Mark Edited"), "click")
    check("the page marks its document edited", wait_until(lambda: fresh_name(window).startswith("\u2022 "), 20))
    zoom = boxes[2]
    centre = (zoom.x + zoom.width // 2, zoom.y + zoom.height // 2)
    xdotool("mousemove", centre[0], centre[1])
    shot = os.path.join(shots, "titlebar-hover.png")

    def hover_shown():
        # The hover glyph is a dark stroke through the middle of the button.
        subprocess.run(["import", "-window", "root", shot], check=True)
        out = subprocess.run(["convert", shot, "-crop", "1x1+%d+%d" % centre, "-depth", "8", "-format",
                              "%[fx:int(r*255)] %[fx:int(g*255)]", "info:"], capture_output=True, text=True).stdout
        red, green = (int(v) for v in out.split())
        return red < 160 and green < 120

    check("the pointer over the buttons shows their hover images", wait_until(hover_shown, 20))
    check("the names stay while the document is edited and the pointer hovers",
          [fresh_name(b) for b in buttons] == expected, repr([fresh_name(b) for b in buttons]))
    xdotool("mousemove", frame_box.x + 500, frame_box.y + 300)

    do_action(buttons[0], "click")
    check("the close button's action asks the page", title_has(window, "close:1"))
    check("the refused close leaves the shell running", shell.poll() is None)
    width_before = fresh_name(window).rsplit("width:", 1)[-1].split()[0]
    do_action(buttons[2], "click")
    check("the zoom button's action maximizes the window",
          wait_until(lambda: fresh_name(window).rsplit("width:", 1)[-1].split()[0] != width_before, 20),
          fresh_name(window))
    do_action(buttons[1], "click")
    check("the minimize button's action minimizes the window",
          wait_until(lambda: has_state(window, Atspi.StateType.ICONIFIED), 20))
    xdotool("windowactivate", x_window[0]) if x_window else None
    wait_until(lambda: not has_state(window, Atspi.StateType.ICONIFIED), 20)

    # ---- the context menu --------------------------------------------------------
    app = application(shell.pid)

    def popup_menu():
        for top in children(app):
            if top.get_role_name() == "window":
                menu = find(top, "menu")
                if menu is not None and has_state(menu, Atspi.StateType.SHOWING):
                    return menu
        return None

    def right_click():
        xdotool("mousemove", frame_box.x + 400, frame_box.y + 300, "click", "3")
        return wait_until(popup_menu, 5)

    context = wait_until(right_click, 30)
    check("a right click on the page opens its context menu", context is not None)
    if context is not None:
        items = {fresh_name(n): n for n in children(context) if n.get_role_name() != "separator"}
        rows = [
            ("Duplicate", "menu item", False, True),
            ("Pinned", "check menu item", True, True),
            ("Not Available", "menu item", False, False),
        ]
        for name, role, checked, enabled in rows:
            node = items.get(name)
            if not check("context %s: an item of that name" % name, node is not None, repr(sorted(items))):
                continue
            check("context %s: role %s" % (name, role), node.get_role_name() == role, node.get_role_name())
            check("context %s: %s" % (name, "checked" if checked else "not checked"),
                  has_state(node, Atspi.StateType.CHECKED) == checked)
            check("context %s: %s" % (name, "enabled" if enabled else "disabled"),
                  has_state(node, Atspi.StateType.ENABLED) == enabled)
        check("the context menu's separator is an unnamed separator",
              any(n.get_role_name() == "separator" and not fresh_name(n) for n in children(context)))
        check("every context item is named",
              all(fresh_name(n) for n in children(context) if n.get_role_name() != "separator"))
        do_action(items["Duplicate"], "click") if "Duplicate" in items else None
        check("a context item's action reaches the page", title_has(window, "cmd:ctx.duplicate"))
finally:
    stop_shell(shell)
    wm.kill()
    wm.wait()
    end_accessibility_bus()

sys.exit(checks.finish())
