// Small POSIX helpers shared by the file operations: an owned descriptor,
// whole-file reading and writing, and the test for "nothing is there".
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/file_error_mapping.h"

namespace ostrel {

// A file descriptor that is closed when the object goes away.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool IsValid() const { return fd_ >= 0; }
  int Release();
  void Reset();
  // Closes the descriptor and reports what close() reported (a late write
  // error on some file systems).
  PlatformError Close();

 private:
  int fd_ = -1;
};

// ENOENT and ENOTDIR: nothing is at the path.
bool IsMissing(int errnoValue);

// stat() (following symbolic links) or lstat() (the item itself).
PlatformError StatPath(const std::string& path, bool followLinks, struct stat& info);

// Opens a folder for use with the *at() calls.
PlatformError OpenFolder(const std::string& path, UniqueFd& folder);

// The names in an open folder, "." and ".." left out, in the order the file
// system lists them. The descriptor's own position is not used.
PlatformError ListFolder(int folder, std::vector<std::string>& names);

// Reads a whole regular file. A directory is refused with EISDIR, and any
// other kind of item (a pipe, a device) with EINVAL, before anything is read:
// reading those could block or never end. A file of more than `maxBytes` is
// refused with EFBIG before anything is read (and so is one that grows past
// it while it is read); memory that cannot be had for the bytes is ENOMEM.
PlatformError ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Writes all of `bytes` to `fd`, going on after short writes.
PlatformError WriteAll(int fd, std::string_view bytes);

}  // namespace ostrel
