#include "console_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel {

std::string ConsoleLogRecord(const std::string& message, const std::string& source, int line) {
  return "Message: " + message + "\r\nSource: " + source + "\r\nLine: " + std::to_string(line) +
         "\r\n-----------------------\r\n";
}

bool AppendToConsoleLog(const std::string& path, const std::string& record) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  bool ok = true;
  while (written < record.size()) {
    const ssize_t n = write(fd, record.data() + written, record.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  close(fd);
  return ok;
}

}  // namespace ostrel
