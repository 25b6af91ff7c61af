// The places the tool never removes, whatever they hold: the file-system
// root, home folders and every folder above them, and the system's own
// folders. Whether a place that passes is an installation is decided later
// (installation_marker.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "refusal.h"
#include "walked_path.h"

namespace cleanup {

// Home folders the guard protects: $HOME, the running user's home in the
// password database, and the home of every other user listed there.
std::vector<std::string> ProtectedHomes();

// Why the walked item may not be removed, or nothing when its place allows
// it. Refused are:
// - "/";
// - each of HOMES and every folder that holds one of them;
// - the standard system folders (/usr, /etc, /opt, /home, /tmp, ...) and
//   everything inside the system's trees (/usr but /usr/local, /etc, /var,
//   /boot, /bin, /lib..., /sbin, /dev, /proc, /run, /sys, /snap).
// Each by canonical name and by file identity: a bind mount or a final link
// that leads to one of them, or a path that runs through a bind mount of a
// system tree, is refused too.
std::optional<Refusal> CheckPlace(const WalkedPath& walked, const std::vector<std::string>& homes);

// True when the item at PATH may not be removed because of its place, or
// because the path runs through a symbolic link or cannot be walked for any
// reason but "nothing is there". A path at which nothing exists is not
// protected: there is nothing to remove.
bool IsProtectedPath(const std::string& path, const std::vector<std::string>& homes);

}  // namespace cleanup
