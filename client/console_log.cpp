/*
 * Appends console records to a file that is opened and closed again for each one, so nothing is
 * held between calls. ConsoleLog adds the run's byte budget on top.
 */
#include "console_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ostrel {

std::string ConsoleLogRecord(const std::string& message, const std::string& source, int line) {
  return "Message: " + message + "\r\nSource: " + source + "\r\nLine: " + std::to_string(line) +
         "\r\n-----------------------\r\n";
}

bool AppendToConsoleLog(const std::string& path, const std::string& record) {
  // Non-blocking: a pipe put there must not hold the main thread.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return false;
  struct stat status {};
  // Checked on the open descriptor, not the path, so the file tested is the very file written to.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
    close(fd);
    return false;
  }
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

bool ConsoleLog::Append(const std::string& path, const std::string& record) {
  if (full_) return true;
  // With a budget of 100 and 90 written, a 10-byte record still fits, while a 20-byte one brings
  // the notice. A failed notice leaves full_ unset, so the next record past the budget tries it
  // again.
  if (written_ + record.size() > budget_) {
    if (!AppendToConsoleLog(path, kConsoleLogDroppedLine)) return false;
    full_ = true;
    return true;
  }
  if (!AppendToConsoleLog(path, record)) return false;
  written_ += record.size();
  return true;
}

}  // namespace ostrel
