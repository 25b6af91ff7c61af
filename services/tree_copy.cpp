/*
 * Copies a file, folder tree or symbolic link to a fresh temporary name in a destination folder,
 * without renaming it into place. CopyToTemporary hands the work to CopyTopItem, which sets the
 * name once something exists under it; folders are then walked by CopyFolderContents and
 * CopyEntry, which call each other. New files and folders start with owner-only access and get the
 * source's attributes after their contents. The first failure ends the walk and travels back as an
 * error with a flag for the side it arose on, and CopyToTemporary then removes the partial copy.
 */
#include "services/tree_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "services/file_io.h"
#include "services/temporary_name.h"
#include "services/tree_removal.h"

namespace ostrel {
namespace {

// Permission bits and the sticky bit; set-user-ID and set-group-ID are not
// handed on to a copy.
constexpr mode_t kKeptModeBits = S_ISVTX | 0777;
// The deepest folder walk that IsWithinTree makes.
constexpr int kMaxDepth = 4096;

// The flag is true when the source is at fault and false for the copy. Both helpers read errno, so
// they must come right after the failed call.
CopyOutcome SourceFailure() { return {PlatformError::FromErrno(), true}; }
CopyOutcome CopyFailure() { return {PlatformError::FromErrno(), false}; }
CopyOutcome Refused(bool atSource) { return {PlatformError::Posix(EINVAL), atSource}; }

bool SameItem(const struct stat& a, const struct stat& b) {
  // An inode number is unique only within its device, so both must match.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the folder `folder` is the folder `tree` or lies inside it.
bool IsWithinTree(int folder, const struct stat& tree) {
  // Climbs from the folder through ".." and compares identities rather than path text, so links
  // and different spellings of a path do not matter. O_PATH avoids needing read permission on the
  // folders.
  UniqueFd current(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (int depth = 0; current.IsValid() && depth < kMaxDepth; ++depth) {
    struct stat here {};
    if (::fstat(current.Get(), &here) != 0) return false;
    if (SameItem(here, tree)) return true;
    UniqueFd parent(::openat(current.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat above {};
    // At the root, ".." is the root itself, which ends the climb.
    if (!parent.IsValid() || ::fstat(parent.Get(), &above) != 0 || SameItem(above, here)) return false;
    current = std::move(parent);
  }
  return false;
}

// Owner (where permitted), permission bits and times, set last, after the
// contents, so that a read-only folder can still be filled.
CopyOutcome ApplyAttributes(int fd, const struct stat& source, const CopyOptions& options) {
  if (options.keepOwner && ::fchown(fd, source.st_uid, source.st_gid) != 0) {
    // Only a privileged user may give an item away; the copy then stays ours.
  }
  // A source mode of 04755 gives 0755 here, while 01777 stays 01777.
  if (::fchmod(fd, source.st_mode & kKeptModeBits) != 0) return CopyFailure();
  const timespec times[2] = {source.st_atim, source.st_mtim};
  // Writing contents changes the modification time, so the times have to be set after the last
  // write.
  if (::futimens(fd, times) != 0) return CopyFailure();
  return {};
}

CopyOutcome CopyFileData(int from, int to, const struct stat& source, const CopyOptions& options) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      // A read interrupted by a signal moved no data and is simply repeated.
      if (errno == EINTR) continue;
      return SourceFailure();
    }
    const PlatformError written = WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(count)));
    if (written.Failed()) return {written, false};
  }
  if (CopyOutcome applied = ApplyAttributes(to, source, options); applied.error.Failed()) return applied;
  // Syncing after the attributes lets one call cover both them and the data, and brings delayed
  // write errors to light before success is reported.
  if (::fsync(to) != 0) return CopyFailure();
  return {};
}

// Opens a source file for reading and checks that it is (still) a regular
// file; opening never blocks on a pipe.
CopyOutcome OpenSourceFile(int folder, const std::string& name, bool followLink, UniqueFd& file) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
  file = UniqueFd(::openat(folder, name.c_str(), flags));
  if (!file.IsValid()) return SourceFailure();
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return SourceFailure();
  // The check is on the open descriptor, since the name may have come to mean something else after
  // the caller's stat.
  if (!S_ISREG(info.st_mode)) return Refused(true);
  return {};
}

// Declared ahead because CopyFolderContents and CopyEntry recurse into each other.
CopyOutcome CopyEntry(int fromFolder, const std::string& name, int toFolder, const CopyOptions& options);

CopyOutcome CopyFolderContents(int from, int to, const struct stat& source, const CopyOptions& options) {
  std::vector<std::string> names;
  if (PlatformError listed = ListFolder(from, names); listed.Failed()) return {listed, true};
  // In name order, so that a copy goes the same way on every file system.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // What was copied so far stays in place here; CopyToTemporary removes the whole tree.
    if (CopyOutcome copied = CopyEntry(from, name, to, options); copied.error.Failed()) return copied;
  }
  // Creating entries needs write permission and changes the folder's times, so its own attributes
  // wait until the entries are done.
  return ApplyAttributes(to, source, options);
}

