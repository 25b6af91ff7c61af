/*
 * Blanks one exact, case-sensitive title; all others pass through unchanged.
 */
#include "window_title.h"

namespace ostrel {

std::string WindowTitleForPageTitle(const std::string& pageTitle) {
  return pageTitle == "about.html" ? std::string() : pageTitle;
}

}  // namespace ostrel
