/*
 * Renames items by name, relative to open folder descriptors, and reports failures from errno as a
 * PlatformError. RenameWithoutReplacing and SwapIn first ask the kernel to do the whole job in one
 * renameat2 call. Only when that answers EINVAL do they go on to existence checks and plain
 * renames.
 */
#include "services/item_placement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/temporary_name.h"

namespace ostrel {
namespace {

PlatformError Rename(int fromFolder, const std::string& from, int toFolder, const std::string& to,
                     unsigned int flags) {
  const int result = flags == 0 ? ::renameat(fromFolder, from.c_str(), toFolder, to.c_str())
                                : ::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), flags);
  return result == 0 ? PlatformError::Success() : PlatformError::FromErrno();
}

bool Exists(int folder, const std::string& name, struct stat& info) {
  // The link itself is examined, not its target, so a dangling link counts as existing.
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

PlatformError RenameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
  const PlatformError error = Rename(fromFolder, from, toFolder, to, RENAME_NOREPLACE);
  // EINVAL: this file system cannot refuse to replace (or the rename is
  // impossible, which the plain rename below reports again).
  if (!error.IsPosix(EINVAL)) return error;
  struct stat info {};
  if (Exists(toFolder, to, info)) return PlatformError::Posix(EEXIST);
  return Rename(fromFolder, from, toFolder, to, 0);
}

PlatformError SwapIn(int folder, const std::string& replacement, const std::string& name,
                     std::string& replacedNowAt) {
  replacedNowAt.clear();
  const PlatformError error = Rename(folder, replacement, folder, name, RENAME_EXCHANGE);
  if (error.IsPosix(EINVAL)) return SwapInWithoutExchange(folder, replacement, name, replacedNowAt);
  // After an exchange the old item carries the replacement's former name.
  if (!error.Failed()) replacedNowAt = replacement;
  return error;
}

PlatformError SwapInWithoutExchange(int folder, const std::string& replacement, const std::string& name,
                                    std::string& replacedNowAt) {
  replacedNowAt.clear();
  struct stat replacing {};
  struct stat replaced {};
  // The checks stop at the first failure, so errno still belongs to the lookup that failed.
  if (!Exists(folder, replacement, replacing) || !Exists(folder, name, replaced)) return PlatformError::FromErrno();
  // A plain rename replaces one non-folder with another in a single step. It cannot put a file
  // over a folder or a folder over a file, nor replace a filled folder, hence the detour below.
  if (!S_ISDIR(replacing.st_mode) && !S_ISDIR(replaced.st_mode)) {
    return Rename(folder, replacement, folder, name, 0);
  }
  const std::string aside = NewTemporaryName();
  if (PlatformError moved = RenameWithoutReplacing(folder, name, folder, aside); moved.Failed()) return moved;
  if (PlatformError placed = RenameWithoutReplacing(folder, replacement, folder, name); placed.Failed()) {
    Rename(folder, aside, folder, name, 0);
    // The caller gets the error that stopped the replacement, not the outcome of moving the old
    // item back.
    return placed;
  }
  replacedNowAt = aside;
  return PlatformError::Success();
}

}  // namespace ostrel
