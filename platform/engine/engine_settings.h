// Settings the engine is initialised with.
#pragma once

#include <string>

namespace ostrel {

enum class LogSeverity : int {
  Default = 0,
  Verbose = 1,
  Info = 2,
  Warning = 3,
  Error = 4,
  ErrorReport = 5,
  Disable = 99,
};

struct EngineSettings {
  // Where the engine keeps its site data (cachePath/data) and, unless
  // diskCachePath names another folder, its cache (cachePath/cache); empty
  // means nothing is kept on disk.
  std::string cachePath;
  // Where the engine's cache goes instead of cachePath/cache.
  std::string diskCachePath;
  std::string logFile;
  LogSeverity logSeverity = LogSeverity::Default;
  std::string javascriptFlags;
  // The developer-tools server's port on 127.0.0.1; 0 starts none.
  int remoteDebuggingPort = 0;
  // The port was asked for on the command line. Only then is the server
  // started: it has no authentication, and whoever reaches it can run
  // script in the page.
  bool remoteDebuggingRequested = false;
};

}  // namespace ostrel
