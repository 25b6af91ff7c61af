/*
 * Each lookup starts from the default display and passes a missing step on as null or false, so
 * callers need no display check of their own.
 */
#include "gtk_seat.h"

namespace ostrel {

GdkSeat* DefaultSeat() {
  GdkDisplay* display = gdk_display_get_default();
  return display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
}

GdkDevice* SeatKeyboard() {
  GdkSeat* seat = DefaultSeat();
  return seat != nullptr ? gdk_seat_get_keyboard(seat) : nullptr;
}

bool SeatTakesInput() {
  GdkSeat* seat = DefaultSeat();
  return seat != nullptr &&
         (gdk_seat_get_capabilities(seat) & (GDK_SEAT_CAPABILITY_KEYBOARD | GDK_SEAT_CAPABILITY_POINTER)) != 0;
}

}  // namespace ostrel
