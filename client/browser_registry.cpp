/*
 * Keeps two process-wide containers as function statics, created on first use and returned by
 * reference, so a change by one caller is seen by the others.
 */
#include "browser_registry.h"

namespace ostrel {

std::map<ViewHandle, BrowserPtr>& BrowsersByView() {
  static std::map<ViewHandle, BrowserPtr> browsers;
  return browsers;
}

std::vector<std::string>& DroppedFilePaths() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace ostrel
