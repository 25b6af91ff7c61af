#include "gtk_keyboard.h"

#include <gdk/gdk.h>

#include "gtk_seat.h"

namespace ostrel {

std::uint64_t ModifierFlagsFromGdkState(unsigned int state) {
  std::uint64_t flags = 0;
  if (state & GDK_SHIFT_MASK) flags |= kModifierShift;
  if (state & GDK_CONTROL_MASK) flags |= kModifierControl | kModifierCommand;
  if (state & GDK_MOD1_MASK) flags |= kModifierAlternate;
  return flags;
}

std::uint64_t GtkKeyboard::CurrentModifierFlags() const {
  GdkDisplay* display = gdk_display_get_default();
  // Without a keyboard no key is down (and GDK has no keymap to ask).
  if (display == nullptr || SeatKeyboard() == nullptr) return 0;
  return ModifierFlagsFromGdkState(gdk_keymap_get_modifier_state(gdk_keymap_get_for_display(display)));
}

}  // namespace ostrel
