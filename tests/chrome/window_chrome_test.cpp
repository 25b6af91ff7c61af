// The traffic buttons: which image every event shows from every state, the
// dirty images of the close button only, and clicks on active and inactive
// windows.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "app/window_chrome.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using I = TrafficImage;
// Short names keep the expected rows below readable as columns of eight, one column for each state
// index.
constexpr I In = I::Inactive, Ac = I::Active, Ho = I::Hover, DIn = I::DirtyInactive, DAc = I::DirtyActive,
            DHo = I::DirtyHover;

// States in the order (active, hover, dirty) = 000, 001, 010, 011, 100, 101,
// 110, 111.
TrafficButtonState StateAt(int index) { return {(index & 4) != 0, (index & 2) != 0, (index & 1) != 0}; }

// The rows also pin what an event hides. SetInactiveState and SetDocumentEdited show no hover
// image even where the hover bit is set: index 2 gives In and DIn.
TEST(TrafficButtonTest, EveryEventShowsTheImageOfItsStateForTheCloseButton) {
  // The window's edited flag given with SetDocumentEdited is on; a second
  // row has it off.
  const std::map<TrafficEvent, std::array<I, 8>> shown = {
      {TrafficEvent::SetActiveState, {Ac, DAc, Ho, DHo, Ac, DAc, Ho, DHo}},
      {TrafficEvent::SetInactiveState, {In, DIn, In, DIn, In, DIn, In, DIn}},
      {TrafficEvent::HoverIn, {Ho, DHo, Ho, DHo, Ho, DHo, Ho, DHo}},
      {TrafficEvent::HoverOut, {In, DIn, In, DIn, Ac, DAc, Ac, DAc}},
      {TrafficEvent::SetDocumentEdited, {DIn, DIn, DIn, DIn, DAc, DAc, DAc, DAc}},
  };
  for (const auto& [event, images] : shown) {
    for (int index = 0; index < 8; ++index) {
      // ApplyTrafficEvent changes the state it is given, so each check starts from a fresh one.
      TrafficButtonState state = StateAt(index);
      // The second argument marks the close button. From index 5, HoverOut must give DAc: the
      // window is still active and the dirty bit stays.
      EXPECT_EQ(ApplyTrafficEvent(state, true, event, true), images[index])
          << "event " << int(event) << " state " << index;
    }
  }
  // With the flag off, the dirty bit the state came with no longer counts, so neighbouring columns
  // are equal.
  const std::array<I, 8> editedOff = {In, In, In, In, Ac, Ac, Ac, Ac};
  for (int index = 0; index < 8; ++index) {
    TrafficButtonState state = StateAt(index);
    EXPECT_EQ(ApplyTrafficEvent(state, true, TrafficEvent::SetDocumentEdited, false), editedOff[index]) << index;
    // The event stores the new flag too, so the odd indexes must lose their dirty bit and not just
    // show a plain image.
    EXPECT_FALSE(state.dirtyState);
  }
}

// The dirty bit may be set in the state given, but it must make no difference: columns 0 and 1, 2
// and 3 and so on are equal in every row.
TEST(TrafficButtonTest, OtherButtonsNeverShowDirtyImages) {
  const std::map<TrafficEvent, std::array<I, 8>> shown = {
      {TrafficEvent::SetActiveState, {Ac, Ac, Ho, Ho, Ac, Ac, Ho, Ho}},
      {TrafficEvent::SetInactiveState, {In, In, In, In, In, In, In, In}},
      {TrafficEvent::HoverIn, {Ho, Ho, Ho, Ho, Ho, Ho, Ho, Ho}},
      {TrafficEvent::HoverOut, {In, In, In, In, Ac, Ac, Ac, Ac}},
      {TrafficEvent::SetDocumentEdited, {In, In, In, In, Ac, Ac, Ac, Ac}},
  };
  for (const auto& [event, images] : shown) {
    for (int index = 0; index < 8; ++index) {
      TrafficButtonState state = StateAt(index);
      EXPECT_EQ(ApplyTrafficEvent(state, false, event, true), images[index])
          << "event " << int(event) << " state " << index;
      // For these buttons the edited flag is not even stored, whereas the close button takes it
      // into its state.
      if (event == TrafficEvent::SetDocumentEdited) {
        EXPECT_EQ(state, StateAt(index));
      }
    }
  }
}

