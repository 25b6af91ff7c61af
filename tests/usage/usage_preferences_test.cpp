// The usage preferences in key files: where they are and how values read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/linux/key_file_usage_preferences.h"
#include "tests/support/scoped_environment.h"
#include "usage_test_support.h"

namespace ostrel {
namespace {

using ostrel_test::ScopedEnvironment;

// Of the two machine folders in the first row, the first is expected. The last row sets both
// variables to empty text, which must give the same defaults as leaving them unset.
TEST(UsagePreferencesTest, FilesFollowTheXdgFolders) {
  struct Case {
    std::optional<std::string> dirs;  // nullopt: not set
    std::optional<std::string> configHome;
    std::string machine;
    std::string user;
  } cases[] = {
      {"/opt/xdg:/etc/xdg", "/h/cfg", "/opt/xdg/korvo/com.korvo.lumetry.telvex.conf",
       "/h/cfg/korvo/com.korvo.lumetry.conf"},
      {std::nullopt, std::nullopt, "/etc/xdg/korvo/com.korvo.lumetry.telvex.conf", "/home/u/.config/korvo/com.korvo.lumetry.conf"},
      {"", "", "/etc/xdg/korvo/com.korvo.lumetry.telvex.conf", "/home/u/.config/korvo/com.korvo.lumetry.conf"},
  };
  ScopedEnvironment home("HOME", "/home/u");
  for (const Case& c : cases) {
    ScopedEnvironment dirs("XDG_CONFIG_DIRS", c.dirs);
    ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
    // Built after the variables are set, so the case holds whether they are read on construction
    // or on each call.
    KeyFileUsagePreferences preferences;
    EXPECT_EQ(preferences.MachineFile(), c.machine);
    EXPECT_EQ(preferences.UserFile(), c.user);
  }
}

// Fractions are cut towards zero, so "1.9" reads as 1 and "0.4" as 0, which turns tracking off
// when it is the machine value. Trailing letters, "nan" and numbers too large for the type read as
// absent.
TEST(UsagePreferencesTest, ValuesAreReadAsIntegers) {
  testing::UsageScratch scratch;
  struct Case {
    std::string text;
    std::optional<long long> value;
  } cases[] = {
      {"0", 0}, {"1", 1}, {" 2 ", 2}, {"-1", -1}, {"1.9", 1}, {"0.4", 0}, {"", std::nullopt},
      {"yes", std::nullopt}, {"1x", std::nullopt}, {"nan", std::nullopt}, {"1e300", std::nullopt},
  };
  for (const Case& c : cases) {
    scratch.SetEnabled(c.text);
    scratch.SetOptIn("Zell", c.text);
    EXPECT_EQ(scratch.preferences.MachineEnabled(), c.value) << "'" << c.text << "'";
    EXPECT_EQ(scratch.preferences.UserOptIn("Zell"), c.value) << "'" << c.text << "'";
    EXPECT_EQ(scratch.preferences.UserOptIn("Other"), std::nullopt);
    // A logger asks with an empty tag before Initialize has set one, and that must find no choice.
    EXPECT_EQ(scratch.preferences.UserOptIn(""), std::nullopt);
  }
}

// The scratch creates neither preference file, so the first two checks run with no files at all.
TEST(UsagePreferencesTest, MissingOrBrokenFilesReadAsAbsent) {
  testing::UsageScratch scratch;
  EXPECT_EQ(scratch.preferences.MachineEnabled(), std::nullopt);
  EXPECT_EQ(scratch.preferences.UserOptIn("Zell"), std::nullopt);
  std::filesystem::create_directories(std::filesystem::path(scratch.preferences.UserFile()).parent_path());
  // The key stands before any group and the header lacks its closing bracket, so the choice must
  // not be found. The unnamed stream closes at the end of this statement, before the file is read.
  std::ofstream(scratch.preferences.UserFile()) << "OptIn=1\n[Zell\n";
  EXPECT_EQ(scratch.preferences.UserOptIn("Zell"), std::nullopt);
}

}  // namespace
}  // namespace ostrel
