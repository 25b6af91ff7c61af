// A window's own title bar with a strip of three buttons (close, minimize,
// zoom) at its left. The platform draws it and reports what the pointer
// does; which image each button shows is decided by its listener.
#pragma once

#include <string>

namespace ostrel {

inline constexpr int kCloseButtonTag = 1000;
inline constexpr int kMinimizeButtonTag = 1001;
inline constexpr int kZoomButtonTag = 1002;

// sRGB single-precision colours: 59/255, 63/255 and one unit in the last
// place below 65/255; the title text in 197/255 grey while the application
// is active and in 50% grey while it is not.
inline constexpr float kTitleBarFill[4] = {0.23137255f, 0.24705882f, 0.25490195f, 1.0f};
inline constexpr float kTitleTextActive[4] = {0.77254903f, 0.77254903f, 0.77254903f, 1.0f};
inline constexpr float kTitleTextInactive[4] = {0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr double kTitleBarCornerRadius = 4.0;
// The button strip in the title bar.
inline constexpr double kTrafficStripX = 7;
inline constexpr double kTrafficStripWidth = 54;
inline constexpr double kTrafficStripHeight = 16;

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
  // A button was clicked without the pointer (by assistive technology): it
  // does what a click does, and the pointer's hover stays as it was.
  virtual void ButtonActivated(int tag) = 0;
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
