// The application object's handler roles, one per process kind.
#pragma once

#include <memory>

#include "browser.h"
#include "command_line.h"

namespace ostrel {

// Each hook has an empty body, so an implementation overrides just the events it needs.
class BrowserProcessHandler {
 public:
  virtual ~BrowserProcessHandler() = default;
  virtual void OnContextInitialized() {}
  // Adds to the command line of a child process before it starts.
  virtual void OnBeforeChildProcessLaunch(CommandLine& commandLine) { (void)commandLine; }
  virtual void OnRenderProcessThreadCreated() {}
};

// Browser, frame and context arrive as const references to shared pointers; an implementation that
// needs one after the call must copy the pointer to keep its own share.
class RenderProcessHandler {
 public:
  virtual ~RenderProcessHandler() = default;
  virtual void OnRenderThreadCreated() {}
  virtual void OnWebKitInitialized() {}
  virtual void OnBrowserCreated(const BrowserPtr&) {}
  virtual void OnBrowserDestroyed(const BrowserPtr&) {}
  virtual bool OnBeforeNavigation(const BrowserPtr&, const FramePtr&) { return false; }
  virtual void OnContextCreated(const BrowserPtr&, const FramePtr&, const ScriptContextPtr&) {}
  virtual void OnContextReleased(const BrowserPtr&, const FramePtr&, const ScriptContextPtr&) {}
  virtual void OnUncaughtException(const ScriptContextPtr&) {}
  virtual void OnFocusedNodeChanged(const BrowserPtr&, const FramePtr&) {}
  virtual bool OnProcessMessageReceived(const BrowserPtr&, ProcessId, const ProcessMessagePtr&) {
    return false;
  }
};

class App {
 public:
  virtual ~App() = default;
  // The command line comes by reference, so a switch appended here stays in the caller's object.
  virtual void OnBeforeCommandLineProcessing(const std::string& processType, CommandLine& commandLine) {
    (void)processType;
    (void)commandLine;
  }
  virtual void OnRegisterCustomSchemes() {}
  // A raw pointer passes no ownership: the App must keep the handler alive while it may still be
  // called. Null stands for a role not taken, so callers check before use.
  virtual BrowserProcessHandler* GetBrowserProcessHandler() { return nullptr; }
  virtual RenderProcessHandler* GetRenderProcessHandler() { return nullptr; }
};

using AppPtr = std::shared_ptr<App>;

}  // namespace ostrel
