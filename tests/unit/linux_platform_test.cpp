// The Linux facilities both processes use, on real files.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/startup_values.h"
#include "platform/linux/glib_debug_log.h"
#include "platform/linux/key_file_defaults.h"
#include "platform/linux/linux_environment.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

using ostrel_test::TempDir;

// Creates the missing parent folders first, and writes in binary mode so that the bytes stay as
// given.
void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// The encoding after "." and the modifier after "@" are dropped, and "_" becomes "-": sr_RS@latin
// gives sr-RS. The C and POSIX locales name no language and fall back to English, as does an empty
// string.
TEST(LinuxEnvironmentTest, LanguageIdentifiers) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "en-US"}, {"fr_CA", "fr-CA"}, {"de", "de"}, {"sr_RS@latin", "sr-RS"},
      {"C", "en"},              {"POSIX", "en"},    {"C.UTF-8", "en"}, {"", ""}};
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageIdentifierFromLocale(locale), language) << locale;
}

// LANGUAGE is a colon-separated list in order of preference, whereas LC_ALL gives a single locale.
// Each variable is unset after use because the environment is shared by the whole process.
TEST(LinuxEnvironmentTest, PreferredLanguagesFollowTheLocaleVariables) {
  setenv("LANGUAGE", "pt_BR:en_GB", 1);
  EXPECT_EQ(LinuxEnvironment("/x").PreferredLanguages(), (std::vector<std::string>{"pt-BR", "en-GB"}));
  unsetenv("LANGUAGE");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(LinuxEnvironment("/x").PreferredLanguages(), (std::vector<std::string>{"ja-JP"}));
  unsetenv("LC_ALL");
}

// The bundle is the folder above Contents/MacOS. For a program installed elsewhere the search
// gives an empty string, and BundlePath falls back to the executable's own folder.
TEST(LinuxEnvironmentTest, BundleFoundFromTheExecutablePath) {
  EXPECT_EQ(BundlePathForExecutable("/opt/Ostrel.app/Contents/MacOS/ostrel"), "/opt/Ostrel.app");
  EXPECT_EQ(BundlePathForExecutable("/usr/bin/ostrel"), "");
  EXPECT_EQ(LinuxEnvironment("/usr/bin/ostrel").BundlePath(), "/usr/bin");
}

// Slashes stay as separators while other special characters are escaped byte by byte, so a letter
// of two UTF-8 bytes becomes two escapes.
TEST(LinuxEnvironmentTest, FileUrlsArePercentEncoded) {
  EXPECT_EQ(PercentEncodedFileUrl("/a b/it's#1%.html"), "file:///a%20b/it%27s%231%25.html");
  EXPECT_EQ(PercentEncodedFileUrl("/\xC3\xA9"), "file:///%C3%A9");
}

TEST(LinuxEnvironmentTest, ApplicationSupportIsTheXdgDataFolder) {
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(LinuxEnvironment("/x").UserApplicationSupportDirectory(), "/data/home");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(LinuxEnvironment("/x").UserApplicationSupportDirectory(), "/home/u/.local/share");
}

// An empty or relative value is treated as if the variable were unset, and the folder under HOME
// is used.
TEST(LinuxEnvironmentTest, CacheIsTheXdgCacheFolder) {
  setenv("HOME", "/home/u", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"/cache/home", "/cache/home"}, {"", "/home/u/.cache"}, {"relative/cache", "/home/u/.cache"}};
  for (const auto& [variable, expected] : cases) {
    setenv("XDG_CACHE_HOME", variable, 1);
    EXPECT_EQ(LinuxEnvironment("/x").UserCacheDirectory(), expected) << variable;
  }
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(LinuxEnvironment("/x").UserCacheDirectory(), "/home/u/.cache");
}

