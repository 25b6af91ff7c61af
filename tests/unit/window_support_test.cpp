// Small pieces behind the main window: editing shortcuts, the saved frame,
// and the wire form of documents handed to a running instance.
#include <gtest/gtest.h>

#include "app/editing_shortcuts.h"
#include "platform/desktop/keyboard.h"
#include "platform/linux/saved_frame.h"
#include "platform/linux/single_instance.h"

namespace ostrel {
namespace {

TEST(EditingShortcutsTest, ChoosesTheActionOfEachShortcut) {
  // Each matching row sets both modifiers; the rows with neither, or with Alternate alone, give
  // None.
  const std::uint64_t command = kModifierCommand | kModifierControl;
  struct Case {
    KeyEvent event;
    bool windowHasFocus;
    EditingAction action;
  };
  // Select All depends on the window having focus, while Copy and Cut work without it. An added
  // Shift does not block Cut. Key releases, other letters and an empty character string give None.
  const Case cases[] = {
      {{true, command, "c"}, false, EditingAction::Copy},
      {{true, command, "v"}, true, EditingAction::Paste},
      {{true, command | kModifierShift, "x"}, false, EditingAction::Cut},
      {{true, command, "a"}, true, EditingAction::SelectAll},
      {{true, command, "a"}, false, EditingAction::None},
      {{true, 0, "c"}, false, EditingAction::None},
      {{true, kModifierAlternate, "c"}, false, EditingAction::None},
      {{false, command, "c"}, false, EditingAction::None},
      {{true, command, "z"}, false, EditingAction::None},
      {{true, command, ""}, false, EditingAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditingActionForKey(c.event, c.windowHasFocus), c.action)
        << c.event.charactersIgnoringModifiers << " " << c.event.modifierFlags;
  }
}

TEST(SavedFrameTest, RoundTripsAndRefusesMalformedText) {
  const Rect frame{12, 34.5, 1000, 700};
  EXPECT_EQ(SavedFrameKey("OstrelMainWindow"), "NSWindow Frame OstrelMainWindow");
  EXPECT_EQ(FrameFromString(FrameToString(frame)), frame);
  // Exactly four numbers are needed, and both width and height must be above zero: "0 0 0 10" has
  // no width and "0 0 10 -1" a negative height.
  for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 0 10", "0 0 10 -1"}) {
    EXPECT_EQ(FrameFromString(bad), std::nullopt) << bad;
  }
}

TEST(SingleInstanceTest, PathsSurviveTheWireForm) {
  // Spaces, quotes, line breaks and UTF-8 bytes come back unchanged, so none of them can serve as
  // the separator. The empty path is dropped, and text without its terminator yields no path at
  // all.
  const std::vector<std::string> paths{"/a b/it's.ostl", "/\xC3\xA9\ncr", ""};
  EXPECT_EQ(SingleInstance::DecodePaths(SingleInstance::EncodePaths(paths)),
            (std::vector<std::string>{"/a b/it's.ostl", "/\xC3\xA9\ncr"}));
  EXPECT_TRUE(SingleInstance::DecodePaths(std::string("unterminated")).empty());
}

}  // namespace
}  // namespace ostrel
