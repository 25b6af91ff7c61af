// What the client handler does when a page's web process ends: pending
// commands answered "not handled", the page loaded again, the error page
// after repeated ends, and requests to a page that cannot answer.
#include <gtest/gtest.h>

#include <chrono>

#include "client/client_handler.h"
#include "client/crash_page.h"
#include "client/shell_state.h"
#include "common/startup_values.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using fakes::FakeHostedBrowser;
using fakes::FakeWindow;

// Keeps each answer in order instead of just the last one. Comparing with a one-element vector
// therefore also proves that a command was not answered twice.
class Recorded : public CommandCompletion {
 public:
  void OnCommandResult(bool handled) override { results.push_back(handled); }
  std::vector<bool> results;
};

// Runs the real ClientHandler on fake browsers and windows. Work it posts waits until RunPosted is
// called, so a test can look at the state both before and after that turn.
class PageCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    // Differs from the address the fake browsers show, so a recorded load tells whether the start
    // page or the browser's own page was requested.
    client->SetStartPage("file:///app/start.html");
  }
  // Some tests end with work still queued. It is run here, while the members it may refer to still
  // exist.
  void TearDown() override { mainThread.RunPosted(); }

  // Opens a browser together with its window, joined by the view handle. The tests open browser 1
  // first, and it plays the main browser; later ones are popups.
  std::shared_ptr<FakeHostedBrowser> Open(int id, ViewHandle view) {
    auto browser = std::make_shared<FakeHostedBrowser>(id, view, journal);
    auto window = std::make_shared<FakeWindow>("w" + std::to_string(id), journal);
    // Plays the engine's part when a window closes: DoClose, then OnBeforeClose, which makes the
    // handler forget the browser. The captured pointer keeps the browser alive for as long as the
    // window holds this callback.
    window->onClose = [this, browser] {
      client->DoClose(browser);
      client->OnBeforeClose(browser);
    };
    // The window goes into the map before the handler hears of the browser, so a lookup by view
    // during OnAfterCreated can find it.
    windows.windows[view] = window;
    client->OnAfterCreated(browser);
    return browser;
  }

  fakes::Journal journal;
  ShellState state;
  fakes::FakeMainLoop mainThread;
  fakes::FakeWindowSystem windows;
  // The handler's clock. It stands still unless a test moves it, so the crash limit does not
  // depend on how fast the tests run.
  std::chrono::steady_clock::time_point now{};
  std::shared_ptr<ClientHandler> client =
      std::make_shared<ClientHandler>(windows, state, &mainThread, [this] { return now; });
};

TEST_F(PageCrashTest, PendingCommandsAreAnsweredNotHandledAndTheStartPageLoadsAgain) {
  auto main = Open(1, 50);
  auto popup = Open(2, 30);
  auto mainAnswer = std::make_shared<Recorded>();
  auto popupAnswer = std::make_shared<Recorded>();
  client->SendPageCommand(main, "file.close_window", mainAnswer);
  client->SendPageCommand(popup, "file.close_window", popupAnswer);

  client->OnRenderProcessTerminated(main);
  // The answers are posted and not given inside OnRenderProcessTerminated, so the queue must run
  // before they can be seen.
  mainThread.RunPosted();

  EXPECT_EQ(mainAnswer->results, std::vector<bool>{false});
  EXPECT_TRUE(popupAnswer->results.empty()) << "another page's command was dropped";
  // The one left is the popup's command; dropping works per browser.
  EXPECT_EQ(client->PendingCompletionCount(), 1u);
  EXPECT_EQ(main->loads, std::vector<std::string>{"file:///app/start.html"});
  EXPECT_TRUE(popup->loads.empty());
  // Loading has been requested but no page has reported in yet, so the main page still counts as
  // unable to answer.
  EXPECT_FALSE(client->PageCanAnswer(main));
  EXPECT_TRUE(client->PageCanAnswer(popup));
}

