// The main-thread check behind OSTREL_ASSERT_MAIN_THREAD, and the check at
// the client handler's entry points.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "platform/desktop/main_thread.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

TEST(MainThreadTest, OnlyTheThreadThatStartedTheProcessIsMain) {
  EXPECT_TRUE(IsMainThread());
  // Starts as true so that the test fails if the thread never writes its result. The join makes it
  // sound to read the variable afterwards.
  bool onOther = true;
  std::thread([&onOther] { onOther = IsMainThread(); }).join();
  EXPECT_FALSE(onOther);
}

TEST(MainThreadTest, TheCheckStopsACallFromAnotherThreadAndNamesIt) {
  // This style runs the test binary afresh for the dying statement instead of only forking, which
  // matters because that statement starts a thread of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  AssertMainThread("Fine");
  EXPECT_DEATH(std::thread([] { AssertMainThread("OpenFiles"); }).join(), "OpenFiles must run on the main thread");
}

TEST(MainThreadTest, ClientHandlerCalledFromAnotherThreadStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakes::Journal journal;
  ShellState state;
  state.Startup().trustedDocuments = {"file:///fake/"};
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows, state);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 10, journal);
  // The call dies in the child process, so this process's browser records nothing from it. That is
  // why exactly one message is expected after the call below.
  EXPECT_DEATH(std::thread([&] { client->SendPageCommand(browser, "app.focus"); }).join(),
               "SendPageCommand must run on the main thread");
  client->SendPageCommand(browser, "app.focus");  // the main thread may
  EXPECT_EQ(browser->sent.size(), 1u);
#endif
}

}  // namespace
}  // namespace ostrel
