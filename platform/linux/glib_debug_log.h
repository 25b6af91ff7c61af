// The debug log on GLib: debug messages under the "Ostrel" domain, shown
// only when G_MESSAGES_DEBUG names the domain (or is "all").
#pragma once

#include "platform/desktop/debug_log.h"

namespace ostrel {

class GlibDebugLog : public DebugLog {
 public:
  void Write(const std::string& message) override;
};

}  // namespace ostrel
