// Fresh hidden names for items that are being made next to the item they
// will replace, so that they lie on the same volume and can be renamed into
// place.
#pragma once

#include <sys/types.h>

#include <string>

#include "services/file_error_mapping.h"
#include "services/file_io.h"

namespace ostrel {

// True for the names that NewTemporaryName gives.
bool IsTemporaryName(const std::string& name);

// ".ostrel-" followed by twelve random letters and digits, and ".tmp".
std::string NewTemporaryName();

// Creates a new, empty file under a fresh name in `folder`, open for
// writing. `mode` is reduced by the umask, as for any new file.
PlatformError CreateTemporaryFile(int folder, mode_t mode, std::string& name, UniqueFd& file);

// Creates a new, empty folder under a fresh name in `folder`.
PlatformError CreateTemporaryFolder(int folder, mode_t mode, std::string& name);

// Creates a symbolic link to `target` under a fresh name in `folder`.
PlatformError CreateTemporaryLink(int folder, const std::string& target, std::string& name);

}  // namespace ostrel