// The numbers are indexes for StateAt after the event. HoverOut turns 7 into 5 by clearing bit 2,
// and SetDocumentEdited with the flag on turns 6 into 7 by setting bit 1.
TEST(TrafficButtonTest, EventsChangeOnlyTheirOwnPartOfTheState) {
  const std::map<TrafficEvent, std::array<int, 8>> next = {
      {TrafficEvent::SetActiveState, {4, 5, 6, 7, 4, 5, 6, 7}},
      {TrafficEvent::SetInactiveState, {0, 1, 2, 3, 0, 1, 2, 3}},
      {TrafficEvent::HoverIn, {2, 3, 2, 3, 6, 7, 6, 7}},
      {TrafficEvent::HoverOut, {0, 1, 0, 1, 4, 5, 4, 5}},
      {TrafficEvent::SetDocumentEdited, {1, 1, 3, 3, 5, 5, 7, 7}},
  };
  for (const auto& [event, states] : next) {
    for (int index = 0; index < 8; ++index) {
      TrafficButtonState state = StateAt(index);
      ApplyTrafficEvent(state, true, event, true);
      EXPECT_EQ(state, StateAt(states[index])) << "event " << int(event) << " state " << index;
    }
  }
}

// Tags 1000, 1001 and 1002 are close, minimize and zoom. A dirty image for a button other than
// close, or a tag outside that range, gives an empty name.
TEST(TrafficButtonTest, ImageNamesFollowTheTag) {
  EXPECT_EQ(TrafficImageName(1000, I::DirtyHover), "window-close-dirty-hover");
  EXPECT_EQ(TrafficImageName(1000, I::Inactive), "window-close-inactive");
  EXPECT_EQ(TrafficImageName(1001, I::Active), "window-minimize-active");
  EXPECT_EQ(TrafficImageName(1002, I::Hover), "window-zoom-hover");
  EXPECT_EQ(TrafficImageName(1001, I::DirtyActive), "");
  EXPECT_EQ(TrafficImageName(1003, I::Active), "");
  EXPECT_EQ(TrafficButtonName(999), "");
}

// Keeps the last image set for each tag, so the tests compare what is shown at the end and not how
// often it was set.
class RecordingTitleBar : public TitleBar {
 public:
  void SetListener(TitleBarListener* l) override { listener = l; }
  void SetButtonImage(int tag, const std::string& name) override { images[tag] = name; }
  bool ApplicationIsActive() const override { return active; }
  TitleBarListener* listener = nullptr;
  std::map<int, std::string> images;
  bool active = false;
};

// Records the actions in call order, so a test sees both a missing action and a doubled one.
class RecordingWindow : public fakes::InertWindow {
 public:
  void PerformClose() override { actions.push_back("close"); }
  void PerformMiniaturize() override { actions.push_back("miniaturize"); }
  void PerformZoom() override { actions.push_back("zoom"); }
  bool IsDocumentEdited() const override { return edited; }
  std::vector<std::string> actions;
  bool edited = false;
};

class WindowChromeTest : public ::testing::Test {
 protected:
  // Reading with at() throws if a button was never given an image, so a button left out fails the
  // test.
  std::vector<std::string> Images() const {
    return {bar->images.at(1000), bar->images.at(1001), bar->images.at(1002)};
  }
  RecordingWindow window;
  std::shared_ptr<RecordingTitleBar> bar = std::make_shared<RecordingTitleBar>();
};

TEST_F(WindowChromeTest, AllThreeButtonsFollowActivityHoverAndTheDirtyFlag) {
  WindowChrome chrome(window, bar);
  EXPECT_EQ(bar->listener, &chrome);
  using V = std::vector<std::string>;
  // The constructor alone must have set these images; no event has been sent yet.
  EXPECT_EQ(Images(), (V{"window-close-inactive", "window-minimize-inactive", "window-zoom-inactive"}));
  chrome.StripEntered();
  EXPECT_EQ(Images(), (V{"window-close-hover", "window-minimize-hover", "window-zoom-hover"}));
  // Activation under the pointer changes no image, but it must be remembered: leaving the strip
  // next shows the active images, not the inactive ones.
  chrome.WindowBecameActive();
  EXPECT_EQ(Images(), (V{"window-close-hover", "window-minimize-hover", "window-zoom-hover"}));
  chrome.StripExited();
  EXPECT_EQ(Images(), (V{"window-close-active", "window-minimize-active", "window-zoom-active"}));
  window.edited = true;
  // The call carries no value, so the window's flag has to be changed before it.
  chrome.DocumentEditedChanged();
  EXPECT_EQ(Images(), (V{"window-close-dirty-active", "window-minimize-active", "window-zoom-active"}));
  chrome.StripEntered();
  EXPECT_EQ(Images(), (V{"window-close-dirty-hover", "window-minimize-hover", "window-zoom-hover"}));
  // The pointer is still over the strip here, yet losing activity wins over hover.
  chrome.WindowResignedActive();
  EXPECT_EQ(Images(), (V{"window-close-dirty-inactive", "window-minimize-inactive", "window-zoom-inactive"}));
  window.edited = false;
  chrome.DocumentEditedChanged();
  EXPECT_EQ(Images(), (V{"window-close-inactive", "window-minimize-inactive", "window-zoom-inactive"}));
}

