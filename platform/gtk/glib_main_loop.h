// The main loop on GLib's default main context: posted work runs as idle
// sources, watches are GLib IO watches, timers GLib timeouts.
#pragma once

#include <map>
#include <mutex>

#include "platform/desktop/main_loop.h"

namespace ostrel {

class GlibMainLoop : public MainLoop {
 public:
  GlibMainLoop() = default;
  ~GlibMainLoop() override;
  GlibMainLoop(const GlibMainLoop&) = delete;
  GlibMainLoop& operator=(const GlibMainLoop&) = delete;

  void Post(std::function<void()> task) override;
  WatchId WatchReadable(int fd, std::function<void()> onReady) override;
  WatchId RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
  void CancelWatch(WatchId id) override;

 private:
  // Main thread only: our ids to GLib source ids.
  std::map<WatchId, unsigned> watches_;
  WatchId lastId_ = 0;
};

}  // namespace ostrel
