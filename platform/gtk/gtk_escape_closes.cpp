/*
 * Builds an accelerator group that turns a plain Escape into a close request, which the window's
 * delete-event handlers may still refuse.
 */
#include "gtk_escape_closes.h"

namespace ostrel {
namespace {

gboolean OnEscape(GtkAccelGroup*, GObject* acceleratable, guint, GdkModifierType, gpointer) {
  if (!GTK_IS_WINDOW(acceleratable)) return FALSE;
  gtk_window_close(GTK_WINDOW(acceleratable));
  return TRUE;
}

}  // namespace

GtkAccelGroup* NewEscapeClosesAccelerators() {
  GtkAccelGroup* accelerators = gtk_accel_group_new();
  // The group takes over the new closure's floating reference.
  gtk_accel_group_connect(accelerators, GDK_KEY_Escape, GdkModifierType(0), GtkAccelFlags(0),
                          g_cclosure_new(G_CALLBACK(OnEscape), nullptr, nullptr));
  return accelerators;
}

}  // namespace ostrel
