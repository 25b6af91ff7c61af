// Creates browsers in GTK windows.
#pragma once

#include "platform/engine/browser_factory.h"

namespace ostrel {

class GtkWindowSystem;
class WebKitEngine;

// Every browser it makes lives in `engine`'s web context; the popups its
// pages open get their windows from `popupWindows` (none without).
class GtkBrowserFactory : public BrowserFactory {
 public:
  explicit GtkBrowserFactory(WebKitEngine& engine, GtkWindowSystem* popupWindows = nullptr)
      : engine_(engine), popupWindows_(popupWindows) {}

  BrowserPtr CreateBrowserSync(const WindowInfo& windowInfo, ClientPtr client, const std::string& url,
                               const BrowserSettings& settings) override;

 private:
  WebKitEngine& engine_;
  GtkWindowSystem* popupWindows_;
};

}  // namespace ostrel
