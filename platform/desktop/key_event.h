// Key events as the application sees them, and the editing actions a key
// may stand for.
#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

struct KeyEvent {
  bool keyDown = true;
  // Bits of keyboard.h; the Control key sets both Command and Control.
  std::uint64_t modifierFlags = 0;
  std::string charactersIgnoringModifiers;
};

enum class EditingAction { None, SelectAll, Copy, Paste, Cut, Undo, Redo };

}  // namespace ostrel
