/*
 * Wraps the raw descriptor calls so that a failure comes back as a PlatformError and a descriptor
 * is closed on early returns as well. UniqueFd owns one descriptor, with -1 for none, and gives it
 * up through Release. The folder and file readers keep what they open in a UniqueFd, while
 * WriteAll works on a descriptor that stays the caller's.
 */
#include "services/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <utility>

namespace ostrel {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a move onto itself would close the descriptor it is meant to keep.
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() { return std::exchange(fd_, -1); }

void UniqueFd::Reset() {
  // Release sets fd_ to -1 before close() runs, so a later Reset or the destructor cannot close a
  // number that has been reused.
  if (fd_ >= 0) ::close(Release());
}

PlatformError UniqueFd::Close() {
  if (fd_ < 0) return PlatformError::Success();
  // On Linux the descriptor is gone even when close() fails; never retry.
  if (::close(Release()) != 0 && errno != EINTR) return PlatformError::FromErrno();
  return PlatformError::Success();
}

bool IsMissing(int errnoValue) { return errnoValue == ENOENT || errnoValue == ENOTDIR; }

PlatformError StatPath(const std::string& path, bool followLinks, struct stat& info) {
  const int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return result == 0 ? PlatformError::Success() : PlatformError::FromErrno();
}

PlatformError OpenFolder(const std::string& path, UniqueFd& folder) {
  folder = UniqueFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder.IsValid() ? PlatformError::Success() : PlatformError::FromErrno();
}

PlatformError ListFolder(int folder, std::vector<std::string>& names) {
  names.clear();
  // Opening "." again gives a separate read position, and closedir() later closes this descriptor,
  // not the caller's.
  UniqueFd own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!own.IsValid()) return PlatformError::FromErrno();
  DIR* listing = ::fdopendir(own.Get());
  if (listing == nullptr) return PlatformError::FromErrno();
  own.Release();  // the listing owns it now

  PlatformError error;
  for (;;) {
    // readdir() returns null both at the end and on failure. Only errno tells them apart, so it is
    // cleared before each call, and a value still 0 becomes Success.
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) {
      error = PlatformError::FromErrno();
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  ::closedir(listing);
  if (error.Failed()) names.clear();
  return error;
}

PlatformError ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsValid()) return PlatformError::FromErrno();
  struct stat info {};
  // Asking the open descriptor, not the path, means the item checked is the item read.
  if (::fstat(file.Get(), &info) != 0) return PlatformError::FromErrno();
  if (S_ISDIR(info.st_mode)) return PlatformError::Posix(EISDIR);
  if (!S_ISREG(info.st_mode)) return PlatformError::Posix(EINVAL);
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return PlatformError::FromErrno();
  }

  // The size is known before a byte is read: a file too large to hand over
  // is refused at once, whatever it holds (a sparse file of a terabyte
  // reads as fast as the disk can give zeros).
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return PlatformError::Posix(EFBIG);

  try {
    // The size is only a hint for the allocation; the loop reads until read() returns 0.
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
      if (count == 0) break;
      if (count < 0) {
        if (errno == EINTR) continue;
        const PlatformError error = PlatformError::FromErrno();
        bytes.clear();
        return error;
      }
      // The file may have grown since fstat(). With a limit of 100, 90 bytes held and 20 just read
      // make 110, which is refused before the append.
      if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
        bytes = std::string();
        return PlatformError::Posix(EFBIG);
      }
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
  } catch (const std::bad_alloc&) {
    bytes = std::string();
    return PlatformError::Posix(ENOMEM);
  }
  return PlatformError::Success();
}

PlatformError WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return PlatformError::FromErrno();
    }
    // No progress on a non-empty rest would otherwise loop forever.
    if (count == 0) return PlatformError::Posix(EIO);
    // After 4 of 10 bytes are written, the next round starts at the fifth with 6 left.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return PlatformError::Success();
}

}  // namespace ostrel
