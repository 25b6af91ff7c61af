/*
 * Accepts a list only if each scheme is exactly "http" or "https"; an empty list passes.
 */
#include "platform/gtk/cookie_store.h"

namespace ostrel {

bool WebKitCookieStore::SetCookieSupportedSchemes(const std::vector<std::string>& schemes) {
  for (const std::string& scheme : schemes) {
    if (scheme != "http" && scheme != "https") return false;
  }
  return true;
}

}  // namespace ostrel
