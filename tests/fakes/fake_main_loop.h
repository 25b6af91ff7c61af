// A main loop whose posted tasks wait until the test runs them; watches are
// recorded and fired by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "platform/desktop/main_loop.h"

namespace ostrel::fakes {

class FakeMainLoop : public MainLoop {
 public:
  void Post(std::function<void()> task) override;
  WatchId WatchReadable(int fd, std::function<void()> onReady) override;
  void CancelWatch(WatchId id) override;

  // Runs the tasks posted so far and those they post; answers how many ran.
  int RunPosted();
  std::size_t PostedCount();
  std::size_t WatchCount() const { return watches_.size(); }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  std::map<WatchId, std::pair<int, std::function<void()>>> watches_;
  WatchId lastId_ = 0;
};

}  // namespace ostrel::fakes
