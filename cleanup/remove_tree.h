// Removal of the item at a path, behind a guard that keeps the file-system
// root, the user's home folder with every folder above it, and the standard
// system folders out of reach.
#pragma once

#include <string>
#include <vector>

namespace cleanup {

// Home folders the guard protects: $HOME, and the home of the real user in
// the password database.
std::vector<std::string> ProtectedHomes();

// True when the item at PATH may not be removed. The path is made absolute
// (against the working folder) and walked component by component from "/"
// without following any symbolic link; "." and ".." are taken as they come.
// Protected are:
// - a path that runs through a symbolic link before its last component, or
//   that cannot be walked for any reason but "nothing is there";
// - "/", each of HOMES and every folder that holds one of them, and the
//   standard system folders (/usr, /etc, /var, /home, ...), by name and by
//   file identity, so a bind mount or a link at the end that leads to one of
//   them is refused too.
// A path at which nothing exists is not protected: there is nothing to remove.
bool IsProtectedPath(const std::string& path, const std::vector<std::string>& homes);

// Removes the item at PATH unless it is protected: a folder with its whole
// content, a symbolic link as the link itself; links inside a folder are
// never followed. The folders on the way are held open from the check to the
// removal, so the removal acts on what was checked. Failures are ignored;
// what can be removed is removed.
void RemoveItem(const std::string& path);

}  // namespace cleanup
