#include "fake_main_thread.h"

#include <deque>

#include "platform/desktop/main_thread.h"

namespace ostrel {
namespace {
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}
}  // namespace

void PostToMainThread(std::function<void()> task) { Queue().push_back(std::move(task)); }

namespace fakes {

int RunPostedTasks() {
  int count = 0;
  while (!Queue().empty()) {
    auto task = std::move(Queue().front());
    Queue().pop_front();
    task();
    ++count;
  }
  return count;
}

}  // namespace fakes
}  // namespace ostrel
