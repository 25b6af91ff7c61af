// The engine's cookie store.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

class CookieStore {
 public:
  virtual ~CookieStore() = default;
  // Names the URL schemes whose responses may set cookies; false when the
  // store cannot keep cookies for one of them.
  virtual bool SetCookieSupportedSchemes(const std::vector<std::string>& schemes) = 0;
};

}  // namespace ostrel
