// The main thread's queue in unit tests: posted tasks wait until the test
// runs them.
#pragma once

#include <deque>
#include <functional>

#include "platform/desktop/main_thread.h"

namespace ostrel::fakes {

class FakeMainThread : public MainThread {
 public:
  void Post(std::function<void()> task) override { queue_.push_back(std::move(task)); }

  // Runs the posted tasks, including those they post; answers how many ran.
  int RunPostedTasks();

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace ostrel::fakes
