#include "platform/linux/tree_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {
namespace {

// Where an item lies: its file system and, where the kernel says, its mount.
struct Place {
  std::uint32_t deviceMajor = 0;
  std::uint32_t deviceMinor = 0;
  bool hasMountId = false;
  std::uint64_t mountId = 0;
};

constexpr unsigned kStatxMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_MNT_ID;

Place PlaceOf(const struct statx& info) {
  Place place;
  place.deviceMajor = info.stx_dev_major;
  place.deviceMinor = info.stx_dev_minor;
  place.hasMountId = (info.stx_mask & STATX_MNT_ID) != 0;
  place.mountId = info.stx_mnt_id;
  return place;
}

bool SamePlace(const Place& a, const Place& b) {
  if (a.deviceMajor != b.deviceMajor || a.deviceMinor != b.deviceMinor) return false;
  return !a.hasMountId || !b.hasMountId || a.mountId == b.mountId;
}

// One removal: its options and, when it stays on one mount, that mount.
struct Removal {
  const TreeRemovalOptions& options;
  Place home;

  int Left(const std::string& path, int error) const {
    if (options.onLeft) options.onLeft(path, error);
    return error;
  }
  bool Strays(const struct statx& info) const { return options.oneFileSystem && !SamePlace(PlaceOf(info), home); }
};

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

int RemoveEntry(const Removal& removal, int folder, const std::string& name, const std::string& path);

// `path` names `folder` for onLeft; empty for the starting folder.
int RemoveContents(const Removal& removal, int folder, const std::string& path, const std::string& keep) {
  const auto below = [&path](const std::string& name) { return path.empty() ? name : path + "/" + name; };
  if (removal.options.unlockFolders && ::fchmod(folder, S_IRWXU) != 0)
    return removal.Left(path.empty() ? "." : path, errno);
  std::vector<std::string> names;
  if (const int error = ListNames(folder, names); error != 0) return removal.Left(path.empty() ? "." : path, error);
  int first = 0;
  for (const std::string& name : names) {
    if (!keep.empty() && name == keep) continue;
    const int error = RemoveEntry(removal, folder, name, below(name));
    if (error == 0) continue;
    if (removal.options.stopAtFirstFailure) return error;
    if (first == 0) first = error;
  }
  return first;
}

int RemoveEntry(const Removal& removal, int folder, const std::string& name, const std::string& path) {
  struct statx info {};
  if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxMask, &info) != 0)
    return removal.Left(path, errno);
  if (removal.Strays(info)) return removal.Left(path, EXDEV);
  if (!S_ISDIR(info.stx_mode)) return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : removal.Left(path, errno);
  // O_NOFOLLOW: a folder swapped for a link since the statx is not entered.
  const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return removal.Left(path, errno);
  if (removal.options.oneFileSystem) {
    // What was opened is what was looked at: a mount made on it, or another
    // folder moved to its name, in between is not entered.
    struct statx opened {};
    const bool same = ::statx(inner, "", AT_EMPTY_PATH, kStatxMask, &opened) == 0 && !removal.Strays(opened) &&
                      opened.stx_ino == info.stx_ino;
    if (!same) {
      ::close(inner);
      return removal.Left(path, EXDEV);
    }
  }
  const int contents = RemoveContents(removal, inner, path, {});
  ::close(inner);
  if (contents != 0 && removal.options.stopAtFirstFailure) return contents;
  if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0) return contents != 0 ? contents : removal.Left(path, errno);
  return contents;
}

// The removal starting in `folder`, with the mount it stays on when asked.
int StartRemoval(int folder, const TreeRemovalOptions& options, Removal& removal) {
  if (!options.oneFileSystem) return 0;
  struct statx info {};
  if (::statx(folder, "", AT_EMPTY_PATH, kStatxMask, &info) != 0) return errno;
  removal.home = PlaceOf(info);
  return 0;
}

}  // namespace

int RemoveTreeAt(int folder, const char* name, const TreeRemovalOptions& options) {
  Removal removal{options, {}};
  if (const int error = StartRemoval(folder, options, removal); error != 0) return removal.Left(name, error);
  return RemoveEntry(removal, folder, name, name);
}

int RemoveFolderContents(int folder, const TreeRemovalOptions& options, const std::string& keep) {
  Removal removal{options, {}};
  if (const int error = StartRemoval(folder, options, removal); error != 0) return removal.Left(".", error);
  return RemoveContents(removal, folder, {}, keep);
}

}  // namespace ostrel
