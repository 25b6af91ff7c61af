// The console log: the page's console messages, appended to "console.log"
// in the working directory the shell started in.
#pragma once

#include <string>

namespace ostrel {

inline constexpr char kConsoleLogName[] = "console.log";

// "Message: M\r\nSource: S\r\nLine: N\r\n-----------------------\r\n".
std::string ConsoleLogRecord(const std::string& message, const std::string& source, int line);

// Opens `path` for appending (made readable and writable by the user only
// when it is created), appends `record` and closes it again. False when the
// file cannot be opened or written.
bool AppendToConsoleLog(const std::string& path, const std::string& record);

}  // namespace ostrel
