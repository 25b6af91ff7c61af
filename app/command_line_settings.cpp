/*
 * Turns switch text into engine settings, parsing the severity and port and storing the other
 * values as given. Severity or port text that is not understood falls back to a fixed value
 * instead of failing.
 */
#include "command_line_settings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/startup_values.h"

namespace ostrel {

// Matching is exact and case-sensitive, so "Warning" gives Error, as an empty value does.
LogSeverity LogSeverityFromSwitch(const std::string& value) {
  static const std::pair<const char*, LogSeverity> kSeverities[] = {
      {"verbose", LogSeverity::Verbose}, {"info", LogSeverity::Info},
      {"warning", LogSeverity::Warning}, {"error", LogSeverity::Error},
      {"error-report", LogSeverity::ErrorReport}, {"disable", LogSeverity::Disable},
  };
  for (const auto& [name, severity] : kSeverities) {
    if (value == name) return severity;
  }
  return LogSeverity::Error;
}

int RemoteDebuggingPortFromSwitch(const std::string& value) {
  if (value.empty()) return kDefaultRemoteDebuggingPort;
  // The five-digit limit keeps std::stoi within range, so it cannot throw. "80a" and "-1" stop
  // here, while "99999" passes and is turned into 0 by the range check below.
  if (value.size() > 5 || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return 0;
  }
  const int port = std::stoi(value);
  return port >= 1 && port <= 65535 ? port : 0;
}

void ApplyCommandLineSettings(const CommandLine& commandLine, EngineSettings& settings) {
  settings.cachePath = commandLine.GetSwitchValue("cache-path");
  settings.logFile = commandLine.GetSwitchValue("log-file");
  settings.logSeverity = LogSeverityFromSwitch(commandLine.GetSwitchValue("log-severity"));
  settings.javascriptFlags = commandLine.GetSwitchValue("javascript-flags");
  settings.remoteDebuggingPort = RemoteDebuggingPortFromSwitch(commandLine.GetSwitchValue("remote-debugging-port"));
  // Records that the switch was given at all, which the port cannot show: an empty value already
  // yields 9236.
  settings.remoteDebuggingRequested = commandLine.HasSwitch("remote-debugging-port");
}

void ApplyCommandLineSettings(const StartupState& startup, EngineSettings& settings) {
  if (const auto& commandLine = startup.processCommandLine) ApplyCommandLineSettings(*commandLine, settings);
}

}  // namespace ostrel
