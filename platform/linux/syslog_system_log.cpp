#include "platform/linux/syslog_system_log.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>

namespace ostrel {
namespace {
// Where glibc's syslog(3) delivers; the journal listens there too.
constexpr char kLogSocket[] = "/dev/log";
}  // namespace

SyslogSystemLog::SyslogSystemLog(std::string ident) : ident_(std::move(ident)) {
  // openlog keeps the pointer, so the string lives as long as this object.
  openlog(ident_.c_str(), LOG_PID, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog() { closelog(); }

void SyslogSystemLog::Write(const std::string& line) {
  if (access(kLogSocket, W_OK) == 0) {
    syslog(LOG_WARNING, "%s", line.c_str());
  } else {
    std::fprintf(stderr, "%s[%d]: %s\n", ident_.c_str(), static_cast<int>(getpid()), line.c_str());
  }
}

}  // namespace ostrel
