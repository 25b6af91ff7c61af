// The main loop as the local services use it: work posted from other
// threads, watches on file descriptors and timers whose callbacks run on the
// main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/desktop/main_thread.h"

namespace ostrel {

// Posting work comes from MainThread: runs `task` on a later turn of the
// main loop, safe from any thread.
class MainLoop : public MainThread {
 public:
  using WatchId = std::uint64_t;

  // Calls `onReady` on the main thread whenever `fd` can be read without
  // blocking, or has reached its end or an error, until the watch is
  // cancelled. The callback may cancel its own watch. Main thread only.
  virtual WatchId WatchReadable(int fd, std::function<void()> onReady) = 0;
  // Calls `task` once on the main thread after `delay`, unless it is
  // cancelled first with CancelWatch. Main thread only.
  virtual WatchId RunAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // Ends a watch or a timer; an unknown, already cancelled or fired id is
  // ignored.
  virtual void CancelWatch(WatchId id) = 0;
};

}  // namespace ostrel
