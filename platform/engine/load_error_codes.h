// The engine's error numbers for failed loads: negative, as the
// embedded-browser SDK numbers them, translated from the web view's errors
// (GLib error domains and codes) by a fixed table.
#pragma once

#include <string>

namespace ostrel {

// The number for an error of `domain` (the error domain's name) and `code`;
// errors the table does not list are -2 (failed).
int EngineErrorCode(const std::string& domain, int code);

}  // namespace ostrel
