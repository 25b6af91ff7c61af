#include "services/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "services/file_io.h"
#include "services/path_text.h"
#include "services/temporary_name.h"

namespace ostrel {
namespace {

// The most symbolic links followed from the written path, as the kernel's
// own limit.
constexpr int kMaxLinkHops = 40;
// The permission bits carried over from a replaced file.
constexpr mode_t kKeptModeBits = 0777;

PlatformError ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return PlatformError::FromErrno();
    if (static_cast<std::size_t>(length) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(length));
      return PlatformError::Success();
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Follows symbolic links at the last component of `path` to the file that
// is to be written, which need not exist yet.
PlatformError ResolveFinalLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(resolved.c_str(), &info) != 0) {
      return IsMissing(errno) ? PlatformError::Success() : PlatformError::FromErrno();
    }
    if (!S_ISLNK(info.st_mode)) return PlatformError::Success();
    std::string target;
    if (PlatformError error = ReadLink(resolved, target); error.Failed()) return error;
    if (target.empty()) return PlatformError::Posix(ENOENT);
    if (target[0] == '/') {
      resolved = target;
    } else {
      std::string folder;
      std::string name;
      SplitParent(resolved, folder, name);
      resolved = folder + "/" + target;
    }
  }
  return PlatformError::Posix(ELOOP);
}

// Gives the new file the replaced file's owner, group and permission bits.
PlatformError KeepOwnerAndMode(int file, const struct stat& replaced) {
  if ((replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) &&
      ::fchown(file, replaced.st_uid, replaced.st_gid) != 0) {
    // Only a privileged user may give a file away; the owner then changes.
  }
  if (::fchmod(file, replaced.st_mode & kKeptModeBits) != 0) return PlatformError::FromErrno();
  return PlatformError::Success();
}

}  // namespace

PlatformError AtomicWriteFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return PlatformError::Posix(ENOENT);
  if (path.back() == '/') return PlatformError::Posix(EISDIR);
  std::string target;
  if (PlatformError error = ResolveFinalLinks(path, target); error.Failed()) return error;
  std::string folderPath;
  std::string name;
  if (target.back() == '/' || !SplitParent(target, folderPath, name)) return PlatformError::Posix(EISDIR);

  UniqueFd folder;
  if (PlatformError error = OpenFolder(folderPath, folder); error.Failed()) return error;
  struct stat replaced {};
  bool replacing = false;
  if (::fstatat(folder.Get(), name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(replaced.st_mode)) return PlatformError::Posix(EISDIR);
    if (!S_ISREG(replaced.st_mode)) return PlatformError::Posix(EINVAL);
    replacing = true;
  } else if (errno != ENOENT) {
    return PlatformError::FromErrno();
  }

  // The new file is never open to more users than the replaced one, not even
  // while it is being written: it starts with the replaced file's permission
  // bits, narrowed by the umask, and gets exactly them back at the end.
  const mode_t initialMode = replacing ? (replaced.st_mode & kKeptModeBits) : 0666;
  std::string temporary;
  UniqueFd file;
  if (PlatformError error = CreateTemporaryFile(folder.Get(), initialMode, temporary, file, name); error.Failed()) {
    return error;
  }
  PlatformError error = WriteAll(file.Get(), bytes);
  if (!error.Failed() && replacing) error = KeepOwnerAndMode(file.Get(), replaced);
  if (!error.Failed() && ::fsync(file.Get()) != 0) error = PlatformError::FromErrno();
  // The lock on the new file lasts until it has its name, so no other save
  // takes it for something left behind.
  UniqueFd lockHolder(error.Failed() ? -1 : ::fcntl(file.Get(), F_DUPFD_CLOEXEC, 0));
  if (!error.Failed()) error = file.Close();
  if (!error.Failed() && ::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) {
    error = PlatformError::FromErrno();
  }
  if (error.Failed()) {
    file.Reset();
    ::unlinkat(folder.Get(), temporary.c_str(), 0);
    return error;
  }
  lockHolder.Reset();
  // What an earlier save of this file left when it was cut short goes now.
  RemoveAbandonedTemporaryFiles(folder.Get(), name);
  // The new name is on disk too once the folder is flushed. The contents are
  // already in place and visible, so a failure here changes nothing.
  ::fsync(folder.Get());
  return PlatformError::Success();
}

}  // namespace ostrel
