// Copying an item, with everything in it when it is a folder, to a fresh
// hidden name next to the place it is meant for. The caller then renames the
// copy into place, so a destination is never left half written.
#pragma once

#include <string>

#include "services/file_error_mapping.h"

namespace ostrel {

struct CopyOptions {
  // Copy what a link at the source path leads to, rather than the link.
  // Links inside a copied folder are always copied as links.
  bool followTopLink = true;
  // Give the copies the source items' owner and group where the user may.
  bool keepOwner = false;
};

struct CopyOutcome {
  PlatformError error;
  // The failure came from reading the source rather than making the copy.
  bool atSource = false;
};

// Copies the item at `source` into the open folder `folder` under a fresh
// hidden name, given back in `name`. Every copied item keeps its permission
// bits (set-user-ID and set-group-ID dropped) and its modification time;
// files are flushed to disk. Pipes, devices and sockets are refused with
// EINVAL, and so is a folder that would be copied into itself. On failure
// nothing of the copy is left and `name` is empty.
CopyOutcome CopyToTemporary(const std::string& source, int folder, const CopyOptions& options,
                            std::string& name);

}  // namespace ostrel
