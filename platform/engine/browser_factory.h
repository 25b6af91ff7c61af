// Creating browsers in the UI process.
#pragma once

#include <string>
#include <vector>

#include "client.h"
#include "window_info.h"

namespace ostrel {

struct BrowserSettings {
  bool webSecurityDisabled = false;
  // A style sheet applied to every page, as a URL (a data: URL here).
  std::string userStyleSheetLocation;
  // The documents the style sheet applies to, as locations of the forms
  // "scheme:", "scheme://host[:port]" and "file:///folder/"; every
  // document when empty.
  std::vector<std::string> userStyleSheetDocuments;
};

class BrowserFactory {
 public:
  virtual ~BrowserFactory() = default;
  // Creates the browser in `windowInfo`'s parent view and starts loading
  // `url`; the client hears OnAfterCreated before this returns.
  virtual BrowserPtr CreateBrowserSync(const WindowInfo& windowInfo, ClientPtr client, const std::string& url,
                                       const BrowserSettings& settings) = 0;
};

}  // namespace ostrel
