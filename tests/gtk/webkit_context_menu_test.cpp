// WebKit's hit-test contexts as the context-menu type bits the client reads.
#include <gtest/gtest.h>

#include "platform/gtk/webkit_context_menu.h"

namespace ostrel {
namespace {

TEST(ContextMenuTypeFlagsTest, HitTestContextsBecomeTypeBits) {
  // Context bits combine freely: 0x86 is 0x2, 0x4 and 0x80, so page, link and selection come out
  // together.
  const std::pair<guint, int> cases[] = {
      {0x2, kContextMenuTypePage},
      {0x22, kContextMenuTypePage | kContextMenuTypeEditable},
      {0x6, kContextMenuTypePage | kContextMenuTypeLink},
      {0xa, kContextMenuTypePage | kContextMenuTypeMedia},
      {0x82, kContextMenuTypePage | kContextMenuTypeSelection},
      {0x86, kContextMenuTypePage | kContextMenuTypeLink | kContextMenuTypeSelection},
  };
  for (const auto& [context, flags] : cases) EXPECT_EQ(ContextMenuTypeFlags(context, false), flags) << context;
  // With the second argument true the frame bit takes the place of the page bit, and the other
  // bits, such as editable in 0x22, stay as they were.
  EXPECT_EQ(ContextMenuTypeFlags(0x2, true), kContextMenuTypeFrame);
  EXPECT_EQ(ContextMenuTypeFlags(0x22, true), kContextMenuTypeFrame | kContextMenuTypeEditable);
}

}  // namespace
}  // namespace ostrel
