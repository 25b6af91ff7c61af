// The main window's delegate: the close handshake with the page, focus, and
// the application's window-level menu actions.
#pragma once

#include <memory>

#include "platform/desktop/application.h"
#include "platform/desktop/window.h"

namespace ostrel {

class ClientWindowDelegate : public WindowDelegate, public std::enable_shared_from_this<ClientWindowDelegate> {
 public:
  ClientWindowDelegate(WindowSystem& windows, Application& application)
      : windows_(windows), application_(application) {}

  bool IsReallyClosing() const { return isReallyClosing_; }

  void SetIsReallyClosing() override { isReallyClosing_ = true; }
  // Asks the page ("file.close_window") unless the window is really closing
  // or there is no page to ask.
  bool WindowShouldClose(Window& window) override;
  void WindowDidBecomeKey(Window& window) override;
  void WindowDidResignKey(Window& window) override;

  // Menu actions.
  void ShowHelp();
  void Quit();

 private:
  // The browser whose view lies in `window`: the first in view order.
  BrowserPtr BrowserOfWindow(const Window& window) const;

  WindowSystem& windows_;
  Application& application_;
  bool isReallyClosing_ = false;
};

}  // namespace ostrel
