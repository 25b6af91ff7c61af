// The main thread of the UI process: GLib's default main context.
#pragma once

#include "platform/desktop/main_thread.h"

namespace ostrel {

class GlibMainThread : public MainThread {
 public:
  void Post(std::function<void()> task) override;
};

}  // namespace ostrel
