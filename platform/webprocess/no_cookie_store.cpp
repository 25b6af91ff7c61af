#include "platform/engine/cookies.h"

namespace ostrel {

// Cookies belong to the UI process's network session.
bool SetCookieSupportedSchemes(const std::vector<std::string>&) { return false; }

}  // namespace ostrel
