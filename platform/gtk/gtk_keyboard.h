// The keyboard's modifier state from the display server.
#pragma once

#include "platform/desktop/keyboard.h"

namespace ostrel {

// The modifier bits of a GDK state: Control counts as Command and Control,
// Alt as Option.
std::uint64_t ModifierFlagsFromGdkState(unsigned int state);

class GtkKeyboard : public Keyboard {
 public:
  std::uint64_t CurrentModifierFlags() const override;
};

}  // namespace ostrel