// A page replaced by another (a reload, a navigation) never answers what it
// was asked: once the new page has loaded, the old page's commands are "not
// handled"; the new page's own, a command answered in time and another
// browser's stay as they are.
TEST_F(PageCrashTest, CommandsOfAReplacedPageAreAnsweredNotHandledOnceTheNewPageLoads) {
  auto main = Open(1, 50);
  auto popup = Open(2, 30);
  auto oldPage = std::make_shared<Recorded>();
  auto answered = std::make_shared<Recorded>();
  auto popupAnswer = std::make_shared<Recorded>();
  client->SendPageCommand(main, "file.close_window", oldPage);
  client->SendPageCommand(main, "file.quit", answered);
  // Argument 1 of a sent command is the id under which its answer is expected. It is read right
  // after "file.quit" was sent, while that is still the last message.
  const std::int32_t answeredId = main->sent.back()->GetArgumentList().GetInt(1);
  client->SendPageCommand(popup, "file.close_window", popupAnswer);

  // The reply as a page would send it: the command's id first, then whether it was handled.
  auto answer = ProcessMessage::Create("executeCommandCallback");
  answer->GetArgumentList().SetInt(0, answeredId);
  answer->GetArgumentList().SetBool(1, true);
  client->OnProcessMessageReceived(main, ProcessId::Renderer, answer);

  // The generation tells the handler which document a command was sent to. It must change before
  // the next command goes out, or old and new commands would look alike.
  main->pageGeneration += 1;  // the new document is committed...
  auto newPage = std::make_shared<Recorded>();
  client->SendPageCommand(main, "file.close_window", newPage);
  // Runs the queue to show that a committed page alone drops nothing; the load has to follow.
  mainThread.RunPosted();
  EXPECT_TRUE(oldPage->results.empty()) << "answered before the new page had loaded";

  client->OnPageLoaded(main);  // ...and has loaded
  mainThread.RunPosted();
  EXPECT_EQ(oldPage->results, std::vector<bool>{false});
  // A single true: the command was already settled, so the load does not answer it a second time.
  EXPECT_EQ(answered->results, std::vector<bool>{true});
  EXPECT_TRUE(newPage->results.empty());
  EXPECT_TRUE(popupAnswer->results.empty());
  // Left over are the new page's command and the popup's.
  EXPECT_EQ(client->PendingCompletionCount(), 2u);

  client->OnPageLoaded(main);  // loading the same page again drops nothing
  mainThread.RunPosted();
  EXPECT_TRUE(newPage->results.empty());
  EXPECT_EQ(client->PendingCompletionCount(), 2u);
}

TEST_F(PageCrashTest, PopupLoadsItsOwnPageAgain) {
  // Opened first so that browser 2 is a popup and not the main browser.
  Open(1, 50);
  auto popup = Open(2, 30);
  client->OnRenderProcessTerminated(popup);
  // The load is requested within the notice itself, as nothing posted has run yet.
  EXPECT_EQ(popup->loads, std::vector<std::string>{"file:///fake/index.html"});
}

TEST_F(PageCrashTest, UntilAPageLoadsAgainCommandsAreAnsweredNotHandledWithoutBeingSent) {
  auto main = Open(1, 50);
  client->OnRenderProcessTerminated(main);
  // Taken after the process ended, as the baseline that shows whether a command really went out.
  const std::size_t sentBefore = main->sent.size();
  auto answer = std::make_shared<Recorded>();

  client->SendPageCommand(main, "file.close_window", answer);
  EXPECT_TRUE(answer->results.empty()) << "answered from inside the send";
  mainThread.RunPosted();
  EXPECT_EQ(answer->results, std::vector<bool>{false});
  EXPECT_EQ(main->sent.size(), sentBefore);

  client->OnPageLoaded(main);
  EXPECT_TRUE(client->PageCanAnswer(main));
  // The same recorder is used again; this time the command is sent and stays pending, which the
  // count of 1 confirms.
  client->SendPageCommand(main, "file.close_window", answer);
  EXPECT_EQ(main->sent.size(), sentBefore + 1);
  EXPECT_EQ(client->PendingCompletionCount(), 1u);
}

// A close offered to a page whose process then ends goes ahead: the window
// closes for real, and a quit moves on.
TEST_F(PageCrashTest, CloseWaitingOnThePageGoesAhead) {
  auto main = Open(1, 50);
  // Leaves the main page with an unanswered "file.close_window", the state in which its process
  // then ends.
  client->AskNextBrowserToClose();
  client->OnRenderProcessTerminated(main);
  mainThread.RunPosted();
  EXPECT_TRUE(windows.windows[50]->ReallyClosing());
  // The real close ran the window's onClose, and through OnBeforeClose the last browser left the
  // map.
  EXPECT_TRUE(state.BrowsersByView().empty());
}

