// Watches every page of the web process for what the UI process must hear
// of or asks for: console messages go to the UI process's console handler,
// a sub-frame's error page is written where the UI process says, and each
// outgoing request gets the headers the application's rule adds.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <functional>
#include <string>

#include "platform/engine/request_headers.h"

namespace ostrel {

class PageMonitor {
 public:
  // Adds to `added` the headers a request to `url` gets.
  using RequestRule = std::function<void(const std::string& url, RequestHeaders& added)>;
  // Reads the script that writes an error page into a page's frames: an
  // expression whose value is a function of (failed URL, page HTML).
  using ScriptSource = std::function<bool(std::string& script)>;

  PageMonitor(RequestRule requestRule, ScriptSource frameErrorScript);
  PageMonitor(const PageMonitor&) = delete;
  PageMonitor& operator=(const PageMonitor&) = delete;

  // Called once from the module's entry point, before the extension host
  // starts; the monitor lives as long as the web process.
  void Start(WebKitWebExtension* extension);

 private:
  static void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer self);
  static gboolean OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer self);
  static gboolean OnUserMessageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer self);
  void ShowFrameError(WebKitWebPage* page, const std::string& failedUrl, const std::string& html);

  RequestRule requestRule_;
  ScriptSource frameErrorScript_;
  // The module's own script world: the page's scripts cannot change what
  // the error-page writer sees. Made on first use, kept for the process.
  WebKitScriptWorld* errorPageWorld_ = nullptr;
};

}  // namespace ostrel
