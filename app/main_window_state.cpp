/*
 * Keeps the main window's shared values in function-local statics, each built on the first call
 * and returned by reference, so that callers read and assign one instance without depending on
 * static initialization order.
 */
#include "main_window_state.h"

#include "client/client_handler.h"

namespace ostrel {

std::shared_ptr<ClientHandler>& MainClientHandler() {
  static std::shared_ptr<ClientHandler> client;
  return client;
}

std::string& PendingOpenPath() {
  static std::string path;
  return path;
}

bool& PageReadyForFiles() {
  static bool ready = false;
  return ready;
}

std::string& NoRecentItemsTitle() {
  static std::string title = "No recent items";
  return title;
}

std::string& ClearRecentItemsTitle() {
  static std::string title = "Clear menu";
  return title;
}

ViewHandle MainWindowView() {
  const auto& client = MainClientHandler();
  return client ? client->MainWindowView() : 0;
}

}  // namespace ostrel
