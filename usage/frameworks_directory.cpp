/*
 * Works on the text of paths alone, so no folder has to exist.
 */
#include "usage/frameworks_directory.h"

namespace ostrel {

std::optional<std::string> FrameworksDirectoryFromExecutable(const std::string& executablePath) {
  std::string path = executablePath;
  for (int component = 0; component < 2; ++component) {
    const auto slash = path.rfind('/');
    // For "/A" the first pass leaves an empty path, and the second ends here.
    if (slash == std::string::npos || path.empty()) return std::nullopt;
    path.erase(slash);
  }
  return path + "/Frameworks";
}

std::string WithoutTrailingSlashes(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

}  // namespace ostrel