void KeepLinkOwner(int folder, const std::string& name, const struct stat& source, const CopyOptions& options) {
  if (options.keepOwner &&
      ::fchownat(folder, name.c_str(), source.st_uid, source.st_gid, AT_SYMLINK_NOFOLLOW) != 0) {
    // As for files: kept only where permitted.
  }
}

PlatformError ReadLinkAt(int folder, const std::string& name, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (length < 0) return PlatformError::FromErrno();
    // readlinkat cuts a long target without an error, so a full buffer may hold only part of it.
    // 255 bytes fit the first time; 256 fill the buffer and are read again with 512.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(length));
      return PlatformError::Success();
    }
    buffer.resize(buffer.size() * 2);
  }
}

// An item inside a copied folder, under the same name, links not followed.
CopyOutcome CopyEntry(int fromFolder, const std::string& name, int toFolder, const CopyOptions& options) {
  struct stat info {};
  if (::fstatat(fromFolder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return SourceFailure();
  if (S_ISREG(info.st_mode)) {
    UniqueFd from;
    if (CopyOutcome opened = OpenSourceFile(fromFolder, name, false, from); opened.error.Failed()) return opened;
    // O_EXCL refuses a name that already exists in the copy. Mode 0600 keeps others out until
    // ApplyAttributes sets the final bits.
    UniqueFd to(::openat(toFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!to.IsValid()) return CopyFailure();
    if (CopyOutcome copied = CopyFileData(from.Get(), to.Get(), info, options); copied.error.Failed()) return copied;
    // Some file systems report a failed write only on close, so its result becomes the outcome.
    return {to.Close(), false};
  }
  if (S_ISDIR(info.st_mode)) {
    // 0700 lets the entries be created even when the source folder is read-only; the source's mode
    // follows at the end.
    if (::mkdirat(toFolder, name.c_str(), 0700) != 0) return CopyFailure();
    UniqueFd from(::openat(fromFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!from.IsValid()) return SourceFailure();
    UniqueFd to(::openat(toFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!to.IsValid()) return CopyFailure();
    return CopyFolderContents(from.Get(), to.Get(), info, options);
  }
  if (S_ISLNK(info.st_mode)) {
    std::string target;
    if (PlatformError read = ReadLinkAt(fromFolder, name, target); read.Failed()) return {read, true};
    // The target text is copied unchanged, so a relative link resolves from its new place.
    if (::symlinkat(target.c_str(), toFolder, name.c_str()) != 0) return CopyFailure();
    KeepLinkOwner(toFolder, name, info, options);
    return {};
  }
  // Pipes, sockets and devices end the copy with EINVAL on the source side.
  return Refused(true);
}

CopyOutcome CopyTopItem(const std::string& source, int folder, const CopyOptions& options, std::string& name) {
  struct stat info {};
  if (StatPath(source, options.followTopLink, info).Failed()) return SourceFailure();

  if (S_ISREG(info.st_mode)) {
    UniqueFd from;
    if (CopyOutcome opened = OpenSourceFile(AT_FDCWD, source, options.followTopLink, from); opened.error.Failed()) {
      return opened;
    }
    UniqueFd to;
    if (PlatformError created = CreateTemporaryFile(folder, 0600, name, to); created.Failed()) return {created, false};
    if (CopyOutcome copied = CopyFileData(from.Get(), to.Get(), info, options); copied.error.Failed()) return copied;
    return {to.Close(), false};
  }
  if (S_ISDIR(info.st_mode)) {
    // Copying "/a" into "/a/b" climbs from b to a and is refused. Otherwise the new folder would
    // lie inside the tree being listed, and the walk would descend into its own output.
    if (IsWithinTree(folder, info)) return Refused(false);
    UniqueFd from(::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (options.followTopLink ? 0 : O_NOFOLLOW)));
    if (!from.IsValid()) return SourceFailure();
    if (PlatformError created = CreateTemporaryFolder(folder, 0700, name); created.Failed()) return {created, false};
    UniqueFd to(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!to.IsValid()) return CopyFailure();
    // From here on the name is set, so a failure anywhere in the tree leads to removal by
    // CopyToTemporary.
    return CopyFolderContents(from.Get(), to.Get(), info, options);
  }
  if (S_ISLNK(info.st_mode)) {
    std::string target;
    if (PlatformError read = ReadLinkAt(AT_FDCWD, source, target); read.Failed()) return {read, true};
    // Reached only when the top link is not followed: the link itself is copied, not what it leads
    // to.
    if (PlatformError created = CreateTemporaryLink(folder, target, name); created.Failed()) return {created, false};
    KeepLinkOwner(folder, name, info, options);
    return {};
  }
  return Refused(true);
}

}  // namespace

CopyOutcome CopyToTemporary(const std::string& source, int folder, const CopyOptions& options,
                            std::string& name) {
  // An empty name means that there is nothing to remove, so a value left by the caller must not
  // survive.
  name.clear();
  const CopyOutcome outcome = CopyTopItem(source, folder, options, name);
  if (outcome.error.Failed() && !name.empty()) {
    // Finished subfolders may already carry a read-only mode from the source, so the removal is
    // asked to unlock folders. Its own result is dropped, and the caller sees the error that
    // stopped the copy.
    RemoveItemAt(folder, name, RemovalMode::UnlockFolders);
    name.clear();
  }
  return outcome;
}

}  // namespace ostrel
