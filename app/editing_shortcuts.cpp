/*
 * Maps key presses and Edit menu actions to one set of editing actions, with None when there is
 * nothing to perform. Undo and redo come only from the menu mapping.
 */
#include "editing_shortcuts.h"

#include "platform/desktop/keyboard.h"

namespace ostrel {

EditingAction EditingActionForKey(const KeyEvent& event, bool firstResponderIsWindow) {
  if (!event.keyDown || !(event.modifierFlags & kModifierCommand) || event.charactersIgnoringModifiers.empty()) {
    return EditingAction::None;
  }
  // Only the first character counts and only lower case matches, so an event carrying "C" gives
  // None. The emptiness test above makes reading it valid.
  switch (event.charactersIgnoringModifiers[0]) {
    case 'a': return firstResponderIsWindow ? EditingAction::SelectAll : EditingAction::None;
    case 'c': return EditingAction::Copy;
    case 'v': return EditingAction::Paste;
    case 'x': return EditingAction::Cut;
    default: return EditingAction::None;
  }
}

EditingAction EditingActionForMenuAction(MenuAction action) {
  switch (action) {
    case MenuAction::Cut: return EditingAction::Cut;
    case MenuAction::Copy: return EditingAction::Copy;
    case MenuAction::Paste: return EditingAction::Paste;
    case MenuAction::SelectAll: return EditingAction::SelectAll;
    case MenuAction::Undo: return EditingAction::Undo;
    case MenuAction::Redo: return EditingAction::Redo;
    default: return EditingAction::None;
  }
}

}  // namespace ostrel