TEST(BundleResourcesTest, ReadsTheExtensionScriptAndResourceFilesOfARealBundle) {
  TempDir temp;
  const fs::path bundle = fs::path(temp.path()) / "Ostrel.app";
  WriteFile(bundle / "Contents/MacOS/ostrel", "");
  WriteFile(bundle / "Contents/Resources/appshell_extensions.js", "native function X();\n\xF0\x9F\x98\x80");
  std::string big(200000, 'z');
  // A zero byte in the middle shows that the content is handled by length: a reader that stopped
  // there would return 100000 of the 200000 bytes.
  big[100000] = '\0';
  WriteFile(bundle / "Contents/Resources/resources.archive", big);

  LinuxEnvironment environment((bundle / "Contents/MacOS/ostrel").string());
  EXPECT_TRUE(environment.RunningFromBundle());
  std::string source;
  LoadExtensionSource(environment, source);
  EXPECT_EQ(source, "native function X();\n\xF0\x9F\x98\x80");
  // ReadResourceFile appends to what the string already holds, and on failure leaves it untouched.
  std::string bytes = "prefix";
  EXPECT_TRUE(ReadResourceFile(environment, "resources.archive", bytes));
  EXPECT_EQ(bytes, "prefix" + big);
  std::string missing = "kept";
  EXPECT_FALSE(ReadResourceFile(environment, "absent", missing));
  EXPECT_EQ(missing, "kept");

  fs::remove(bundle / "Contents/Resources/appshell_extensions.js");
  std::string none;
  LoadExtensionSource(environment, none);
  EXPECT_EQ(none, "");
}

TEST(KeyFileDefaultsTest, PersistsAndTheArgumentDomainWins) {
  TempDir temp;
  const std::string path = (fs::path(temp.path()) / "nested/ostrel.defaults").string();
  {
    // The inner scope ends this object before the file is read again, so the values below must
    // come from disk. The "nested" folder does not exist yet and has to be created on the way.
    KeyFileDefaults defaults(path, {});
    // The equals sign, space and line break would upset a key file if written raw, so they must
    // survive the round trip.
    defaults.SetUrl("initialUrl", std::string("http://x/?a=1 b\n"));
    defaults.SetBool("NSDisabledCharacterPaletteMenuItem", true);
  }
  KeyFileDefaults reread(path, {});
  EXPECT_EQ(reread.GetUrl("initialUrl"), "http://x/?a=1 b\n");
  EXPECT_EQ(reread.GetString("NSDisabledCharacterPaletteMenuItem"), "true");
  reread.SetUrl("initialUrl", std::nullopt);
  // A new object already sees the removal while reread is still alive, so a change reaches the
  // file without waiting for the destructor.
  EXPECT_EQ(KeyFileDefaults(path, {}).GetUrl("initialUrl"), std::nullopt);

  // A setting is a single-dash name followed by its value: --run-tests is passed over, and
  // -lonely, being last, has no value and is left out.
  const char* argv[] = {"ostrel", "--run-tests", "-initialUrl", "http://arg/", "-lonely"};
  KeyFileDefaults withArguments(path, KeyFileDefaults::ArgumentDomain(5, argv));
  EXPECT_EQ(withArguments.GetUrl("initialUrl"), "http://arg/");
  EXPECT_EQ(withArguments.GetString("lonely"), std::nullopt);
  // Values from the arguments hold for that object alone and are not written to the file.
  EXPECT_EQ(KeyFileDefaults(path, {}).GetUrl("initialUrl"), std::nullopt);
}

TEST(KeyFileDefaultsTest, DefaultPathFollowsXdgConfigHome) {
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(KeyFileDefaults::DefaultPath("ostrel"), "/cfg/ostrel/ostrel.defaults");
  unsetenv("XDG_CONFIG_HOME");
}

// Debug lines go to GLib's log at debug level under the "Ostrel" domain,
// where the default handler keeps them quiet unless G_MESSAGES_DEBUG asks.
TEST(GlibDebugLogTest, WritesDebugMessagesUnderTheOstrelDomain) {
  std::vector<std::pair<GLogLevelFlags, std::string>> seen;
  // GLib takes a plain function pointer, so the lambda cannot capture and reaches the vector
  // through the data pointer. The handler is removed before the vector goes out of scope.
  const guint handler = g_log_set_handler(
      "Ostrel", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK),
      [](const gchar*, GLogLevelFlags level, const gchar* message, gpointer data) {
        static_cast<std::vector<std::pair<GLogLevelFlags, std::string>>*>(data)->emplace_back(level, message);
      },
      &seen);
  GlibDebugLog log;
  log.Write("native function \"Foo\" is unknown");
  g_log_remove_handler("Ostrel", handler);
  ASSERT_EQ(seen.size(), 1u);
  // The mask strips the flag bits GLib may combine with the level.
  EXPECT_EQ(seen[0].first & G_LOG_LEVEL_MASK, G_LOG_LEVEL_DEBUG);
  EXPECT_EQ(seen[0].second, "native function \"Foo\" is unknown");
}

}  // namespace
}  // namespace ostrel
