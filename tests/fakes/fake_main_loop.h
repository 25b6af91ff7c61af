// A main loop whose posted tasks wait until the test runs them; watches and
// timers are recorded and fired by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/desktop/main_loop.h"

namespace ostrel::fakes {

class FakeMainLoop : public MainLoop {
 public:
  void Post(std::function<void()> task) override;
  WatchId WatchReadable(int fd, std::function<void()> onReady) override;
  WatchId RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
  void CancelWatch(WatchId id) override;

  // Runs the tasks posted so far and those they post; answers how many ran.
  int RunPosted();
  std::size_t PostedCount();
  std::size_t WatchCount() const { return watches_.size(); }
  // The timers not yet fired nor cancelled, by delay.
  std::vector<std::chrono::milliseconds> TimerDelays() const;
  // Fires the timers set so far (not those they set); answers how many.
  int FireTimers();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  std::map<WatchId, std::pair<int, std::function<void()>>> watches_;
  std::map<WatchId, std::pair<std::chrono::milliseconds, std::function<void()>>> timers_;
  WatchId lastId_ = 0;
};

}  // namespace ostrel::fakes
