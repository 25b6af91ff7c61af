// Developer diagnostics for portable code: what was dropped or refused and
// why. Silent unless the platform's debug log asks for it; nothing here is
// meant for users.
#pragma once

#include <string>

namespace ostrel {

class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void Write(const std::string& message) = 0;
};

}  // namespace ostrel
