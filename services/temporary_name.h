// Fresh hidden names for items that are being made next to the item they
// will replace, so that they lie on the same volume and can be renamed into
// place.
#pragma once

#include <sys/types.h>

#include <string>

#include "services/file_error_mapping.h"
#include "services/file_io.h"

namespace ostrel {

// True for the names that NewTemporaryName gives, for any target.
bool IsTemporaryName(const std::string& name);

// ".ostrel-" followed by twelve random letters and digits, and ".tmp". With
// a target name, the hidden target name goes first: ".<target>.ostrel-....tmp",
// so that what is left of a save can be told from the target's name; a target
// name too long for that gets the plain form.
std::string NewTemporaryName(const std::string& target = "");

// True when `name` is a name NewTemporaryName(target) can give, in the form
// that carries `target`.
bool IsTemporaryNameFor(const std::string& name, const std::string& target);

// Creates a new, empty file under a fresh name in `folder`, open for
// writing, and holds an exclusive flock() on it for as long as the file is
// open (through any descriptor that shares it): a file of ours that nobody
// holds is what a writer that died left behind. `mode` is reduced by the
// umask, as for any new file. `target` as for NewTemporaryName.
PlatformError CreateTemporaryFile(int folder, mode_t mode, std::string& name, UniqueFd& file,
                                  const std::string& target = "");

// Removes the files named for `target` (IsTemporaryNameFor) in `folder` that
// belong to this user and that no live writer holds. Failures are ignored.
void RemoveAbandonedTemporaryFiles(int folder, const std::string& target);

// Creates a new, empty folder under a fresh name in `folder`.
PlatformError CreateTemporaryFolder(int folder, mode_t mode, std::string& name);

// Creates a symbolic link to `target` under a fresh name in `folder`.
PlatformError CreateTemporaryLink(int folder, const std::string& target, std::string& name);

}  // namespace ostrel
