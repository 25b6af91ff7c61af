#include "gtk_page_keys.h"

#include <webkit2/webkit2.h>

namespace ostrel {
namespace {

bool IsArrowKey(guint keyval) {
  return keyval == GDK_KEY_Up || keyval == GDK_KEY_Down || keyval == GDK_KEY_Left || keyval == GDK_KEY_Right;
}

// The key GTK's menu bar opens on (F10 by default), which its own handler
// on the window takes before anything else.
bool IsMenuBarKey(GtkWindow* window, const GdkEventKey* event) {
  gchar* accel = nullptr;
  g_object_get(gtk_widget_get_settings(GTK_WIDGET(window)), "gtk-menu-bar-accel", &accel, nullptr);
  guint keyval = 0;
  GdkModifierType mods = GdkModifierType(0);
  if (accel != nullptr && *accel != '\0') gtk_accelerator_parse(accel, &keyval, &mods);
  g_free(accel);
  const guint mask = gtk_accelerator_get_default_mod_mask();
  return keyval != 0 && event->keyval == keyval && (event->state & mask) == (mods & mask);
}

}  // namespace

bool DeliverKeyToPageFirst(GtkWindow* window, GdkEventKey* event) {
  if (window == nullptr || event == nullptr || event->type != GDK_KEY_PRESS) return false;
  GtkWidget* focus = gtk_window_get_focus(window);
  if (focus == nullptr || !WEBKIT_IS_WEB_VIEW(focus)) return false;
  if (IsArrowKey(event->keyval) || IsMenuBarKey(window, event)) return false;
  // The view takes a new key for the web process and answers true. A key
  // the page left unhandled comes back to the window through GTK's main
  // event function, and the view, which marked it to be passed on, now
  // answers false: only then do the menus see it.
  if (gtk_window_propagate_key_event(window, event)) return true;
  // The rest of GTK's order for a window. The key must not go on to GTK's
  // own handler: that would give it to the view a second time, which would
  // send it to the page again.
  if (!gtk_window_activate_key(window, event)) gtk_bindings_activate_event(G_OBJECT(window), event);
  return true;
}

}  // namespace ostrel
