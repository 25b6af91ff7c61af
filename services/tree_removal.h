// Removal of an item for good, with everything in it when it is a folder.
// Symbolic links are removed themselves and never followed, so a removal
// stays inside the tree it was asked to remove.
#pragma once

#include <string>

#include "services/file_error_mapping.h"

namespace ostrel {

// True when `path` is the root folder of the file system itself (by
// identity, so "/.", "//" and "/tmp/.." count; a link to "/" does not).
bool IsFileSystemRoot(const std::string& path);

enum class RemovalMode {
  // Folders are taken as they are: one that may not be changed stops the
  // removal.
  AsFound,
  // Each folder is first made writable for its owner. Only for trees the
  // caller has just made itself, such as a half-made copy.
  UnlockFolders,
};

// Removes the item named `name` in the open folder `folder`. Stops at the
// first failure and leaves what is left.
PlatformError RemoveItemAt(int folder, const std::string& name, RemovalMode mode = RemovalMode::AsFound);

// Removes the item at `path`; trailing slashes are ignored, so that a link
// named "link/" is removed and not the contents of the folder it leads to.
// The root of the file system is refused with EPERM, and a path that ends in
// "." or ".." with EINVAL.
PlatformError RemoveItem(const std::string& path);

}  // namespace ostrel
