// Opening the about page from the main page.
#pragma once

#include <string>

#include "client/about_window.h"

namespace ostrel {

inline constexpr char kAboutPagePath[] = "/Contents/www/ostrel/about.html";

// The script that opens the about page of the bundle at `bundlePath`
// through window.open, the address written as a string literal.
std::string OpenAboutScript(const std::string& bundlePath);

}  // namespace ostrel
