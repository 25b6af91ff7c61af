// Top-level windows as the client handler sees them.
#pragma once

#include <memory>

#include "platform/engine/browser.h"

namespace ostrel {

// The object that decides for a window, e.g. whether a close may go ahead.
class WindowDelegate {
 public:
  virtual ~WindowDelegate() = default;
  // The next close request closes the window without asking the page.
  // Delegates that do not ask the page ignore it.
  virtual void SetIsReallyClosing() {}
};

class Window {
 public:
  virtual ~Window() = default;
  virtual std::shared_ptr<WindowDelegate> GetDelegate() const = 0;
  // A close request, as the window's close button makes.
  virtual void PerformClose() = 0;
  virtual void MakeKeyAndOrderFront() = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // The top-level window that holds `view`, or null.
  virtual std::shared_ptr<Window> WindowForView(ViewHandle view) = 0;
};

}  // namespace ostrel
