/*
 * Splits a path into an open parent folder and a last name, so that the removal itself works
 * relative to a descriptor, and wraps the errno it yields in a PlatformError.
 */
#include "services/tree_removal.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/linux/tree_removal.h"
#include "services/file_io.h"
#include "services/path_text.h"

namespace ostrel {

bool IsFileSystemRoot(const std::string& path) {
  struct stat item {};
  struct stat root {};
  // A path that cannot be examined counts as not the root, which leaves RemoveItem's later steps
  // to report the failure.
  if (path.empty() || ::lstat(path.c_str(), &item) != 0 || ::lstat("/", &root) != 0) return false;
  return S_ISDIR(item.st_mode) && item.st_dev == root.st_dev && item.st_ino == root.st_ino;
}

PlatformError RemoveItemAt(int folder, const std::string& name, RemovalMode mode) {
  TreeRemovalOptions options;
  options.unlockFolders = mode == RemovalMode::UnlockFolders;
  const int error = RemoveTreeAt(folder, name.c_str(), options);
  return error == 0 ? PlatformError::Success() : PlatformError::Posix(error);
}
PlatformError RemoveItem(const std::string& path) {
  if (path.empty()) return PlatformError::Posix(ENOENT);
  // Tested before the split, so "/tmp/.." gets EPERM here rather than EINVAL for its last part.
  if (IsFileSystemRoot(path)) return PlatformError::Posix(EPERM);
  std::string folderPath;
  std::string name;
  if (!SplitParent(path, folderPath, name)) return PlatformError::Posix(EINVAL);
  UniqueFd folder;
  if (PlatformError error = OpenFolder(folderPath, folder); error.Failed()) return error;
  return RemoveItemAt(folder.Get(), name);
}

}  // namespace ostrel
