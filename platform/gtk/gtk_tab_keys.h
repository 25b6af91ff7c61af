// Tab keys go to the menu bar before the page: GTK never lets a Tab
// accelerator fire on its own (Tab moves the focus), so a window offers
// those keys to its accelerators itself.
#pragma once

#include <gtk/gtk.h>

namespace ostrel {

// Activates the window's accelerator for a Tab key event, if one takes it;
// answers whether one did. Every other key answers false at once.
bool OfferTabKeyToMenus(GtkWindow* window, const GdkEventKey* event);

}  // namespace ostrel
