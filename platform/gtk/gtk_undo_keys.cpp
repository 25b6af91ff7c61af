#include "gtk_undo_keys.h"

namespace ostrel {
namespace {

// True when an accelerator of the view's window (a menu item's shortcut)
// is bound to the key: the key is the menu's.
bool WindowHasAcceleratorFor(GtkWidget* view, guint keyval, GdkModifierType state) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(view);
  if (!GTK_IS_WINDOW(toplevel)) return false;
  const GdkModifierType wanted = GdkModifierType(state & gtk_accelerator_get_default_mod_mask());
  for (GSList* group = gtk_accel_groups_from_object(G_OBJECT(toplevel)); group != nullptr; group = group->next) {
    guint entries = 0;
    if (gtk_accel_group_query(GTK_ACCEL_GROUP(group->data), gdk_keyval_to_lower(keyval), wanted, &entries) != nullptr &&
        entries > 0) {
      return true;
    }
  }
  return false;
}

// WebKit answers every key press at once and asks the web process; a key
// the page did not take comes back through the main loop, and only then
// does the view's own handler let it go on (answer FALSE) to handlers
// connected after it. A key that a menu item's shortcut names is left to
// the menus, which the window offers it to next.
gboolean OnUnhandledKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const auto state = static_cast<GdkModifierType>(event->state);
  const char* command = UndoCommandForKey(event->keyval, state);
  if (command == nullptr || WindowHasAcceleratorFor(widget, event->keyval, state)) return FALSE;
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
