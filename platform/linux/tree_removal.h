// Removal of a file-system item for good, with everything in it when it is a
// folder. The walk goes from folder descriptor to folder descriptor
// (openat/fstatat/unlinkat) and never follows a symbolic link: a link met
// anywhere in the tree is removed as itself, so the removal stays inside the
// tree it was asked to remove even while others change it. Plain POSIX, for
// the services and the clean-up tool alike.
#pragma once

namespace ostrel {

struct TreeRemovalOptions {
  // Each folder is first made writable for its owner. Only for trees the
  // caller has just made itself, such as a half-made copy.
  bool unlockFolders = false;
  // Stop at the first failure and leave the rest; otherwise remove what can
  // be removed and go on past what cannot.
  bool stopAtFirstFailure = true;
};

// Removes the item named `name` in the open folder `folder` (AT_FDCWD for the
// working folder). Answers 0, or the errno value of the first failure.
int RemoveTreeAt(int folder, const char* name, const TreeRemovalOptions& options = {});

}  // namespace ostrel
