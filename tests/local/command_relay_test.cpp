// Page commands handed from worker threads to the main thread.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "local/command_relay.h"
#include "tests/fakes/fake_main_loop.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// The test thread plays the main thread: FakeMainLoop keeps what the relay posts until RunPosted,
// so a test decides when, or whether, a send happens while a worker sits blocked in Send.
class CommandRelayTest : public ::testing::Test {
 protected:
  // Sends from a worker thread; the test plays the main thread.
  std::future<bool> SendFromWorker(const void* origin, std::string command) {
    // The async policy forces a real thread. A deferred task would run Send only inside get(), and
    // WaitForPost would then wait forever.
    return std::async(std::launch::async, [=, this] { return relay.Send(origin, command); });
  }
  // Must return before RunPosted is called, or the run may find nothing and leave the worker
  // waiting out its 5 seconds.
  void WaitForPost() {
    while (loop.PostedCount() == 0) std::this_thread::sleep_for(1ms);
  }

  fakes::FakeMainLoop loop;
  std::vector<std::string> sent;
  bool mainBrowser = true;
  // Declared after the members its callback uses, so it is destroyed before them.
  CommandRelay relay{loop,
                     [this](const std::string& command) {
                       if (!mainBrowser) return false;
                       sent.push_back(command);
                       return true;
                     },
                     5s};
  const int originA = 0, originB = 0;
};

TEST_F(CommandRelayTest, TheSendRunsOnTheMainThreadAndItsAnswerReachesTheWorker) {
  for (bool present : {true, false}) {
    mainBrowser = present;
    sent.clear();
    auto answer = SendFromWorker(&originA, "view.refresh");
    WaitForPost();
    // The worker is still inside Send here: nothing has run its request, and 50 ms is far below
    // the 5 s limit.
    EXPECT_EQ(answer.wait_for(50ms), std::future_status::timeout);
    EXPECT_TRUE(sent.empty());
    loop.RunPosted();
    EXPECT_EQ(answer.get(), present);
    EXPECT_EQ(sent.size(), present ? 1u : 0u);
  }
}

TEST_F(CommandRelayTest, ARequestTheMainThreadDoesNotReachInTimeIsNeverSent) {
  CommandRelay impatient{loop, [this](const std::string& c) { sent.push_back(c); return true; }, 50ms};
  EXPECT_FALSE(impatient.Send(&originA, "late"));
  // The expired request is still posted. Running it now must skip the callback, because its worker
  // was already told false.
  loop.RunPosted();
  EXPECT_TRUE(sent.empty());
}

TEST_F(CommandRelayTest, ClosingAnOriginEndsItsWaitsOnly) {
  auto fromA = SendFromWorker(&originA, "a");
  auto fromB = SendFromWorker(&originB, "b");
  while (loop.PostedCount() < 2) std::this_thread::sleep_for(1ms);
  relay.Close(&originA);
  EXPECT_FALSE(fromA.get());
  // New requests of a closed origin are refused at once.
  EXPECT_FALSE(relay.Send(&originA, "again"));
  // The run meets the requests of both origins, but only "b" may reach the callback.
  loop.RunPosted();
  EXPECT_TRUE(fromB.get());
  EXPECT_EQ(sent, std::vector<std::string>{"b"});
  relay.Reopen(&originA);
  auto reopened = SendFromWorker(&originA, "c");
  WaitForPost();
  loop.RunPosted();
  EXPECT_TRUE(reopened.get());
}

TEST_F(CommandRelayTest, PostedSendsOutliveTheRelayHarmlessly) {
  fakes::FakeMainLoop later;
  {
    CommandRelay shortLived{later, [this](const std::string& c) { sent.push_back(c); return true; }, 5s};
    auto answer = std::async(std::launch::async, [&] { return shortLived.Send(&originA, "x"); });
    while (later.PostedCount() == 0) std::this_thread::sleep_for(1ms);
    // Close frees the worker at once, so get() returns before the relay leaves its scope.
    shortLived.Close(&originA);
    EXPECT_FALSE(answer.get());
  }
  // The count of 1 proves that the request was still posted after its relay was destroyed, so the
  // empty list below means it ran and sent nothing.
  EXPECT_EQ(later.RunPosted(), 1);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace ostrel
