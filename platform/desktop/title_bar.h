// A window's own title bar with a strip of three buttons (close, minimize,
// zoom) at its left. The platform draws it and reports what the pointer
// does; which image each button shows is decided by its listener.
#pragma once

#include <string>

namespace ostrel {

inline constexpr int kCloseButtonTag = 1000;
inline constexpr int kMinimizeButtonTag = 1001;
inline constexpr int kZoomButtonTag = 1002;

class TitleBarListener {
 public:
  virtual ~TitleBarListener() = default;
  // The pointer entered or left the button strip.
  virtual void StripEntered() = 0;
  virtual void StripExited() = 0;
  // A button was pressed; true when the press has been acted on and the
  // title bar should not track it any further.
  virtual bool ButtonPressed(int tag) = 0;
  // The press ended; `inside` when the pointer was still over the pressed
  // button, which is a click.
  virtual void ButtonReleased(int tag, bool inside) = 0;
  // Some window of the application became, or stopped being, the active one.
  virtual void WindowBecameActive() = 0;
  virtual void WindowResignedActive() = 0;
};

class TitleBar {
 public:
  virtual ~TitleBar() = default;
  virtual void SetListener(TitleBarListener* listener) = 0;
  // Shows the image named `name` (a resource "name.png", "name@2x.png") on
  // the button; an empty or missing name shows none.
  virtual void SetButtonImage(int tag, const std::string& name) = 0;
  // True while one of the application's windows is active.
  virtual bool ApplicationIsActive() const = 0;
};

}  // namespace ostrel
