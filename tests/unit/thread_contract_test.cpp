// The main-thread contract of the UI process's state: which thread is the
// main one, and the debug check at the client handler's entry points.
#include <gtest/gtest.h>

#include <thread>

#include "client/client_handler.h"
#include "platform/desktop/main_thread.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

TEST(MainThreadTest, OnlyTheThreadThatStartedTheProgramIsTheMainOne) {
  EXPECT_TRUE(IsMainThread());
  bool elsewhere = true;
  std::thread([&elsewhere] { elsewhere = IsMainThread(); }).join();
  EXPECT_FALSE(elsewhere);
}

TEST(MainThreadTest, ClientHandlerCalledFromAnotherThreadStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 10, journal);
  EXPECT_DEATH(std::thread([&] { client->SendPageCommand(browser, "app.focus"); }).join(), "main thread only");
  client->SendPageCommand(browser, "app.focus");  // the main thread may
  EXPECT_EQ(browser->sent.size(), 1u);
#endif
}

}  // namespace
}  // namespace ostrel
