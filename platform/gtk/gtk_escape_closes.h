// Escape closes a window as it does a dialog. It is an accelerator of the
// window, so a focused page sees the key first (windows give their keys to
// the page before the menus) and the window closes when the page leaves it.
#pragma once

#include <gtk/gtk.h>

namespace ostrel {

// A new accelerator group (owned by the caller) whose Escape, without
// modifiers, asks the window it is added to to close, as its close button
// does.
GtkAccelGroup* NewEscapeClosesAccelerators();

}  // namespace ostrel
