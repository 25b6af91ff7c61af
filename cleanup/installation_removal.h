// Removal of an installation folder: the path is walked and checked (its
// place, then the bundle marker), and the installation is removed without
// leaving its file system. The marker goes last, so a removal that could
// not finish can be run again.
#pragma once

#include <string>
#include <vector>

#include "refusal.h"

namespace cleanup {

// An item that stayed, and why (an errno value; EXDEV: another file system
// is mounted there, so it was skipped).
struct LeftItem {
  std::string path;
  int error = 0;
};

struct CleanupResult {
  enum class Outcome {
    Removed,        // the location is gone
    PartlyRemoved,  // what is in `left` stayed, and the marker with it
    Refused,        // nothing was removed: `refusal` says why
    Missing,        // nothing is at the location
  };
  Outcome outcome = Outcome::Refused;
  // The location: its canonical path once walked, else the path as given.
  std::string location;
  Refusal refusal;
  std::vector<LeftItem> left;
};

// Removes the installation at PATH unless it is refused; HOMES are the home
// folders to protect (ProtectedHomes()).
CleanupResult RemoveInstallation(const std::string& path, const std::vector<std::string>& homes);

}  // namespace cleanup
