// Creates browsers in GTK windows.
#pragma once

#include "platform/engine/browser_factory.h"

namespace ostrel {

class GtkBrowserFactory : public BrowserFactory {
 public:
  BrowserPtr CreateBrowserSync(const WindowInfo& windowInfo, ClientPtr client, const std::string& url,
                               const BrowserSettings& settings) override;
};

}  // namespace ostrel
