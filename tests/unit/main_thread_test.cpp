// The main-thread check behind OSTREL_ASSERT_MAIN_THREAD.
#include <gtest/gtest.h>

#include <thread>

#include "platform/desktop/main_thread.h"

namespace ostrel {
namespace {

TEST(MainThreadTest, OnlyTheThreadThatStartedTheProcessIsMain) {
  EXPECT_TRUE(IsMainThread());
  bool onOther = true;
  std::thread([&onOther] { onOther = IsMainThread(); }).join();
  EXPECT_FALSE(onOther);
}

TEST(MainThreadTest, TheCheckStopsACallFromAnotherThreadAndNamesIt) {
  AssertMainThread("Fine");
  EXPECT_DEATH(std::thread([] { AssertMainThread("OpenFiles"); }).join(), "OpenFiles must run on the main thread");
}

}  // namespace
}  // namespace ostrel
