// The system's log, for the few lines the shell writes there.
#pragma once

#include <string>

namespace ostrel {

class SystemLog {
 public:
  virtual ~SystemLog() = default;
  // Writes one line; `line` carries no line feed.
  virtual void Write(const std::string& line) = 0;
};

}  // namespace ostrel
