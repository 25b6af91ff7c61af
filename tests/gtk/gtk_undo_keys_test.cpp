/*
 * Runs a table of key values and modifier states through UndoCommandForKey and compares the
 * editing command that comes back, where null means the key is left alone.
 */
#include "platform/gtk/gtk_undo_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

TEST(UndoKeysTest, ControlZUndoesAndShiftControlZRedoes) {
  const auto control = GDK_CONTROL_MASK;
  const auto shift = GDK_SHIFT_MASK;
  const struct {
    guint keyval;
    guint state;
    const char* command;
  } cases[] = {
      {GDK_KEY_z, control, "Undo"},
      {GDK_KEY_Z, control | shift, "Redo"},
      {GDK_KEY_z, control | shift, "Redo"},
      // Lock keys do not matter.
      {GDK_KEY_z, control | GDK_MOD2_MASK | GDK_LOCK_MASK, "Undo"},
      {GDK_KEY_z, 0, nullptr},
      {GDK_KEY_z, shift, nullptr},
      {GDK_KEY_z, control | GDK_MOD1_MASK, nullptr},
      {GDK_KEY_y, control, nullptr},
      {GDK_KEY_x, control, nullptr},
  };
  for (const auto& c : cases) {
    const char* command = UndoCommandForKey(c.keyval, static_cast<GdkModifierType>(c.state));
    // Null becomes "(none)" before the comparison, because a std::string cannot be built from null
    // and comparing the bare pointers would compare addresses, not text.
    EXPECT_EQ(std::string(command != nullptr ? command : "(none)"), std::string(c.command != nullptr ? c.command : "(none)"))
        << c.keyval << " " << c.state;
  }
}

}  // namespace
}  // namespace ostrel
