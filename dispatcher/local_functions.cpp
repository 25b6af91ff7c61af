/*
 * Serves the page's calls about preview servers and the node child, and lets native code send a
 * command to the main browser. The server rows report no outcome: they answer without an error
 * once the call returns.
 */
#include "dispatcher/local_functions.h"

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "dispatcher/native_function_dispatcher.h"
#include "local/node_host.h"
#include "local/preview_web_server.h"

namespace ostrel {

void LinkLocalFunctions(NativeFunctionDispatcher& dispatcher, PreviewWebServer& servers, NodeHost& node) {
  dispatcher.Link("StartWebServer", [&servers](NativeCall& call) {
    const ListValue& a = call.arguments;
    servers.Start(a.GetString(1), a.GetString(2), a.GetBool(3), a.GetString(4));
    return BridgeError::None;
  });
  dispatcher.Link("StopWebServer", [&servers](NativeCall& call) {
    servers.Stop(call.arguments.GetString(1));
    return BridgeError::None;
  });
  dispatcher.Link("GetNodeState", [&node](NativeCall& call) {
    // Read once, so the result and the error below describe the same moment.
    const std::int32_t state = node.CurrentNodeState();
    // A negative state is answered as the error value itself.
    call.results.Append(Value::Int(state >= 0 ? state : 0));
    // State 2 answers 2 with no error; state -3 answers 0 with error -3.
    return state >= 0 ? BridgeError::None : static_cast<BridgeError>(state);
  });
}

bool SendCommandToMainBrowser(ShellState& state, const std::string& command) {
  const std::shared_ptr<ClientHandler>& client = state.MainClientHandler();
  BrowserPtr main = client ? client->MainBrowser() : nullptr;
  // A missing client also leaves `main` null, so this one test covers both and makes the use of
  // `client` below valid.
  if (!main) return false;
  client->SendPageCommand(main, command);
  return true;
}

}  // namespace ostrel
