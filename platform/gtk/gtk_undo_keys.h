// Undo and redo keys for the page's own fields: WebKitGTK binds no key to
// its undo history, so Ctrl+Z and Shift+Ctrl+Z that the page left alone
// are carried out as the Edit menu's Undo and Redo. A page that handles
// these keys itself (its keydown handler prevents the default), or gives
// them to a menu item of its own, never sees the shell act on them too.
#pragma once

#include <webkit2/webkit2.h>

namespace ostrel {

// The editing command an unhandled key press stands for: "Undo", "Redo" or
// null.
const char* UndoCommandForKey(guint keyval, GdkModifierType state);

// Watches `view` for key presses that the page and WebKit's own editing did
// not take, and carries out the undo and redo keys among them.
void CarryOutUnhandledUndoKeys(WebKitWebView* view);

}  // namespace ostrel
