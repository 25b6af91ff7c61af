// The engine's cookie store.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// Names the URL schemes whose responses may set cookies. Answers false where
// the process has no cookie store (the web process).
bool SetCookieSupportedSchemes(const std::vector<std::string>& schemes);

}  // namespace ostrel
