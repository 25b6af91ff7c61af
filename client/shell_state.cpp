/*
 * Reads the view from the main client, answering 0 without one.
 */
#include "client/shell_state.h"

#include "client/client_handler.h"

namespace ostrel {

ViewHandle ShellState::MainWindowView() const { return mainClient_ ? mainClient_->MainWindowView() : 0; }

}  // namespace ostrel
