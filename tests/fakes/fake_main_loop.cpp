/*
 * Queues posted tasks under a mutex and keeps watches and timers in maps, with ids from one
 * counter. RunPosted drains the queue, and FireTimers runs timers without waiting for their
 * delays.
 */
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

MainLoop::WatchId FakeMainLoop::RunAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  timers_[++lastId_] = {delay, std::move(task)};
  return lastId_;
}

// Watches and timers share lastId_, so an id is in at most one of the two maps.
void FakeMainLoop::CancelWatch(WatchId id) {
  watches_.erase(id);
  timers_.erase(id);
}

std::vector<std::chrono::milliseconds> FakeMainLoop::TimerDelays() const {
  std::vector<std::chrono::milliseconds> delays;
  for (const auto& [id, timer] : timers_) delays.push_back(timer.first);
  return delays;
}

int FakeMainLoop::FireTimers() {
  // Timers that a running task sets land in timers_, not in this batch, and wait for the next
  // call.
  auto due = std::move(timers_);
  timers_.clear();
  for (auto& [id, timer] : due) timer.second();
  return static_cast<int>(due.size());
}

int FakeMainLoop::RunPosted() {
  int count = 0;
  for (;;) {
    std::function<void()> task;
    {
      // Released before the task runs, so the task itself may call Post.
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
