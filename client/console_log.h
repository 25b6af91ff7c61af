// The console log: the page's console messages, appended to "console.log"
// in the working directory the shell started in.
#pragma once

#include <cstddef>
#include <string>

namespace ostrel {

inline constexpr char kConsoleLogName[] = "console.log";

// "Message: M\r\nSource: S\r\nLine: N\r\n-----------------------\r\n".
std::string ConsoleLogRecord(const std::string& message, const std::string& source, int line);

// Opens `path` for appending (made readable and writable by the user only
// when it is created), appends `record` and closes it again. False when the
// file cannot be opened or written, and when `path` is not a regular file
// of the user's own: a symbolic link, a pipe or another user's file there is
// never written through.
bool AppendToConsoleLog(const std::string& path, const std::string& record);

// What one run of the shell may add to the console log: a page that logs
// without end must not fill the disk.
inline constexpr std::size_t kConsoleLogBudget = std::size_t{64} << 20;
inline constexpr char kConsoleLogDroppedLine[] =
    "Further console messages of this run were dropped: the run has logged 64 MiB.\r\n";

class ConsoleLog {
 public:
  explicit ConsoleLog(std::size_t budget = kConsoleLogBudget) : budget_(budget) {}
  // Appends `record` while the run's records fit the budget. The first
  // record past it is replaced by kConsoleLogDroppedLine, and every later
  // one is dropped. False when nothing could be written.
  bool Append(const std::string& path, const std::string& record);

 private:
  std::size_t budget_;
  std::size_t written_ = 0;
  bool full_ = false;
};

}  // namespace ostrel
