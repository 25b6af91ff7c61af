// Runs the web process side of the layer: tracks pages, their frames'
// script contexts and the messages from the UI process, installs the
// registered extension in every new context, and hands everything to the
// application's render-process handler.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/app_handlers.h"
#include "platform/engine/script.h"
#include "platform/linux/heap_reuse.h"

namespace ostrel {

class JscScriptContext;
class WebPageBrowser;

// The web module owns the one host for the life of the web process; every
// call and signal runs on the web process's main thread.
class ExtensionHost : public ScriptEngine {
 public:
  ExtensionHost() = default;
  ExtensionHost(const ExtensionHost&) = delete;
  ExtensionHost& operator=(const ExtensionHost&) = delete;

  // Whether a frame's document gets the extensions: the frame's URL, its
  // page's main-frame URL and whether it is the main frame.
  using FramePolicy =
      std::function<bool(const std::string& frameUrl, const std::string& mainFrameUrl, bool isMainFrame)>;

  // Connects the host to the extension's pages and hands them to `app`.
  // Only frames that `mayUseExtensions` admits get the extensions.
  void Start(WebKitWebExtension* extension, AppPtr app, FramePolicy mayUseExtensions);

  // ScriptEngine
  bool RegisterExtension(const std::string& name, const std::string& source,
                         std::shared_ptr<ScriptHandler> handler) override;
  ScriptContextPtr CurrentContext() const override { return contexts_.Current(); }

 private:
  struct RegisteredExtension {
    std::string name;
    std::string script;  // already rewritten
    std::shared_ptr<ScriptHandler> handler;
  };

  RenderProcessHandler* Handler() const;
  void InstallExtensions(const std::shared_ptr<JscScriptContext>& context);
  void ReleaseContext(const std::shared_ptr<WebPageBrowser>& browser, const std::shared_ptr<JscScriptContext>& context,
                      const FramePtr& frame);

  static void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer self);
  static void OnPageDestroyed(gpointer self, GObject* page);
  static void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer self);
  static gboolean OnUserMessageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer self);

  AppPtr app_;
  std::vector<RegisteredExtension> extensions_;
  std::map<WebKitWebPage*, std::shared_ptr<WebPageBrowser>> browsers_;
  HeapReuse heap_;
  std::uint64_t nextGeneration_ = 1;
  ScriptContextStack contexts_;
  FramePolicy mayUseExtensions_;
};

}  // namespace ostrel
