#include "fake_main_loop.h"

namespace ostrel::fakes {

void FakeMainLoop::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(task));
}

MainLoop::WatchId FakeMainLoop::WatchReadable(int fd, std::function<void()> onReady) {
  watches_[++lastId_] = {fd, std::move(onReady)};
  return lastId_;
}

void FakeMainLoop::CancelWatch(WatchId id) { watches_.erase(id); }

int FakeMainLoop::RunPosted() {
  int count = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty()) return count;
      task = std::move(posted_.front());
      posted_.pop_front();
    }
    task();
    ++count;
  }
}

std::size_t FakeMainLoop::PostedCount() {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

}  // namespace ostrel::fakes
