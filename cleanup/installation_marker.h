// What makes a folder an installation of the application: the bundle's own
// program, Contents/MacOS/ostrel, a regular file on the folder's own mount.
// Two layouts carry it:
// - the bundle itself (Ostrel.app, or a bundle under another name);
// - the folder `make install` fills (PREFIX/lib/ostrel): Ostrel.app and the
//   clean-up tool beside it, and nothing else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "refusal.h"
#include "walked_path.h"

namespace cleanup {

inline constexpr char kBundleName[] = "Ostrel.app";
inline constexpr char kToolName[] = "cleanup";
inline constexpr const char* kMarker[] = {"Contents", "MacOS", "ostrel"};

// An installation found, its folders held open from the check to the
// removal. `levels` runs from the installation folder to the folder that
// holds the marker; in each, `keep` is the entry on the way to the marker.
struct Installation {
  struct Level {
    Fd folder;
    std::string path;  // relative to the installation folder; "" for the folder itself
    std::string keep;
  };
  std::vector<Level> levels;
};

// Looks at the folder NAME in the open folder PARENT. Nothing is followed
// and no mount is crossed on the way to the marker.
std::optional<Refusal> FindInstallation(int parent, const std::string& name, Installation& found);

}  // namespace cleanup
