// The four editing shortcuts the application turns into editing actions:
// Command-A (only when the window itself has the keyboard focus), -C, -V
// and -X. Command is the Control key on Linux.
#pragma once

#include "platform/desktop/key_event.h"
#include "platform/desktop/menu.h"

namespace ostrel {

EditingAction EditingActionForKey(const KeyEvent& event, bool firstResponderIsWindow);

// The editing action of an Edit menu item's action; None for the others.
EditingAction EditingActionForMenuAction(MenuAction action);

}  // namespace ostrel
