#include "gtk_tab_keys.h"

namespace ostrel {

bool OfferTabKeyToMenus(GtkWindow* window, const GdkEventKey* event) {
  if (window == nullptr || event == nullptr) return false;
  const guint keyval = event->keyval;
  if (keyval != GDK_KEY_Tab && keyval != GDK_KEY_ISO_Left_Tab && keyval != GDK_KEY_KP_Tab) return false;
  // Shift+Tab arrives as ISO_Left_Tab; the menus name it Tab with Shift.
  const auto mods = static_cast<GdkModifierType>(event->state & gtk_accelerator_get_default_mod_mask());
  gchar* name = gtk_accelerator_name(GDK_KEY_Tab, mods);
  const GQuark quark = g_quark_from_string(name);
  g_free(name);
  // What gtk_accel_groups_activate does, without its refusal of Tab.
  for (GSList* group = gtk_accel_groups_from_object(G_OBJECT(window)); group != nullptr; group = group->next) {
    if (gtk_accel_group_activate(GTK_ACCEL_GROUP(group->data), quark, G_OBJECT(window), GDK_KEY_Tab, mods)) return true;
  }
  return false;
}

}  // namespace ostrel
