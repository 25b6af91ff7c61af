// The keyboard's modifier state from the display server.
#pragma once

#include "platform/desktop/keyboard.h"

namespace ostrel {

class GtkKeyboard : public Keyboard {
 public:
  std::uint64_t CurrentModifierFlags() const override;
};

}  // namespace ostrel
