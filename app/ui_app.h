// The application object of the UI process: names the cookie schemes once
// the engine is up and adds the child-process flags to every web process
// launch. The web process has an application object of its own
// (renderer/renderer_app.h).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/app_handlers.h"
#include "platform/engine/cookies.h"

namespace ostrel {

class UiApp : public App, public BrowserProcessHandler {
 public:
  // `cookies` outlives the application object.
  explicit UiApp(CookieStore& cookies) : cookies_(cookies) {}

  const std::vector<std::string>& CookieSchemes() const { return cookieSchemes_; }

  // App
  BrowserProcessHandler* GetBrowserProcessHandler() override { return this; }

  // BrowserProcessHandler
  void OnContextInitialized() override;
  void OnBeforeChildProcessLaunch(CommandLine& commandLine) override;

 private:
  CookieStore& cookies_;
  const std::vector<std::string> cookieSchemes_{"http", "https"};
};

}  // namespace ostrel
