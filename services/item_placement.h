// Renames that put a finished item in place within one volume, without ever
// leaving the place empty or silently replacing something.
#pragma once

#include <string>

#include "services/file_error_mapping.h"

namespace ostrel {

// Renames `from` to `to` (each relative to its open folder, or to the
// working directory with AT_FDCWD) only when nothing, not even a dangling
// link, is at `to`; EEXIST otherwise. Atomic where the file system can
// refuse to replace; elsewhere `to` is checked just before the rename.
PlatformError RenameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to);

// Puts the item `replacement` in the place of the item `name`, both in
// `folder`. The place never stands empty: where the file system can swap
// two names atomically they are swapped. `replacedNowAt` then tells the name
// under which the replaced item now lies in `folder`, for the caller to
// remove; it is empty when the rename itself did away with it.
PlatformError SwapIn(int folder, const std::string& replacement, const std::string& name,
                     std::string& replacedNowAt);

// What SwapIn does on a file system that cannot swap: a plain rename over
// the item when neither is a folder, else the item is moved aside first and
// moved back if the replacement cannot take its place.
PlatformError SwapInWithoutExchange(int folder, const std::string& replacement, const std::string& name,
                                    std::string& replacedNowAt);

}  // namespace ostrel
