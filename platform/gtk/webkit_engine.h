// The engine in the UI process: one WebKitWebContext for every view, the
// web process module, the developer-tools server and the main loop.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/linux/heap_reuse.h"
#include "webkit_sandbox.h"

namespace ostrel {

class WebKitEngine : public Engine {
 public:
  // `frameworksDirectory` holds the web process module; `executablePath` is
  // handed to it so that both processes see the same bundle.
  WebKitEngine(std::string frameworksDirectory, std::string executablePath);

  int ExecuteProcess(int argc, char** argv, AppPtr app) override;
  bool Initialize(int argc, char** argv, const EngineSettings& settings, AppPtr app) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;
  void Shutdown() override;
  bool RegisterSchemeHandlerFactory(const std::string& scheme,
                                    std::shared_ptr<SchemeHandlerFactory> factory) override;
  void SetTrustedDocuments(const std::vector<std::string>& locations) override { trusted_ = locations; }

  // The context every view is made in; null before Initialize.
  WebKitWebContext* Context() const { return context_; }
  const EngineSettings& Settings() const { return settings_; }
  // The heap's reuse of large payload buffers, for the views' messages.
  HeapReuse& Heap() { return heap_; }
  // A main frame's load moved on; until the first has finished, its
  // steps are start-up phases ("load started", "load committed", "page
  // loaded").
  void NoteLoadEvent(WebKitLoadEvent event);

 private:
  static void OnInitializeWebExtensions(WebKitWebContext* context, gpointer self);
  static void OnDownloadStarted(WebKitWebContext* context, WebKitDownload* download, gpointer self);

  std::string frameworksDirectory_;
  std::string executablePath_;
  EngineSettings settings_;
  AppPtr app_;
  std::vector<std::string> trusted_;
  // The data folder of a run without a cache path; removed at shutdown.
  std::string runFolder_;
  WebKitWebContext* context_ = nullptr;
  HeapReuse heap_;
  bool pageLoaded_ = false;
  // Whether the web processes can be sandboxed, found out while the
  // toolkit starts.
  SandboxProbe sandbox_;
};

}  // namespace ostrel
