// The main window's delegate: the close handshake with the page, focus, and
// the application's window-level menu actions.
#pragma once

#include <memory>
#include <string>

#include "client/shell_state.h"
#include "platform/desktop/application.h"
#include "platform/desktop/main_thread.h"
#include "platform/desktop/menu.h"
#include "platform/desktop/recent_documents.h"
#include "platform/desktop/window.h"

namespace ostrel {

class ClientWindowDelegate : public WindowDelegate,
                             public MenuTarget,
                             public std::enable_shared_from_this<ClientWindowDelegate> {
 public:
  // Without menus or recent documents the menu actions that need them do
  // nothing.
  ClientWindowDelegate(WindowSystem& windows, Application& application, ShellState& state, MainThread& mainThread,
                       MenuFactory* menus = nullptr, RecentDocuments* recent = nullptr)
      : windows_(windows), application_(application), state_(state), mainThread_(mainThread), menus_(menus),
        recent_(recent) {}

  bool IsReallyClosing() const { return isReallyClosing_; }
  // The bundle whose about page the About item opens.
  void SetBundlePath(std::string bundlePath) { bundlePath_ = std::move(bundlePath); }

  void SetIsReallyClosing() override { isReallyClosing_ = true; }
  // Asks the page ("file.close_window") unless the window is really closing
  // or there is no page to ask.
  bool WindowShouldClose(Window& window) override;
  void WindowDidBecomeKey(Window& window) override;
  void WindowDidResignKey(Window& window) override;

  // MenuTarget: check marks and enabled state from the menu-bar registry; the
  // open-recent submenu is rebuilt whenever its item is validated.
  bool ValidateMenuItem(MenuItem& item) override;
  void PerformMenuAction(MenuAction action, const MenuItemPtr& item) override;

  // Menu actions.
  void ShowAbout();
  void ShowHelp();
  void Quit();
  // Sends the item's page command, or "file.open.recent" for a recent
  // document.
  void HandleMenuAction(const MenuItem& item);
  void ClearRecentlyUsed();

 private:
  // The browser whose view lies in `window`: the first in view order.
  BrowserPtr BrowserOfWindow(const Window& window) const;
  BrowserPtr MainBrowser() const;
  void SendToMainBrowser(const char* command);

  WindowSystem& windows_;
  Application& application_;
  ShellState& state_;
  MainThread& mainThread_;
  MenuFactory* menus_;
  RecentDocuments* recent_;
  bool isReallyClosing_ = false;
  std::string bundlePath_;
};

}  // namespace ostrel
