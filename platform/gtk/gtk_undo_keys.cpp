#include "gtk_undo_keys.h"

namespace ostrel {
namespace {

// WebKit answers every key press at once and asks the web process; a key
// the page did not take comes back through the main loop, and only then
// does the view's own handler let it go on (answer FALSE) to handlers
// connected after it.
gboolean OnUnhandledKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const char* command = UndoCommandForKey(event->keyval, static_cast<GdkModifierType>(event->state));
  if (command == nullptr) return FALSE;
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(widget), command);
  return TRUE;
}

}  // namespace

const char* UndoCommandForKey(guint keyval, GdkModifierType state) {
  const guint mods = state & gtk_accelerator_get_default_mod_mask();
  const guint key = gdk_keyval_to_lower(keyval);
  if (key == GDK_KEY_z && mods == GDK_CONTROL_MASK) return WEBKIT_EDITING_COMMAND_UNDO;
  if (key == GDK_KEY_z && mods == (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) return WEBKIT_EDITING_COMMAND_REDO;
  return nullptr;
}

void CarryOutUnhandledUndoKeys(WebKitWebView* view) {
  g_signal_connect_after(view, "key-press-event", G_CALLBACK(OnUnhandledKeyPress), nullptr);
}

}  // namespace ostrel
