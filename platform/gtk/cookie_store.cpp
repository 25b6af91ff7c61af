#include "platform/engine/cookies.h"

namespace ostrel {

// WebKit's network session keeps cookies for "http" and "https" and offers
// no way to name other schemes; any other list is refused.
bool SetCookieSupportedSchemes(const std::vector<std::string>& schemes) {
  for (const std::string& scheme : schemes) {
    if (scheme != "http" && scheme != "https") return false;
  }
  return true;
}

}  // namespace ostrel
