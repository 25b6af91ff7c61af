// The application object of the web process: installs the "appshell"
// extension, keeps the page's callbacks until their answers come, and runs
// the page commands that the UI process sends. The UI process has an
// application object of its own (app/ui_app.h).
#pragma once

#include <memory>
#include <string>

#include "common/startup_values.h"
#include "platform/engine/app_handlers.h"
#include "platform/engine/script.h"
#include "renderer/callback_registry.h"

namespace ostrel {

class NativeCallHandler;

class RendererApp : public App, public RenderProcessHandler {
 public:
  // `scripts` is the web process's script engine. The start-up values, the
  // environment and the engine outlive the application object.
  RendererApp(const Environment& environment, const StartupState& startup, ScriptEngine* scripts);

  const Environment& GetEnvironment() const { return environment_; }
  const StartupState& Startup() const { return startup_; }
  ScriptEngine* Scripts() const { return scripts_; }

  CallbackRegistry& GetCallbackRegistry() { return *callbackRegistry_; }
  // The extension's handler once the extension is registered, else null.
  std::shared_ptr<NativeCallHandler> GetNativeCallHandler() const { return nativeCallHandler_; }

  // App
  RenderProcessHandler* GetRenderProcessHandler() override { return this; }

  // RenderProcessHandler
  void OnWebKitInitialized() override;
  bool OnBeforeNavigation(const BrowserPtr&, const FramePtr&) override { return false; }
  void OnContextReleased(const BrowserPtr& browser, const FramePtr& frame,
                         const ScriptContextPtr& context) override;
  bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                const ProcessMessagePtr& message) override;

 private:
  void InvokeCallback(const ProcessMessagePtr& message, bool keepRegistered);

  const Environment& environment_;
  const StartupState& startup_;
  ScriptEngine* scripts_;
  // Shared with the extension's handler, which holds it weakly: the
  // application object owns both.
  std::shared_ptr<CallbackRegistry> callbackRegistry_ = std::make_shared<CallbackRegistry>();
  std::shared_ptr<NativeCallHandler> nativeCallHandler_;
};

}  // namespace ostrel
