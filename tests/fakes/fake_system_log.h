// A system log that keeps its lines for the test.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/system_log.h"

namespace ostrel::fakes {

class RecordingSystemLog : public SystemLog {
 public:
  void Write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

}  // namespace ostrel::fakes
