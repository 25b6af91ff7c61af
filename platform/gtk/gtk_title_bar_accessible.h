// The title bar as assistive technologies see it. The bar is one drawing
// area, so its accessible is made here: a panel whose children are the
// three buttons, push buttons named "Close", "Minimize" and "Zoom" with a
// "click" action, placed where they are drawn.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace ostrel {

// A new drawing area (floating) whose accessible has the three buttons.
GtkWidget* NewTitleBarArea();

// Runs with a button's tag when assistive technology clicks the button. The
// click is carried out from the main loop, after the request has been
// answered, and only while the area exists.
void SetTitleBarButtonHandler(GtkWidget* area, std::function<void(int tag)> handler);

}  // namespace ostrel
