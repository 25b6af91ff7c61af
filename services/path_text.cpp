/*
 * Cuts paths apart by scanning backwards for slashes; SplitParent trims the path first, so the
 * name comes out empty only for an empty path or one made of slashes.
 */
#include "services/path_text.h"

namespace ostrel {

std::string WithoutTrailingSlashes(const std::string& path) {
  const std::size_t last = path.find_last_not_of('/');
  if (last == std::string::npos) return path.empty() ? path : std::string("/");
  return path.substr(0, last + 1);
}

bool SplitParent(const std::string& path, std::string& folder, std::string& name) {
  const std::string trimmed = WithoutTrailingSlashes(path);
  const std::size_t slash = trimmed.rfind('/');
  name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  if (slash == std::string::npos) {
    folder.assign(1, '.');
  } else {
    // Skips a run of slashes: in "a//b" the last slash is at 2, the search stops at 0, and the
    // folder is "a".
    const std::size_t folderEnd = trimmed.find_last_not_of('/', slash);
    folder = folderEnd == std::string::npos ? std::string("/") : trimmed.substr(0, folderEnd + 1);
  }
  return !name.empty() && name != "." && name != "..";
}

}  // namespace ostrel
