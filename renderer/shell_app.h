// The application object, in both roles: in the UI process it sets the cookie
// schemes and the child-process flags; in the web process it installs the
// "appshell" extension, keeps the page's callbacks until their answers come,
// and runs the page commands that the UI process sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/startup_values.h"
#include "platform/engine/app_handlers.h"
#include "platform/engine/cookies.h"
#include "platform/engine/script.h"
#include "renderer/callback_registry.h"

namespace ostrel {

class NativeCallHandler;

class ShellApp : public App,
                 public BrowserProcessHandler,
                 public RenderProcessHandler,
                 public std::enable_shared_from_this<ShellApp> {
 public:
  // `scripts` is the web process's script engine, `cookies` the UI
  // process's cookie store; each is null in the other process. The start-up
  // values, the environment and both engines outlive the application object.
  ShellApp(const Environment& environment, const StartupState& startup, ScriptEngine* scripts, CookieStore* cookies);

  const Environment& GetEnvironment() const { return environment_; }
  const StartupState& Startup() const { return startup_; }
  ScriptEngine* Scripts() const { return scripts_; }

  CallbackRegistry& GetCallbackRegistry() { return callbackRegistry_; }
  const std::vector<std::string>& CookieSchemes() const { return cookieSchemes_; }
  // The extension's handler once the extension is registered, else null.
  std::shared_ptr<NativeCallHandler> GetNativeCallHandler() const { return nativeCallHandler_; }

  // App
  BrowserProcessHandler* GetBrowserProcessHandler() override { return this; }
  RenderProcessHandler* GetRenderProcessHandler() override { return this; }

  // BrowserProcessHandler
  void OnContextInitialized() override;
  void OnBeforeChildProcessLaunch(CommandLine& commandLine) override;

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
  CookieStore* cookies_;
  CallbackRegistry callbackRegistry_;
  const std::vector<std::string> cookieSchemes_;
  std::shared_ptr<NativeCallHandler> nativeCallHandler_;
};

}  // namespace ostrel
