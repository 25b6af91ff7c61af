// The embedded engine as the entry point sees it.
#pragma once

#include <string>
#include <vector>

#include "app_handlers.h"
#include "engine_settings.h"
#include "scheme_handler.h"

#include <memory>
#include <string>

namespace ostrel {

class Engine {
 public:
  virtual ~Engine() = default;
  // Runs this process as one of the engine's child processes when it is one
  // and answers its exit code; answers -1 in the UI process.
  virtual int ExecuteProcess(int argc, char** argv, AppPtr app) = 0;
  virtual bool Initialize(int argc, char** argv, const EngineSettings& settings, AppPtr app) = 0;
  // The application's main loop; returns once QuitMessageLoop ran.
  virtual void RunMessageLoop() = 0;
  virtual void QuitMessageLoop() = 0;
  virtual void Shutdown() = 0;
  // Answers every request for `scheme` from every view with handlers made
  // by `factory`; false when the engine cannot take the scheme.
  virtual bool RegisterSchemeHandlerFactory(const std::string& scheme,
                                            std::shared_ptr<SchemeHandlerFactory> factory) = 0;
  // The locations whose documents may use the native bridge, as the
  // application names them; set before the first browser is made.
  virtual void SetTrustedDocuments(const std::vector<std::string>& locations) = 0;
};

}  // namespace ostrel
