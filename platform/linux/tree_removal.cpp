#include "platform/linux/tree_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ostrel {
namespace {

// The names in an open folder but "." and "..", all read before anything is
// removed so that removing does not disturb the listing. The descriptor's own
// position is left alone.
int ListNames(int folder, std::vector<std::string>& names) {
  const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return errno;
  DIR* listing = ::fdopendir(own);
  if (listing == nullptr) {
    const int error = errno;
    ::close(own);
    return error;
  }
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(listing);
  return error;
}

int RemoveContents(int folder, const TreeRemovalOptions& options) {
  if (options.unlockFolders && ::fchmod(folder, S_IRWXU) != 0) return errno;
  std::vector<std::string> names;
  if (const int error = ListNames(folder, names); error != 0) return error;
  int first = 0;
  for (const std::string& name : names) {
    const int error = RemoveTreeAt(folder, name.c_str(), options);
    if (error == 0) continue;
    if (options.stopAtFirstFailure) return error;
    if (first == 0) first = error;
  }
  return first;
}

}  // namespace

int RemoveTreeAt(int folder, const char* name, const TreeRemovalOptions& options) {
  struct stat info {};
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ::unlinkat(folder, name, 0) == 0 ? 0 : errno;
  // O_NOFOLLOW: a folder swapped for a link since the fstatat is not entered.
  const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return errno;
  const int contents = RemoveContents(inner, options);
  ::close(inner);
  if (contents != 0 && options.stopAtFirstFailure) return contents;
  if (::unlinkat(folder, name, AT_REMOVEDIR) != 0) return contents != 0 ? contents : errno;
  return contents;
}

}  // namespace ostrel
