/*
 * Drives the images and clicks of the title bar's close, minimize and zoom buttons. Each button
 * has its own small state of active, hover and dirty flags; ApplyTrafficEvent updates it and
 * returns the image to show, and WindowChrome applies every event to all three buttons. Clicks
 * arrive from the title bar, which has this object as its listener, and end in the window's own
 * close, miniaturize or zoom.
 */
#include "app/window_chrome.h"

namespace ostrel {
namespace {

TrafficImage Resting(const TrafficButtonState& state, bool dirty) {
  if (state.activeState) return dirty ? TrafficImage::DirtyActive : TrafficImage::Active;
  return dirty ? TrafficImage::DirtyInactive : TrafficImage::Inactive;
}

}  // namespace

TrafficImage ApplyTrafficEvent(TrafficButtonState& state, bool closeButton, TrafficEvent event, bool windowEdited) {
  // Only the close button can show the dirty images; for the others this is false whatever their
  // state holds.
  const bool dirty = closeButton && state.dirtyState;
  switch (event) {
    case TrafficEvent::SetActiveState:
      state.activeState = true;
      // Hover survives a change of activity: a button under the pointer shows the plain inactive
      // image when the window goes inactive, and its hover image again once it is active.
      if (state.hoverState) return dirty ? TrafficImage::DirtyHover : TrafficImage::Hover;
      return dirty ? TrafficImage::DirtyActive : TrafficImage::Active;
    case TrafficEvent::SetInactiveState:
      state.activeState = false;
      return dirty ? TrafficImage::DirtyInactive : TrafficImage::Inactive;
    case TrafficEvent::HoverIn:
      state.hoverState = true;
      return dirty ? TrafficImage::DirtyHover : TrafficImage::Hover;
    case TrafficEvent::HoverOut:
      state.hoverState = false;
      return Resting(state, dirty);
    case TrafficEvent::SetDocumentEdited:
      if (closeButton) state.dirtyState = windowEdited;
      // Shown regardless of hover.
      return Resting(state, closeButton && state.dirtyState);
  }
  return TrafficImage::Inactive;
}

std::string TrafficButtonName(int tag) {
  switch (tag) {
    case kCloseButtonTag:
      return "close";
    case kMinimizeButtonTag:
      return "minimize";
    case kZoomButtonTag:
      return "zoom";
    default:
      return "";
  }
}

std::string TrafficImageName(int tag, TrafficImage image) {
  const std::string name = TrafficButtonName(tag);
  // An unknown tag gives an empty image name, and so does a dirty image for minimize or zoom.
  // Close with DirtyHover gives "window-close-dirty-hover".
  if (name.empty()) return "";
  const std::string base = "window-" + name;
  switch (image) {
    case TrafficImage::Inactive:
      return base + "-inactive";
    case TrafficImage::Active:
      return base + "-active";
    case TrafficImage::Hover:
      return base + "-hover";
    case TrafficImage::DirtyInactive:
      return tag == kCloseButtonTag ? base + "-dirty-inactive" : "";
    case TrafficImage::DirtyActive:
      return tag == kCloseButtonTag ? base + "-dirty-active" : "";
    case TrafficImage::DirtyHover:
      return tag == kCloseButtonTag ? base + "-dirty-hover" : "";
  }
  return "";
}

// Returns true for an inactive button, whose press acts immediately; an active one waits for the
// release, so that the user can still move off it.
bool TrafficPressActsAtOnce(TrafficButtonState& state) {
  state.hoverState = false;
  return !state.activeState;
}

void TrafficRelease(TrafficButtonState& state) { state.hoverState = true; }

WindowChrome::WindowChrome(Window& window, std::shared_ptr<TitleBar> titleBar)
    : window_(window), titleBar_(std::move(titleBar)) {
  titleBar_->SetListener(this);
  Apply(titleBar_->ApplicationIsActive() ? TrafficEvent::SetActiveState : TrafficEvent::SetInactiveState);
}

// The title bar is shared and may outlive this object, so it must not keep the pointer to it.
WindowChrome::~WindowChrome() { titleBar_->SetListener(nullptr); }

void WindowChrome::DocumentEditedChanged() { Apply(TrafficEvent::SetDocumentEdited); }

void WindowChrome::Apply(TrafficEvent event) {
  // The window is asked only for the edited event, the one case that uses the value.
  const bool edited = event == TrafficEvent::SetDocumentEdited && window_.IsDocumentEdited();
  // Relies on the three tags being consecutive, with close first and zoom last; the range checks
  // below rest on the same order.
  for (int tag = kCloseButtonTag; tag <= kZoomButtonTag; ++tag) {
    Show(tag, ApplyTrafficEvent(buttons_[Index(tag)], tag == kCloseButtonTag, event, edited));
  }
}

void WindowChrome::Show(int tag, TrafficImage image) { titleBar_->SetButtonImage(tag, TrafficImageName(tag, image)); }

bool WindowChrome::ButtonPressed(int tag) {
  if (tag < kCloseButtonTag || tag > kZoomButtonTag) return false;
  // False tells the caller that nothing has been done yet; ButtonReleased then acts if the pointer
  // is still inside.
  if (!TrafficPressActsAtOnce(buttons_[Index(tag)])) return false;
  Act(tag);
  return true;
}

void WindowChrome::ButtonReleased(int tag, bool inside) {
  if (tag < kCloseButtonTag || tag > kZoomButtonTag) return;
  // The hover flag is set even when the release is outside the button.
  TrafficRelease(buttons_[Index(tag)]);
  if (inside) Act(tag);
}

void WindowChrome::ButtonActivated(int tag) {
  if (tag < kCloseButtonTag || tag > kZoomButtonTag) return;
  Act(tag);
}

void WindowChrome::Act(int tag) {
  switch (tag) {
    case kCloseButtonTag:
      window_.PerformClose();
      break;
    case kMinimizeButtonTag:
      window_.PerformMiniaturize();
      break;
    case kZoomButtonTag:
      window_.PerformZoom();
      break;
  }
}

}  // namespace ostrel
