// The cookie store of WebKit's network session in the UI process.
#pragma once

#include "platform/engine/cookies.h"

namespace ostrel {

class WebKitCookieStore : public CookieStore {
 public:
  // WebKit keeps cookies for "http" and "https" and offers no way to name
  // other schemes; any other list is refused.
  bool SetCookieSupportedSchemes(const std::vector<std::string>& schemes) override;
};

}  // namespace ostrel
