// The display's seat: the keyboard and pointer a person works it with. A
// Wayland compositor may have none (a headless or kiosk session), and GDK
// then has no seat, no keyboard device and no clipboard: callers ask here
// before they use any of them.
#pragma once

#include <gdk/gdk.h>

namespace ostrel {

// The default display's seat, or null.
GdkSeat* DefaultSeat();
// The seat's keyboard, or null.
GdkDevice* SeatKeyboard();
// Whether the seat has a keyboard or a pointer.
bool SeatTakesInput();

}  // namespace ostrel
