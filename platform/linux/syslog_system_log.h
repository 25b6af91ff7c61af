// The system log through syslog(3), which reaches the journal where one
// runs; standard error when the machine has no log socket.
#pragma once

#include <string>

#include "platform/desktop/system_log.h"

namespace ostrel {

class SyslogSystemLog : public SystemLog {
 public:
  // `ident` names the program in each line ("ostrel").
  explicit SyslogSystemLog(std::string ident);
  ~SyslogSystemLog() override;
  void Write(const std::string& line) override;

 private:
  std::string ident_;
};

}  // namespace ostrel
