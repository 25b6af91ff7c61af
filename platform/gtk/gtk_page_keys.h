// Keys reach the page before the menu bar. GTK runs a window's accelerators
// before its focused widget sees a key, and a web view hands its keys to the
// web process, which handles them later and in order: a shortcut fired at
// once would run before the page has handled the keys typed just before it.
// So a key pressed in a web view goes to the view first; the menus see it
// only when the view hands it back, which it does once the page has handled
// every earlier key and not consumed this one.
#pragma once

#include <gtk/gtk.h>

namespace ostrel {

// Carries out the window's key handling for a key press with the page first:
// the focused web view, then the accelerators and mnemonics, then the
// window's key bindings. Answers false, leaving the key to GTK's usual
// order, when no web view has the focus, for the key that opens the menu
// bar and for the arrow keys, which WebKit never hands back.
bool DeliverKeyToPageFirst(GtkWindow* window, GdkEventKey* event);

}  // namespace ostrel
