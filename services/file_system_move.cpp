// The operations that move, copy or remove whole items: RenameFile,
// DeleteFile and CopyFile. Each names the item itself: trailing slashes are
// ignored, so "link/" is the link, not the folder it leads to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/file_error_mapping.h"
#include "services/file_io.h"
#include "services/file_system.h"
#include "services/item_placement.h"
#include "services/path_text.h"
#include "services/tree_copy.h"
#include "services/tree_removal.h"

namespace ostrel::file_system {
namespace {

BridgeError MapRead(const PlatformError& error) { return FileErrorMapping(error, FileErrorVariant::Read); }
BridgeError MapWrite(const PlatformError& error) { return FileErrorMapping(error, FileErrorVariant::Write); }

constexpr PlatformError kDestinationInTheWay = PlatformError::FileCode(file_error_code::kWriteFileExists);

// Opens the folder that is to hold `path` and names the item in it.
PlatformError OpenDestination(const std::string& path, UniqueFd& folder, std::string& name) {
  if (path.empty()) return PlatformError::Posix(ENOENT);
  std::string folderPath;
  if (!SplitParent(path, folderPath, name)) return PlatformError::Posix(EINVAL);
  return OpenFolder(folderPath, folder);
}

// A move between volumes: a complete copy is put at the new path, and only
// then is the original removed. The copy keeps links as links and, where
// permitted, the owner.
PlatformError MoveAcrossVolumes(const std::string& from, const std::string& to) {
  UniqueFd folder;
  std::string name;
  if (PlatformError error = OpenDestination(to, folder, name); error.Failed()) return error;
  std::string temporary;
  const CopyOutcome copied =
      CopyToTemporary(from, folder.Get(), CopyOptions{.followTopLink = false, .keepOwner = true}, temporary);
  if (copied.error.Failed()) return copied.error;
  if (PlatformError placed = RenameWithoutReplacing(folder.Get(), temporary, folder.Get(), name); placed.Failed()) {
    RemoveItemAt(folder.Get(), temporary, RemovalMode::UnlockFolders);
    return placed;
  }
  return RemoveItem(from);
}

}  // namespace

BridgeError RenameFile(const std::string& oldPath, const std::string& newPath) {
  const std::string from = WithoutTrailingSlashes(oldPath);
  const std::string to = WithoutTrailingSlashes(newPath);
  struct stat info {};
  // Anything at the new path stays, a link that leads nowhere included.
  if (!StatPath(to, /*followLinks=*/false, info).Failed()) return BridgeError::FileExists;
  PlatformError error = RenameWithoutReplacing(AT_FDCWD, from, AT_FDCWD, to);
  if (error.IsPosix(EXDEV)) error = MoveAcrossVolumes(from, to);
  return MapWrite(error);
}

BridgeError DeleteFile(const std::string& path, bool allowDirectory) {
  const std::string item = WithoutTrailingSlashes(path);
  struct stat target {};
  if (PlatformError followed = StatPath(item, /*followLinks=*/true, target); followed.Failed()) {
    // A link that leads nowhere, or around in a circle, can still be removed.
    struct stat self {};
    if (StatPath(item, /*followLinks=*/false, self).Failed() || !S_ISLNK(self.st_mode)) return MapWrite(followed);
  } else if (!allowDirectory && S_ISDIR(target.st_mode)) {
    return BridgeError::NotAFile;
  }
  return MapWrite(RemoveItem(item));
}

BridgeError CopyFile(const std::string& sourcePath, const std::string& destinationPath) {
  const std::string source = WithoutTrailingSlashes(sourcePath);
  const std::string destination = WithoutTrailingSlashes(destinationPath);

  // The source must be there and readable; a copy that cannot be made is
  // never reported as made.
  struct stat sourceInfo {};
  if (PlatformError error = StatPath(source, /*followLinks=*/true, sourceInfo); error.Failed()) return MapRead(error);
  if (::faccessat(AT_FDCWD, source.c_str(), R_OK, AT_EACCESS) != 0) return MapRead(PlatformError::FromErrno());

  UniqueFd folder;
  std::string name;
  if (PlatformError error = OpenDestination(destination, folder, name); error.Failed()) return MapWrite(error);
  struct stat existing {};
  const bool replacing = ::fstatat(folder.Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!replacing && errno != ENOENT) return MapWrite(PlatformError::FromErrno());
  // An item that cannot be read is left alone; a readable one is replaced,
  // whatever its kind.
  if (replacing && ::faccessat(folder.Get(), name.c_str(), R_OK, AT_EACCESS) != 0) {
    return MapWrite(kDestinationInTheWay);
  }

  // The copy is made in full next to the destination before it takes the
  // destination's place, so a failed copy leaves the destination as it was.
  std::string temporary;
  const CopyOutcome copied = CopyToTemporary(source, folder.Get(), CopyOptions{}, temporary);
  if (copied.error.Failed()) return copied.atSource ? MapRead(copied.error) : MapWrite(copied.error);

  std::string replacedNowAt;
  PlatformError placed;
  if (replacing) {
    placed = SwapIn(folder.Get(), temporary, name, replacedNowAt);
    if (placed.Failed()) placed = kDestinationInTheWay;
  } else {
    placed = RenameWithoutReplacing(folder.Get(), temporary, folder.Get(), name);
  }
  if (placed.Failed()) {
    RemoveItemAt(folder.Get(), temporary, RemovalMode::UnlockFolders);
    return MapWrite(placed);
  }
  if (!replacedNowAt.empty()) return MapWrite(RemoveItemAt(folder.Get(), replacedNowAt));
  return BridgeError::None;
}

}  // namespace ostrel::file_system
