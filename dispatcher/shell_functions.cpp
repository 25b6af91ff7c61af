/*
 * Connects page calls about documents, quitting and the main window to the shell's state and the
 * client handler. Linking just stores the lambdas; each runs later, when the dispatcher receives
 * its call. They hold `state` by reference, so it must outlive the dispatcher.
 */
#include "dispatcher/shell_functions.h"

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "dispatcher/native_function_dispatcher.h"

namespace ostrel {

void LinkShellFunctions(NativeFunctionDispatcher& dispatcher, ShellState& state,
                        std::function<void(Window&)> showMainWindow, std::function<void()> pageReadyForFiles) {
  dispatcher.Link("GetPendingFilesToOpen", [&state, pageReadyForFiles = std::move(pageReadyForFiles)](NativeCall& call) {
    // The old flag is read before it is set, so repeated calls do not run the callback again while
    // the flag stays set. It is set before the callback runs, so code called from there already
    // sees the page as ready.
    const bool first = !state.PageReadyForFiles();
    state.PageReadyForFiles() = true;
    call.results.Append(Value::String(state.PendingOpenPath()));
    if (first && pageReadyForFiles) pageReadyForFiles();
    return BridgeError::None;
  });
  dispatcher.Link("GetDroppedFiles", [&state](NativeCall& call) {
    call.results.Append(Value::String(DroppedFilesText(state.DroppedFilePaths())));
    // Each drop is handed over once: asking again without a new drop gives `[]`.
    state.DroppedFilePaths().clear();
    return BridgeError::None;
  });
  dispatcher.Link("SetDefaultRecentlyUsedMenuItemStrings", [&state](NativeCall& call) {
    state.NoRecentItemsTitle() = call.arguments.GetString(1);
    state.ClearRecentItemsTitle() = call.arguments.GetString(2);
    return BridgeError::None;
  });
  dispatcher.Link("QuitApplication", [](NativeCall& call) {
    call.client.AskNextBrowserToClose();
    return BridgeError::None;
  });
  dispatcher.Link("AbortQuit", [](NativeCall& call) {
    call.client.CancelQuit();
    return BridgeError::None;
  });
  dispatcher.Link("ShowMainWindow", [showMainWindow = std::move(showMainWindow)](NativeCall& call) {
    std::shared_ptr<Window> window = call.client.WindowOfBrowser(call.browser);
    // A browser without a window is no error; the page still gets None.
    if (window && showMainWindow) showMainWindow(*window);
    return BridgeError::None;
  });
}

}  // namespace ostrel
