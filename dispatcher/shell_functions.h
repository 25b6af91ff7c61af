// The dispatcher's rows about the shell itself: documents handed to the
// page, dropped files, the recent-documents titles, quitting and showing the
// main window.
#pragma once

#include <functional>

namespace ostrel {

class NativeFunctionDispatcher;
class ShellState;
class Window;

void LinkShellFunctions(NativeFunctionDispatcher& dispatcher, ShellState& state,
                        std::function<void(Window&)> showMainWindow);

}  // namespace ostrel
