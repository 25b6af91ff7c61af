// Removal of a file-system item for good, with everything in it when it is a
// folder. The walk goes from folder descriptor to folder descriptor
// (openat/statx/unlinkat) and never follows a symbolic link: a link met
// anywhere in the tree is removed as itself, so the removal stays inside the
// tree it was asked to remove even while others change it. Plain POSIX and
// Linux, for the services and the clean-up tool alike.
#pragma once

#include <functional>
#include <string>

namespace ostrel {

struct TreeRemovalOptions {
  // Each folder is first made writable for its owner. Only for trees the
  // caller has just made itself, such as a half-made copy.
  bool unlockFolders = false;
  // Stop at the first failure and leave the rest; otherwise remove what can
  // be removed and go on past what cannot.
  bool stopAtFirstFailure = true;
  // Stay on the mount of the folder the removal starts in, like
  // `rm --one-file-system`: an item on another mount (a mount point, or a
  // bind mount even of the same file system) is left as it is, with all it
  // holds, as a failure EXDEV. Mounts are told apart by their mount id where
  // the kernel reports one (Linux 5.8 and later), else by device.
  bool oneFileSystem = false;
  // Told of each item that stays: its path below the starting folder and
  // the errno value. A folder that stays only because something in it stayed
  // is not told again.
  std::function<void(const std::string& path, int error)> onLeft;
};

// Removes the item named `name` in the open folder `folder` (AT_FDCWD for the
// working folder). Answers 0, or the errno value of the first failure.
int RemoveTreeAt(int folder, const char* name, const TreeRemovalOptions& options = {});

// Removes everything in the open folder `folder` but the entry named `keep`
// (nothing is kept when it is empty); the folder itself stays. Answers 0, or
// the errno value of the first failure.
int RemoveFolderContents(int folder, const TreeRemovalOptions& options = {}, const std::string& keep = {});

}  // namespace ostrel
