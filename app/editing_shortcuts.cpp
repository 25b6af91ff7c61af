#include "editing_shortcuts.h"

#include "platform/desktop/keyboard.h"

namespace ostrel {

EditingAction EditingActionForKey(const KeyEvent& event, bool firstResponderIsWindow) {
  if (!event.keyDown || !(event.modifierFlags & kModifierCommand) || event.charactersIgnoringModifiers.empty()) {
    return EditingAction::None;
  }
  switch (event.charactersIgnoringModifiers[0]) {
    case 'a': return firstResponderIsWindow ? EditingAction::SelectAll : EditingAction::None;
    case 'c': return EditingAction::Copy;
    case 'v': return EditingAction::Paste;
    case 'x': return EditingAction::Cut;
    default: return EditingAction::None;
  }
}

}  // namespace ostrel
