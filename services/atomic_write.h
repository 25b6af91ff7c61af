// Replacing a file's contents all at once.
#pragma once

#include <string>
#include <string_view>

#include "services/file_error_mapping.h"

namespace ostrel {

// Writes `bytes` as the whole contents of the file at `path`: they go to a
// new hidden file in the same folder, which is flushed to disk and then
// renamed over the target, so the target holds either its old contents or
// all of the new ones, and a failure leaves no new file behind.
//
// - A missing file is created with the usual permissions (0666 less the
//   umask); a replaced file's permission bits, owner and group are kept (the
//   owner and group where the user may set them). The new hidden file is
//   created with those bits (less the umask) before anything is written to
//   it, so it is never readable by more users than the file it replaces.
// - The hidden file is named after the target (".<name>.ostrel-....tmp");
//   one that a save cut short (a crash, SIGKILL) left is removed by the next
//   successful save of the same file. Set-user-ID and
//   set-group-ID are not carried over to new contents.
// - A symbolic link at `path` stays a link: the file it leads to is
//   replaced, in that file's folder.
// - A folder is refused with EISDIR, as is a path ending in "/"; anything
//   that is not a regular file (a device, a pipe) with EINVAL, rather than
//   being replaced by a regular file.
PlatformError AtomicWriteFile(const std::string& path, std::string_view bytes);

}  // namespace ostrel
