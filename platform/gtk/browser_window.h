// A top-level window that holds one browser's view.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "webkit_browser.h"

namespace ostrel {

struct BrowserWindowOptions {
  std::string title;
  int width = 1000;
  int height = 700;
  bool show = true;
  bool developerExtras = false;
  // Off lets pages from file:// URLs reach each other and any origin.
  bool webSecurity = true;
};

class BrowserWindow {
 public:
  // Makes the window with the view, loads `url`, and reports the browser to
  // its client. Closing the window closes the browser.
  static std::shared_ptr<WebKitBrowser> Open(ClientPtr client, const std::string& url,
                                             const BrowserWindowOptions& options);
};

GtkWindow* WindowOfBrowser(const WebKitBrowser& browser);

}  // namespace ostrel
