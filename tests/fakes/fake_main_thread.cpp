/*
 * Runs queued tasks oldest first, taking each off the queue before calling it.
 */
#include "fake_main_thread.h"

namespace ostrel::fakes {

int FakeMainThread::RunPostedTasks() {
  int count = 0;
  while (!queue_.empty()) {
    auto task = std::move(queue_.front());
    queue_.pop_front();
    task();
    ++count;
  }
  return count;
}

}  // namespace ostrel::fakes
