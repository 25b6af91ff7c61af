/*
 * Builds the one-line script that opens the about page by its file address.
 */
#include "about_window.h"

#include "javascript_literal.h"

namespace ostrel {

std::string OpenAboutScript(const std::string& bundlePath) {
  return "window.open(" + JavaScriptStringLiteral("file://" + bundlePath + kAboutPagePath) + ");";
}

}  // namespace ostrel
