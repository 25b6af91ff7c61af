// What the UI process keeps between events: the open browsers, the last
// drag of files, the main window's client, the documents opened before the
// page is ready, the command registries of the
// menus and the start-up values. The application owns the one instance from start-up to exit
// and hands it to every object that reads or changes it; UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/startup_values.h"
#include "platform/engine/browser.h"
#include "services/menu_command_registry.h"

namespace ostrel {

class ClientHandler;

class ShellState {
 public:
  // Every open browser by the view that hosts it, ordered by the view
  // handle's numeric value.
  std::map<ViewHandle, BrowserPtr>& BrowsersByView() { return browsersByView_; }
  // The file paths of the last drag of files into any browser.
  std::vector<std::string>& DroppedFilePaths() { return droppedFilePaths_; }

  // The client of the main window's browser; null before the window exists
  // and after termination.
  std::shared_ptr<ClientHandler>& MainClientHandler() { return mainClient_; }
  // The main window's content view, or 0 without a client.
  ViewHandle MainWindowView() const;
  // The first document the desktop asked to open before the page was ready;
  // the page asks for it.
  std::string& PendingOpenPath() { return pendingOpenPath_; }
  // The documents asked for after that one before the page was ready, in
  // order; they are sent to the page once it has asked for the first.
  std::vector<std::string>& WaitingOpenPaths() { return waitingOpenPaths_; }
  // True once the page has asked for pending documents; never false again.
  bool& PageReadyForFiles() { return pageReadyForFiles_; }

  // Titles of the recent-documents submenu's placeholder and clearing
  // items; the page may replace them.
  std::string& NoRecentItemsTitle() { return noRecentItemsTitle_; }
  std::string& ClearRecentItemsTitle() { return clearRecentItemsTitle_; }

  // The menu bar's and the page's context menus' command registries.
  MenuRegistries& Menus() { return menus_; }

  // The values taken at start-up, and whether termination was approved.
  StartupState& Startup() { return startup_; }

 private:
  std::map<ViewHandle, BrowserPtr> browsersByView_;
  std::vector<std::string> droppedFilePaths_;
  std::shared_ptr<ClientHandler> mainClient_;
  std::string pendingOpenPath_;
  std::vector<std::string> waitingOpenPaths_;
  bool pageReadyForFiles_ = false;
  std::string noRecentItemsTitle_ = "No recent items";
  std::string clearRecentItemsTitle_ = "Clear menu";
  MenuRegistries menus_;
  StartupState startup_;
};

}  // namespace ostrel
