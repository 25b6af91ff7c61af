// The dispatcher's rows about the shell itself: documents handed to the
// page, dropped files, the recent-documents titles, quitting and showing the
// main window.
#pragma once

#include <functional>

namespace ostrel {

class NativeFunctionDispatcher;
class ShellState;
class Window;

// `pageReadyForFiles` (may be empty) runs when the page first asks for the
// pending document, after which documents go to the page directly.
void LinkShellFunctions(NativeFunctionDispatcher& dispatcher, ShellState& state,
                        std::function<void(Window&)> showMainWindow, std::function<void()> pageReadyForFiles = nullptr);

}  // namespace ostrel
