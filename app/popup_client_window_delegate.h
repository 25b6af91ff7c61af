// A popup window's delegate: menu commands, quit, focus and the close
// handshake go to the popup's own browser.
#pragma once

#include <functional>
#include <memory>

#include "client/shell_state.h"
#include "platform/desktop/application.h"
#include "platform/desktop/main_thread.h"
#include "platform/desktop/menu.h"
#include "platform/desktop/window.h"

namespace ostrel {

class ClientHandler;

class PopupClientWindowDelegate : public WindowDelegate,
                                  public MenuTarget,
                                  public std::enable_shared_from_this<PopupClientWindowDelegate> {
 public:
  PopupClientWindowDelegate(WindowSystem& windows, Application& application, ShellState& state, MainThread& mainThread)
      : windows_(windows), application_(application), state_(state), mainThread_(mainThread) {}

  void SetClientHandler(std::shared_ptr<ClientHandler> client) { clientHandler_ = std::move(client); }
  void SetWindow(std::weak_ptr<Window> window) { window_ = std::move(window); }
  // What the About item does from this window.
  void SetShowAbout(std::function<void()> showAbout) { showAbout_ = std::move(showAbout); }
  bool IsReallyClosing() const { return isReallyClosing_; }

  void SetIsReallyClosing() override { isReallyClosing_ = true; }
  bool WindowShouldClose(Window& window) override;
  void WindowDidBecomeKey(Window& window) override;
  void WindowDidResignKey(Window& window) override;

  bool ValidateMenuItem(MenuItem& item) override;
  void PerformMenuAction(MenuAction action, const MenuItemPtr& item) override;

  // Sends the item's page command to the popup's browser.
  void HandleMenuAction(const MenuItem& item);
  // "file.quit" to the main browser, or to the popup's when there is no
  // main browser; with neither, the application ends at once.
  void Quit();

 private:
  // The browser whose view lies in `window`: the first in view order.
  BrowserPtr BrowserOfWindow(const Window* window) const;
  BrowserPtr PopupBrowser() const;

  WindowSystem& windows_;
  Application& application_;
  ShellState& state_;
  MainThread& mainThread_;
  std::shared_ptr<ClientHandler> clientHandler_;
  std::weak_ptr<Window> window_;
  std::function<void()> showAbout_;
  bool isReallyClosing_ = false;
};

}  // namespace ostrel
