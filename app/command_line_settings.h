// Engine settings taken from the command line's switches.
#pragma once

#include <string>

#include "common/startup_values.h"
#include "platform/engine/command_line.h"
#include "platform/engine/engine_settings.h"

namespace ostrel {

inline constexpr int kDefaultRemoteDebuggingPort = 9236;

// Fills the cache path, log file, log severity, script flags and remote
// debugging port from the process command line; does nothing without one.
void ApplyCommandLineSettings(const StartupState& startup, EngineSettings& settings);
void ApplyCommandLineSettings(const CommandLine& commandLine, EngineSettings& settings);

LogSeverity LogSeverityFromSwitch(const std::string& value);
// 9236 for an empty value; a decimal port of 1 to 65535 is used as given;
// anything else starts no server (0).
int RemoteDebuggingPortFromSwitch(const std::string& value);

}  // namespace ostrel
