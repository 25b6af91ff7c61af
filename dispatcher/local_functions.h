// The dispatcher's rows of the local services: the preview web servers and
// the node child's state.
#pragma once

#include <string>

namespace ostrel {

class NativeFunctionDispatcher;
class NodeHost;
class PreviewWebServer;
class ShellState;

void LinkLocalFunctions(NativeFunctionDispatcher& dispatcher, PreviewWebServer& servers, NodeHost& node);

// Main thread: sends the command to the main window's browser without a
// completion; false when there is no main browser.
bool SendCommandToMainBrowser(ShellState& state, const std::string& command);

}  // namespace ostrel