TEST_F(WindowChromeTest, StartsActiveWhenTheApplicationIs) {
  // Set before the chrome is built, because the starting state is what is tested.
  bar->active = true;
  WindowChrome chrome(window, bar);
  EXPECT_EQ(bar->images.at(1000), "window-close-active");
  EXPECT_TRUE(chrome.State(1001).activeState);
}

TEST_F(WindowChromeTest, InactiveWindowsActAtOnceActiveOnesOnTheClick) {
  WindowChrome chrome(window, bar);
  chrome.StripEntered();
  // True means the press was dealt with at once, so no release is needed for the action.
  for (int tag : {1000, 1001, 1002}) EXPECT_TRUE(chrome.ButtonPressed(tag));
  EXPECT_EQ(window.actions, (std::vector<std::string>{"close", "miniaturize", "zoom"}));
  // The press clears the hover flag without setting a new image, so state and image differ here
  // until the next event.
  EXPECT_FALSE(chrome.State(1000).hoverState);
  // The image stays as it was.
  EXPECT_EQ(bar->images.at(1000), "window-close-hover");

  window.actions.clear();
  chrome.WindowBecameActive();
  // On an active window the press does nothing yet and returns false; the release decides.
  EXPECT_FALSE(chrome.ButtonPressed(1000));
  EXPECT_TRUE(window.actions.empty());
  // False as the second argument cancels the click: no action follows, and the hover flag cleared
  // by the earlier press is set again.
  chrome.ButtonReleased(1000, false);
  EXPECT_TRUE(window.actions.empty());
  EXPECT_TRUE(chrome.State(1000).hoverState);
  EXPECT_FALSE(chrome.ButtonPressed(1002));
  chrome.ButtonReleased(1002, true);
  EXPECT_EQ(window.actions, std::vector<std::string>{"zoom"});
  EXPECT_FALSE(chrome.ButtonPressed(1003));
}

TEST_F(WindowChromeTest, AButtonClickedWithoutThePointerActsAndKeepsItsImage) {
  WindowChrome chrome(window, bar);
  chrome.WindowBecameActive();
  window.edited = true;
  chrome.DocumentEditedChanged();
  // The tags 999 and 1003 belong to no button and must add no action.
  for (int tag : {1000, 1001, 1002, 999, 1003}) chrome.ButtonActivated(tag);
  EXPECT_EQ(window.actions, (std::vector<std::string>{"close", "miniaturize", "zoom"}));
  EXPECT_FALSE(chrome.State(1000).hoverState);
  EXPECT_EQ(bar->images.at(1000), "window-close-dirty-active");
}

// The bar outlives the chrome through the fixture's shared pointer, so a listener left behind
// would point to a destroyed object.
TEST_F(WindowChromeTest, LeavesTheTitleBarWhenItGoes) {
  { WindowChrome chrome(window, bar); }
  EXPECT_EQ(bar->listener, nullptr);
}

TEST(TitleBarColourTest, TheFillHasItsExactSinglePrecisionValue) {
  std::uint32_t bits = 0;
  // Copying the bytes compares the exact bit pattern without reading a float through an integer
  // pointer.
  std::memcpy(&bits, &kTitleBarFill[2], sizeof bits);
  EXPECT_EQ(bits, 0x3E828282u);
  // 65.0f / 255.0f rounds to 0x3E828283, one step above the constant, so writing the fill as that
  // quotient would change it.
  EXPECT_LT(kTitleBarFill[2], 65.0f / 255.0f);
  EXPECT_EQ(kTitleBarFill[0], 59.0f / 255.0f);
  EXPECT_EQ(kTitleBarFill[1], 63.0f / 255.0f);
  EXPECT_EQ(kTitleTextActive[0], 197.0f / 255.0f);
}

}  // namespace
}  // namespace ostrel
