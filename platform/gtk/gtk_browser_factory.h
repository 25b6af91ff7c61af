// Creates browsers in GTK windows.
#pragma once

#include "platform/engine/browser_factory.h"

namespace ostrel {

class WebKitEngine;

// Every browser it makes lives in `engine`'s web context.
class GtkBrowserFactory : public BrowserFactory {
 public:
  explicit GtkBrowserFactory(WebKitEngine& engine) : engine_(engine) {}

  BrowserPtr CreateBrowserSync(const WindowInfo& windowInfo, ClientPtr client, const std::string& url,
                               const BrowserSettings& settings) override;

 private:
  WebKitEngine& engine_;
};

}  // namespace ostrel
