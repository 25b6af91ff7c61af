// The main window's dark title bar: its colours and geometry, the image rule
// of the three traffic buttons, and the object that drives them.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/desktop/title_bar.h"
#include "platform/desktop/window.h"

namespace ostrel {


enum class TrafficImage { Inactive, Active, Hover, DirtyInactive, DirtyActive, DirtyHover };
enum class TrafficEvent { SetActiveState, SetInactiveState, HoverIn, HoverOut, SetDocumentEdited };

struct TrafficButtonState {
  bool activeState = false;
  bool hoverState = false;
  bool dirtyState = false;
  bool operator==(const TrafficButtonState&) const = default;
};

// Applies `event` to a button's state and answers the image it shows then.
// Only the close button takes the window's edited flag; the others keep
// their state on SetDocumentEdited.
TrafficImage ApplyTrafficEvent(TrafficButtonState& state, bool closeButton, TrafficEvent event, bool windowEdited);

// "close", "minimize" or "zoom" for tags 1000 to 1002; empty otherwise.
std::string TrafficButtonName(int tag);
// The image resource, such as "window-close-dirty-hover"; empty for a tag
// without a name and for dirty images of buttons other than close.
std::string TrafficImageName(int tag, TrafficImage image);

// A press on a button: the hover state ends, and a button of an inactive
// window acts at once. Answers whether it does.
bool TrafficPressActsAtOnce(TrafficButtonState& state);
// The press ended: the pointer is over the strip again.
void TrafficRelease(TrafficButtonState& state);

// Drives the three buttons of a window's title bar: window activity, the
// pointer over the strip, the document's edited flag, and clicks.
class WindowChrome : public TitleBarListener {
 public:
  WindowChrome(Window& window, std::shared_ptr<TitleBar> titleBar);
  ~WindowChrome() override;

  // The window's edited flag may have changed.
  void DocumentEditedChanged();

  void StripEntered() override { Apply(TrafficEvent::HoverIn); }
  void StripExited() override { Apply(TrafficEvent::HoverOut); }
  bool ButtonPressed(int tag) override;
  void ButtonReleased(int tag, bool inside) override;
  void ButtonActivated(int tag) override;
  void WindowBecameActive() override { Apply(TrafficEvent::SetActiveState); }
  void WindowResignedActive() override { Apply(TrafficEvent::SetInactiveState); }

  const TrafficButtonState& State(int tag) const { return buttons_[Index(tag)]; }

 private:
  static std::size_t Index(int tag) { return static_cast<std::size_t>(tag - kCloseButtonTag); }
  void Apply(TrafficEvent event);
  void Show(int tag, TrafficImage image);
  void Act(int tag);

  Window& window_;
  std::shared_ptr<TitleBar> titleBar_;
  std::array<TrafficButtonState, 3> buttons_;
};

}  // namespace ostrel
