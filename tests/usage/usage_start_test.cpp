// The application delegate starts usage tracking as the application finishes
// launching and stops it at termination.
#include <gtest/gtest.h>

#include <clocale>

#include "app/app_delegate.h"
#include "app/usage_start.h"
#include "client/shell_state.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_windows.h"
#include "usage_test_support.h"

namespace ostrel {
namespace {

// The rows expect everything from the first "." or "@" to be dropped. "C", "POSIX" and empty text
// all become "en_US_POSIX", and "C.UTF-8" does so once its encoding is gone.
TEST(UsageStartTest, LocaleIdentifiersComeFromPosixNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"de_DE.UTF-8", "de_DE"}, {"de_DE.UTF-8@euro", "de_DE"}, {"sr_RS@latin", "sr_RS"},
      {"en_US", "en_US"},       {"C", "en_US_POSIX"},          {"C.UTF-8", "en_US_POSIX"},
      {"POSIX", "en_US_POSIX"}, {"", "en_US_POSIX"},
  };
  for (const auto& [posix, identifier] : cases) EXPECT_EQ(LocaleIdentifier(posix), identifier) << posix;
}

// Drives the delegate through launch and termination and checks the record after each. The journal
// and the logger are declared before the objects that are given them, so they outlive those
// objects.
TEST(UsageStartTest, TheDelegateStartsAndStopsTracking) {
  testing::UsageScratch scratch;
  UsageLogger usage(scratch.preferences, scratch.ExecutablePath());
  std::vector<std::string> journal;
  fakes::FakeApplication application{journal};
  fakes::FakeWindowSystem windows;
  fakes::FakeEngine engine{journal};
  struct NoBrowsers : BrowserFactory {
    BrowserPtr CreateBrowserSync(const WindowInfo&, ClientPtr, const std::string&, const BrowserSettings&) override {
      return nullptr;
    }
  } browsers;
  fakes::FakeEnvironment environment;
  ShellState state;
  fakes::FakeMainLoop mainThread;
  ClientAppDelegate delegate(application, windows, browsers, engine, environment, state, mainThread);
  delegate.SetUsageLogger(&usage);

  delegate.ApplicationWillFinishLaunching();
  const auto calls = scratch.Calls();
  // The display name and crash detection calls come first, which puts TelvexInitialize at index 2.
  ASSERT_EQ(calls.size(), 3u);
  // A null locale only asks for the current setting. Computing the expected value from it keeps
  // the test independent of the machine's locale.
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  EXPECT_EQ(calls[2], (std::vector<std::string>{"TelvexInitialize", "Zell", "Ostrel", OSTREL_VERSION, OSTREL_VERSION,
                                                LocaleIdentifier(locale ? locale : ""), "0", "0",
                                                scratch.BundleFrameworks(), "Zell"}));
  delegate.ApplicationWillTerminate();
  EXPECT_EQ(scratch.Calls().back(), std::vector<std::string>{"TelvexTerminate"});
  // The fake application and the fake engine share this journal, so the check also shows that
  // neither wrote anything else.
  EXPECT_EQ(journal, std::vector<std::string>{"engine.shutdown"});
}

}  // namespace
}  // namespace ostrel
