// Removal of the item at a path, with a guard that keeps the file-system
// root and the user's home directory out of reach.
#pragma once

#include <string>
#include <vector>

namespace cleanup {

// Home directories the guard protects: $HOME, and the home of the real user
// in the password database.
std::vector<std::string> ProtectedHomes();

// True when PATH names "/" or one of HOMES, in any spelling: extra or
// trailing slashes, "." and ".." components, a relative path, symbolic links
// on the way or at the end, a bind mount. The path is compared by its
// canonical form and by file identity. A path that does not exist is not
// protected, as there is nothing to remove; one whose resolution fails for
// any other reason is.
bool IsProtectedPath(const std::string& path, const std::vector<std::string>& homes);

// Removes the item at PATH: a directory with its whole content, a symbolic
// link as the link itself (links inside a directory are never followed).
// Does nothing for a protected path. Failures are ignored; what can be
// removed is removed.
void RemoveItem(const std::string& path);

}  // namespace cleanup
