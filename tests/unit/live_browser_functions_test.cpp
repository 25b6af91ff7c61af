// The dispatcher's rows of the live browser and the developer tools: the
// close answer goes back later, in the error slot of the prepared answer.
#include <gtest/gtest.h>

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "dispatcher/live_browser_functions.h"
#include "dispatcher/native_function_dispatcher.h"
#include "services/live_browser.h"
#include "tests/fakes/fake_applications.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

class LiveBrowserFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkLiveBrowserFunctions(dispatcher, live);
    apps.installed[live_browser::kChrome] = "/usr/bin/chromium";
  }
  void Call(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    EXPECT_TRUE(dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message));
  }
  // The [id, error] pairs the page has been answered, in order.
  std::vector<std::pair<int, int>> Answers() const {
    std::vector<std::pair<int, int>> answers;
    for (const auto& sent : browser->sent) {
      if (sent->GetName() == "invokeCallback") {
        answers.emplace_back(sent->GetArgumentList().GetInt(0), sent->GetArgumentList().GetInt(1));
      }
    }
    return answers;
  }

  ShellState state;
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  fakes::FakeApplications apps;
  LiveBrowser live{apps};
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  NativeFunctionDispatcher dispatcher;
};

using Answered = std::vector<std::pair<int, int>>;

TEST_F(LiveBrowserFunctionsTest, OpenAnswersAtOnce) {
  Call("OpenLiveBrowser", {Value::Int(4), Value::String("http://a/"), Value::String("chrome"), Value::Bool(true),
                           Value::Bool(false)});
  Call("OpenLiveBrowser", {Value::Int(5), Value::String("http://a/"), Value::String("safari"), Value::Bool(false),
                           Value::Bool(false)});
  EXPECT_EQ(Answers(), (Answered{{4, 0}, {5, 3}}));
  EXPECT_EQ(apps.journal, std::vector<std::string>{"launch /usr/bin/chromium --remote-debugging-port=9222 http://a/"});
}

TEST_F(LiveBrowserFunctionsTest, CloseIsAnsweredWhenTheBrowserHasGone) {
  Call("CloseLiveBrowser", {Value::Int(6), Value::String("chrome")});
  EXPECT_EQ(Answers(), (Answered{{6, 0}}));  // nothing was running

  apps.running[live_browser::kChrome] = {77};
  Call("CloseLiveBrowser", {Value::Int(7), Value::String("chrome")});
  Call("CloseLiveBrowser", {Value::Int(8), Value::String("chrome")});
  EXPECT_EQ(Answers(), (Answered{{6, 0}, {7, 1}}));
  apps.End(77);
  EXPECT_EQ(Answers(), (Answered{{6, 0}, {7, 1}, {8, 0}}));

  // A call without a callback is carried out but never answered.
  apps.running[live_browser::kChrome] = {78};
  Call("CloseLiveBrowser", {Value::Int(-1), Value::String("chrome")});
  apps.End(78);
  EXPECT_EQ(Answers().size(), 3u);
  EXPECT_FALSE(live.Waiting());
}

// A close request of a page that has since been replaced (its web process
// ended and the page loaded again, counting its call ids from 0 again) is
// answered into nothing: not with the new page's call of the same id.
TEST_F(LiveBrowserFunctionsTest, ACloseOfAReplacedPageIsNotAnsweredIntoTheNewPage) {
  apps.running[live_browser::kChrome] = {77};
  Call("CloseLiveBrowser", {Value::Int(2), Value::String("chrome")});
  browser->pageGeneration += 2;
  // The new page's request answers the old one Unknown first: dropped.
  Call("CloseLiveBrowser", {Value::Int(2), Value::String("chrome")});
  EXPECT_EQ(Answers(), Answered{});
  apps.End(77);
  EXPECT_EQ(Answers(), (Answered{{2, 0}}));
}

TEST_F(LiveBrowserFunctionsTest, DeveloperToolsOpenForTheCallingBrowser) {
  Call("ShowDeveloperTools", {Value::Int(9), Value::String("ignored")});
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "b1.devtools");
  EXPECT_EQ(Answers(), (Answered{{9, 0}}));
}

}  // namespace
}  // namespace ostrel
