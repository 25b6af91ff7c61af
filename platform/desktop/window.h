// Top-level windows and their delegates.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/key_event.h"
#include "platform/desktop/title_bar.h"
#include "platform/engine/browser.h"

namespace ostrel {

// Screen rectangle in points, origin at the top left.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const Rect&) const = default;
};

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};

class Window;

// Decides for a window. Every callback runs on the main thread. The
// application implements it; a delegate that has nothing to decide on an
// event keeps the default, which is the platform's own behaviour.
class WindowDelegate {
 public:
  virtual ~WindowDelegate() = default;
  // The next close request closes the window without asking the page.
  // Delegates that do not ask the page ignore it.
  virtual void SetIsReallyClosing() {}
  // Answers whether a close request may close the window.
  virtual bool WindowShouldClose(Window& window) {
    (void)window;
    return true;
  }
  virtual void WindowDidBecomeKey(Window& window) { (void)window; }
  virtual void WindowDidResignKey(Window& window) { (void)window; }
  // The window has closed for good.
  virtual void WindowWillClose(Window& window) { (void)window; }
  // The page's console has written its first message to the console log.
  virtual void NotifyConsoleMessage() {}
};

// A top-level window. A backend carries out every operation; only
// InstallCustomTitleBar has an answer that is right for a platform that
// cannot (null: the platform's own title bar stays).
class Window {
 public:
  virtual ~Window() = default;
  virtual std::shared_ptr<WindowDelegate> GetDelegate() const = 0;
  virtual void SetDelegate(std::shared_ptr<WindowDelegate> delegate) = 0;
  // A close request, as the window's close button makes; the delegate may
  // refuse it.
  virtual void PerformClose() = 0;
  virtual void MakeKeyAndOrderFront() = 0;
  virtual void SetTitle(const std::string& title) = 0;

  virtual void SetMinSize(double width, double height) = 0;
  virtual void SetBackgroundColor(const Color& color) = 0;
  // Restores a frame saved under `name`, and saves the frame's later changes.
  virtual void SetFrameAutosaveName(const std::string& name) = 0;
  virtual Rect GetContentRect() const = 0;
  // The view that fills the window; browsers are placed in it.
  virtual ViewHandle ContentView() const = 0;
  virtual void SetContentViewHidden(bool hidden) = 0;
  virtual void SetAlphaValue(double alpha) = 0;
  virtual void RequestUserAttention() = 0;
  virtual void CancelUserAttention() = 0;
  // Whether the user may resize or minimize the window.
  virtual void SetResizable(bool resizable) = 0;
  virtual void SetMinimizable(bool minimizable) = 0;
  // Whether Escape closes the window, as it does a dialog: a close request
  // like the close button's.
  virtual void SetClosesOnEscape(bool closes) = 0;
  // Clears the window's keyboard focus.
  virtual void ClearFirstResponder() = 0;
  // Carries out an editing action in the window's focused page or field,
  // or in its page when nothing has the focus.
  virtual void PerformEditingAction(EditingAction action) = 0;
  virtual void PerformMiniaturize() = 0;
  // Switches between the maximized and the normal size.
  virtual void PerformZoom() = 0;
  // The document-edited mark that SetDocumentEdited gives the window.
  virtual bool IsDocumentEdited() const = 0;
  // Replaces the platform's title bar with one the application draws, its
  // button images taken from `imagesDirectory`. Doing nothing (null) is
  // right where the platform cannot: its own title bar stays.
  virtual std::shared_ptr<TitleBar> InstallCustomTitleBar(const std::string& imagesDirectory) {
    (void)imagesDirectory;
    return nullptr;
  }
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // The top-level window that holds `view`, or null.
  virtual std::shared_ptr<Window> WindowForView(ViewHandle view) = 0;
  // The usable area of the main screen; all zero when there is none.
  virtual Rect MainScreenVisibleFrame() = 0;
  // A new main window with the given content rectangle, not yet shown.
  virtual std::shared_ptr<Window> CreateMainWindow(const Rect& contentRect) = 0;
  virtual bool HasWindows() const = 0;
};

}  // namespace ostrel
