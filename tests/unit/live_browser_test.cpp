// The live browser against fake applications: choosing the browser, the
// launch arguments, and the close request's states (idle, waiting, a
// superseded request, the timer, notices, exit).
#include <gtest/gtest.h>

#include <optional>

#include "services/live_browser.h"
#include "tests/fakes/fake_applications.h"

namespace ostrel {
namespace {

using live_browser::kChrome;
using live_browser::kSafari;

// Each test starts from a desktop where Chrome is installed and nothing runs. Safari has no entry,
// so a test that needs it to launch must add one itself.
class LiveBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override { apps.installed[kChrome] = "/usr/bin/chromium"; }

  // A close request whose answer lands in the returned slot.
  std::shared_ptr<std::vector<BridgeError>> Close(const std::string& name) {
    // The callback shares ownership of the vector, so an answer that comes after the helper has
    // returned still has a place to land. A vector instead of a single value lets a test tell no
    // answer, one answer and a repeated answer apart.
    auto answers = std::make_shared<std::vector<BridgeError>>();
    live.Close(name, [answers](BridgeError error) { answers->push_back(error); });
    return answers;
  }

  // The order of these two members matters: live is built from apps, so apps must be constructed
  // first and destroyed last.
  fakes::FakeApplications apps;
  LiveBrowser live{apps};
};

TEST(LiveBrowserNamesTest, ChromeInAnyCaseSelectsChromeAndEveryOtherNameSafari) {
  // Only the case of ASCII letters is forgiven. A trailing space or an accented letter makes it
  // another name, and every other name, the empty one included, selects Safari instead of an
  // error.
  const std::pair<const char*, const char*> cases[] = {
      {"chrome", kChrome}, {"CHROME", kChrome}, {"cHrOmE", kChrome}, {"safari", kSafari},
      {"firefox", kSafari}, {"", kSafari},      {"chrome ", kSafari}, {"chromé", kSafari},
  };
  for (const auto& [name, identifier] : cases) EXPECT_EQ(live_browser::BundleIdentifierForName(name), identifier) << name;
}

TEST(LiveBrowserNamesTest, LaunchArgumentsKeepTheirOrderWithTheUrlLast) {
  using V = std::vector<std::string>;
  // The four flag combinations are checked one by one because the first flag adds one argument and
  // the second adds two. The URL stays last in each of them.
  const std::string url = "http://localhost:8000/";
  EXPECT_EQ(live_browser::LaunchArguments("CHROME", url, true, true),
            (V{"--remote-debugging-port=9222", "--enable-experimental-webkit-features",
               "--enable-experimental-web-platform-features", url}));
  EXPECT_EQ(live_browser::LaunchArguments("CHROME", url, true, false), (V{"--remote-debugging-port=9222", url}));
  EXPECT_EQ(live_browser::LaunchArguments("CHROME", url, false, true),
            (V{"--enable-experimental-webkit-features", "--enable-experimental-web-platform-features", url}));
  EXPECT_EQ(live_browser::LaunchArguments("CHROME", url, false, false), V{url});
  // Both flags are on here and yet only the URL remains, since the extra arguments exist for
  // Chrome alone.
  EXPECT_EQ(live_browser::LaunchArguments("SAFARI", url, true, true), V{url});
}

TEST(LiveBrowserNamesTest, OnlyAbsoluteUrlsCount) {
  const std::pair<const char*, bool> cases[] = {
      {"http://localhost/", true}, {"file:///tmp/a.html", true}, {"about:blank", true},
      {"x-y.z+1:rest", true},      {"", false},                  {"--renderer-cmd-prefix=sh", false},
      {"/tmp/a.html", false},      {"1http://a", false},         {"http://a b", false},
      {"http://a\nb", false},      {":nothing", false},
  };
  for (const auto& [url, absolute] : cases) EXPECT_EQ(live_browser::IsAbsoluteUrl(url), absolute) << url;
}

TEST_F(LiveBrowserTest, OpenLaunchesAnInstalledBrowserThatIsNotRunning) {
  EXPECT_EQ(live.Open("http://a/", "chrome", true, false), BridgeError::None);
  EXPECT_EQ(apps.journal, std::vector<std::string>{"launch /usr/bin/chromium --remote-debugging-port=9222 http://a/"});
}

TEST_F(LiveBrowserTest, OpenHandsTheUrlToARunningBrowserWithoutFlags) {
  // With an instance running, Open takes the other path: the journal shows "open" with the bundle
  // identifier instead of "launch" with the path, and both flags are lost without an error.
  apps.running[kChrome] = {41};
  EXPECT_EQ(live.Open("http://a/", "Chrome", true, true), BridgeError::None);
  EXPECT_EQ(apps.journal, std::vector<std::string>{std::string("open ") + kChrome + " http://a/"});
}

TEST_F(LiveBrowserTest, OpenAnswersWhatTheLaunchGives) {
  // Safari has no application here.
  EXPECT_EQ(live.Open("http://a/", "safari", false, false), BridgeError::NotFound);
  apps.installed.clear();
  EXPECT_EQ(live.Open("http://a/", "chrome", false, false), BridgeError::NotFound);
  apps.installed[kChrome] = "/usr/bin/chromium";
  // The application is found again but its start fails, which gives Unknown and not NotFound.
  apps.launchSucceeds = false;
  EXPECT_EQ(live.Open("http://a/", "chrome", false, false), BridgeError::Unknown);
  EXPECT_EQ(live.Open("not a url", "chrome", false, false), BridgeError::InvalidParams);
  // Five calls would be too many to expect here: a missing application and a bad URL are both
  // turned down before a launch is tried, so they leave nothing in the journal.
  EXPECT_EQ(apps.journal.size(), 1u);  // the one failed launch
}

TEST_F(LiveBrowserTest, SafariGetsTheUrlOpenedAfterItsLaunchOtherNamesDoNot) {
  apps.installed[kSafari] = "/apps/safari";
  EXPECT_EQ(live.Open("http://a/", "safari", true, true), BridgeError::None);
  // "opera" resolves to the Safari application, but the extra open step depends on the name that
  // was asked for. The journal therefore holds two lines for the first call and one for this one.
  EXPECT_EQ(live.Open("http://b/", "opera", true, true), BridgeError::None);
  EXPECT_EQ(apps.journal, (std::vector<std::string>{"launch /apps/safari http://a/",
                                                    std::string("open ") + kSafari + " http://a/",
                                                    "launch /apps/safari http://b/"}));
}

TEST_F(LiveBrowserTest, CloseWithNothingRunningAnswersAtOnce) {
  auto answers = Close("chrome");
  // The answer is already there when Close returns, so the callback runs inside the call. A caller
  // must be ready for that. No observer or timer is set up on this path.
  EXPECT_EQ(*answers, std::vector<BridgeError>{BridgeError::None});
  EXPECT_FALSE(live.Waiting());
  EXPECT_EQ(apps.LiveObservers(), 0);
  EXPECT_FALSE(apps.TimerRunning());
}

TEST_F(LiveBrowserTest, CloseWaitsUntilEveryInstanceHasGone) {
  // With two instances the request must outlast the first exit notice: ending 10 leaves 11 running
  // and gives no answer, and ending 11 empties the list and gives None.
  apps.running[kChrome] = {10, 11};
  auto answers = Close("chrome");
  EXPECT_TRUE(answers->empty());
  EXPECT_EQ(apps.journal, (std::vector<std::string>{"quit 10", "quit 11"}));
  EXPECT_TRUE(apps.TimerRunning());
  // The wait is limited to three minutes; after that the timer gives the answer.
  EXPECT_DOUBLE_EQ(apps.TimerSeconds(), 180.0);
  apps.End(10);
  EXPECT_TRUE(answers->empty());
  apps.End(11);
  EXPECT_EQ(*answers, std::vector<BridgeError>{BridgeError::None});
  EXPECT_FALSE(live.Waiting());
  // Answering also takes down the observer and the timer, otherwise a later notice could reach a
  // request that is over.
  EXPECT_EQ(apps.LiveObservers(), 0);
  EXPECT_FALSE(apps.TimerRunning());
}

TEST_F(LiveBrowserTest, ASecondCloseAnswersTheFirstWithUnknown) {
  apps.running[kChrome] = {10};
  auto first = Close("chrome");
  auto second = Close("chrome");
  // The new request takes the place of the old one, whose caller is told Unknown at once so that
  // no callback is left hanging.
  EXPECT_EQ(*first, std::vector<BridgeError>{BridgeError::Unknown});
  EXPECT_TRUE(second->empty());
  // One observer, not two: the first request's observer went away with it.
  EXPECT_EQ(apps.LiveObservers(), 1);
  apps.End(10);
  // The first slot still holds its single answer, so the exit of 10 reached the second request
  // only.
  EXPECT_EQ(*first, std::vector<BridgeError>{BridgeError::Unknown});
  EXPECT_EQ(*second, std::vector<BridgeError>{BridgeError::None});
}

TEST_F(LiveBrowserTest, TheTimerAnswersByWhetherChromeStillRuns) {
  // Both rounds use the same LiveBrowser, so the second also shows that a request ended by the
  // timer leaves the object ready for another.
  for (const bool chromeStays : {true, false}) {
    apps.running[kChrome] = {10};
    auto answers = Close("chrome");
    if (!chromeStays) apps.running[kChrome].clear();  // gone without a notice
    ASSERT_TRUE(apps.FireTimer());
    EXPECT_EQ(*answers, std::vector<BridgeError>{chromeStays ? BridgeError::Unknown : BridgeError::None});
    EXPECT_FALSE(live.Waiting());
    EXPECT_FALSE(apps.TimerRunning());
    EXPECT_EQ(apps.LiveObservers(), 0);
  }
}

TEST_F(LiveBrowserTest, NoticesLookAtChromeWhicheverBrowserWasNamed) {
  apps.running[kSafari] = {20};
  apps.running[kChrome] = {30};
  // Safari's process 20 gets the quit request, but whether the request is finished is judged by
  // Chrome's process 30. That is why the end of 20 does not answer, and why the timer gives
  // Unknown although Safari has long gone.
  auto answers = Close("safari");
  EXPECT_EQ(apps.journal, std::vector<std::string>{"quit 20"});
  apps.End(20);  // Safari quits, Chrome still runs
  EXPECT_TRUE(answers->empty());
  ASSERT_TRUE(apps.FireTimer());
  EXPECT_EQ(*answers, std::vector<BridgeError>{BridgeError::Unknown});
}

TEST_F(LiveBrowserTest, ExitDropsTheWaitingRequestWithoutAnAnswer) {
  apps.running[kChrome] = {10};
  auto answers = Close("chrome");
  // Drop clears the observer and the timer as an answer would, but does not call the callback. The
  // exit of 10 afterwards must then find nobody to tell.
  live.Drop();
  EXPECT_FALSE(live.Waiting());
  EXPECT_EQ(apps.LiveObservers(), 0);
  EXPECT_FALSE(apps.TimerRunning());
  apps.End(10);
  EXPECT_TRUE(answers->empty());
}

TEST_F(LiveBrowserTest, OpenNeitherDependsOnNorChangesAWaitingClose) {
  apps.running[kChrome] = {10};
  auto answers = Close("chrome");
  // Chrome is still running while its close is pending, so the URL goes to that instance. The
  // request keeps waiting, unanswered.
  EXPECT_EQ(live.Open("http://a/", "chrome", false, false), BridgeError::None);
  EXPECT_TRUE(live.Waiting());
  EXPECT_TRUE(answers->empty());
}

}  // namespace
}  // namespace ostrel
