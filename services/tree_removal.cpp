#include "services/tree_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "services/file_io.h"
#include "services/path_text.h"

namespace ostrel {
namespace {

PlatformError RemoveContents(int folder, RemovalMode mode) {
  if (mode == RemovalMode::UnlockFolders && ::fchmod(folder, S_IRWXU) != 0) return PlatformError::FromErrno();
  std::vector<std::string> names;
  if (PlatformError error = ListFolder(folder, names); error.Failed()) return error;
  for (const std::string& name : names) {
    if (PlatformError error = RemoveItemAt(folder, name, mode); error.Failed()) return error;
  }
  return PlatformError::Success();
}

}  // namespace

bool IsFileSystemRoot(const std::string& path) {
  struct stat item {};
  struct stat root {};
  if (path.empty() || ::lstat(path.c_str(), &item) != 0 || ::lstat("/", &root) != 0) return false;
  return S_ISDIR(item.st_mode) && item.st_dev == root.st_dev && item.st_ino == root.st_ino;
}

PlatformError RemoveItemAt(int folder, const std::string& name, RemovalMode mode) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return PlatformError::FromErrno();
  if (!S_ISDIR(info.st_mode)) {
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? PlatformError::Success() : PlatformError::FromErrno();
  }
  {
    UniqueFd inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.IsValid()) return PlatformError::FromErrno();
    if (PlatformError error = RemoveContents(inner.Get(), mode); error.Failed()) return error;
  }
  return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 ? PlatformError::Success()
                                                            : PlatformError::FromErrno();
}

PlatformError RemoveItem(const std::string& path) {
  if (path.empty()) return PlatformError::Posix(ENOENT);
  if (IsFileSystemRoot(path)) return PlatformError::Posix(EPERM);
  std::string folderPath;
  std::string name;
  if (!SplitParent(path, folderPath, name)) return PlatformError::Posix(EINVAL);
  UniqueFd folder;
  if (PlatformError error = OpenFolder(folderPath, folder); error.Failed()) return error;
  return RemoveItemAt(folder.Get(), name);
}

}  // namespace ostrel