// "file.quit" carries no answer; if the page ends before it quit, the
// request died with it and the quit goes ahead. Once a page has loaded again,
// a later end is only a crash.
TEST_F(PageCrashTest, QuitSentToAPageThatEndsGoesAhead) {
  auto main = Open(1, 50);
  int lost = 0;
  client->SetQuitLostHandler([&lost] { ++lost; });

  client->OnRenderProcessTerminated(main);
  mainThread.RunPosted();
  EXPECT_EQ(lost, 0) << "no quit was asked";
  client->OnPageLoaded(main);

  // Sent without a completion, so the pending answers cannot reveal its loss; the handler has to
  // remember the quit separately.
  client->SendPageCommand(main, "file.quit");
  client->OnRenderProcessTerminated(main);
  EXPECT_EQ(lost, 0) << "ran from inside the engine's notice";
  mainThread.RunPosted();
  EXPECT_EQ(lost, 1);

  client->OnPageLoaded(main);
  client->SendPageCommand(main, "file.quit");
  // This load ends the quit's claim on the page. The process end that follows therefore leaves the
  // count at 1.
  client->OnPageLoaded(main);
  client->OnRenderProcessTerminated(main);
  mainThread.RunPosted();
  EXPECT_EQ(lost, 1) << "the quit was sent to an earlier page";
}

struct CrashTimesCase {
  const char* name;
  // Times since the clock's start, in rising order.
  std::vector<std::chrono::seconds> times;
  bool errorPage;
};

void PrintTo(const CrashTimesCase& c, std::ostream* out) { *out << c.name; }

class CrashLimitTest : public PageCrashTest, public ::testing::WithParamInterface<CrashTimesCase> {};

TEST_P(CrashLimitTest, ErrorPageOnlyAfterThreeEndsWithinAMinute) {
  auto main = Open(1, 50);
  for (const auto at : GetParam().times) {
    // The clock must be set before the end is reported, since the handler reads it to date that
    // end.
    now = std::chrono::steady_clock::time_point{} + at;
    client->OnRenderProcessTerminated(main);
    // A load follows each end and does not reset the count, or three ends could never add up to
    // the error page.
    client->OnPageLoaded(main);
  }
  // Stops here when nothing was loaded, because back() on an empty vector is undefined.
  ASSERT_FALSE(main->loads.empty());
  const std::string& last = main->loads.back();
  if (GetParam().errorPage) {
    // The fake records HTML shown in place of an address with this prefix, so the check tells the
    // error page from a plain load of the start page.
    EXPECT_TRUE(last.starts_with("html for file:///app/start.html: ")) << last;
    EXPECT_NE(last.find(">Reload</button>"), std::string::npos);
    EXPECT_NE(last.find("location.replace(\"file:///app/start.html\")"), std::string::npos);
    // The load reported in the loop was the error page's own, and it does not make the page able
    // to answer. The next load does.
    EXPECT_FALSE(client->PageCanAnswer(main)) << "the error page answers nothing";
    client->OnPageLoaded(main);  // its Reload button
    EXPECT_TRUE(client->PageCanAnswer(main));
  } else {
    EXPECT_EQ(last, "file:///app/start.html");
    EXPECT_TRUE(client->PageCanAnswer(main));
  }
}

// An end counts while it is less than 60 seconds old. With 0, 30 and 60 the first has just dropped
// out, leaving two. With 0, 50, 70 and 80 only two count at 70, but 50, 70 and 80 make three at
// the last end.
INSTANTIATE_TEST_SUITE_P(
    Table, CrashLimitTest,
    ::testing::Values(CrashTimesCase{"Once", {0s}, false}, CrashTimesCase{"Twice", {0s, 1s}, false},
                      CrashTimesCase{"ThreeTimesQuickly", {0s, 1s, 2s}, true},
                      CrashTimesCase{"ThreeTimesJustWithinAMinute", {0s, 30s, 59s}, true},
                      CrashTimesCase{"ThreeTimesOverAMinute", {0s, 30s, 60s}, false},
                      CrashTimesCase{"FourthAfterTheFirstAged", {0s, 50s, 70s, 80s}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrashPageTest, ReloadAddressCannotBreakOutOfTheScript) {
  const std::string literal = ScriptStringLiteral("file:///a\"b'c</script><x>&\\\n");
  EXPECT_EQ(literal, "\"file:///a\\u0022b\\u0027c\\u003c/script\\u003e\\u003cx\\u003e\\u0026\\u005c\\u000a\"");
}

}  // namespace
}  // namespace ostrel
