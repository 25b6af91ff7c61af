/*
 * Makes files, folders and links under random hidden names, and clears away files that an ended
 * writer left. The three Create functions share WithFreshName, which asks NewTemporaryName for a
 * candidate and lets the system call itself decide whether the name is free. For files, an flock()
 * links creation and cleanup: CreateTemporaryFile takes it at once, and
 * RemoveAbandonedTemporaryFiles skips a file whose lock it cannot get.
 */
#include "services/temporary_name.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

namespace ostrel {
namespace {

constexpr std::string_view kPrefix = ".ostrel-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 12;
constexpr int kAttempts = 100;
// The longest name most file systems take.
constexpr std::size_t kMaxName = 255;

// Tries `create` with fresh names until one is not taken.
template <typename Create>
PlatformError WithFreshName(std::string& name, Create create, const std::string& target = "") {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = NewTemporaryName(target);
    if (create(name.c_str())) return PlatformError::Success();
    // Only a taken name is worth another try; other errors would come back with a new name too.
    if (errno != EEXIST) break;
  }
  // After a hundred taken names errno is still EEXIST, and that is what the caller gets.
  const PlatformError error = PlatformError::FromErrno();
  name.clear();
  return error;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
  // 8 + 12 + 4 = 24 bytes. The tail is checked from the end because the target part in front of it
  // varies in length.
  constexpr std::size_t kTail = kPrefix.size() + kRandomLength + kSuffix.size();
  if (name.size() < kTail || name[0] != '.') return false;
  const std::string_view tail = std::string_view(name).substr(name.size() - kTail);
  if (!tail.starts_with(kPrefix) || !tail.ends_with(kSuffix)) return false;
  return tail.substr(kPrefix.size(), kRandomLength).find_first_not_of(kAlphabet) == std::string_view::npos;
}

bool IsTemporaryNameFor(const std::string& name, const std::string& target) {
  // The exact size keeps similar targets apart: for "a" the name has 26 bytes, so
  // ".a.b.ostrel-....tmp" with its 28 belongs to "a.b" and does not match.
  const std::string head = "." + target;
  return !target.empty() && name.size() == head.size() + kPrefix.size() + kRandomLength + kSuffix.size() &&
         name.starts_with(head) && IsTemporaryName(name);
}

std::string NewTemporaryName(const std::string& target) {
  // One generator per thread, seeded on first use, so concurrent callers need no lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string name;
  // Targets of up to 230 bytes fit: 1 + 230 + 24 = 255.
  if (!target.empty() && 1 + target.size() + kPrefix.size() + kRandomLength + kSuffix.size() <= kMaxName)
    name = "." + target;
  name += kPrefix;
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kAlphabet[pick(generator)];
  name += kSuffix;
  return name;
}

PlatformError CreateTemporaryFile(int folder, mode_t mode, std::string& name, UniqueFd& file,
                                  const std::string& target) {
  PlatformError error = WithFreshName(
      name,
      [&](const char* candidate) {
        // O_EXCL makes an existing name, even a dangling link, fail with EEXIST, which drives the
        // retry.
        file = UniqueFd(::openat(folder, candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        return file.IsValid();
      },
      target);
  // The cleanup can lock the file in the gap after openat; LOCK_NB then reports it instead of
  // waiting.
  if (!error.Failed() && ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    // Another process took it between its making and now: it is not ours.
    error = PlatformError::FromErrno();
    file.Reset();
    name.clear();
  }
  return error;
}

void RemoveAbandonedTemporaryFiles(int folder, const std::string& target) {
  std::vector<std::string> names;
  if (ListFolder(folder, names).Failed()) return;
  for (const std::string& name : names) {
    if (!IsTemporaryNameFor(name, target)) continue;
    // O_NONBLOCK keeps a pipe with a matching name from stalling the open, and O_NOFOLLOW refuses
    // a link.
    UniqueFd file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (!file.IsValid() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid())
      continue;
    // A writer holds its file locked until it is renamed into place.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    // The name may have moved on to another file since the open, so device and inode are compared
    // with the locked file before unlinking.
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
      ::unlinkat(folder, name.c_str(), 0);
  }
}

PlatformError CreateTemporaryFolder(int folder, mode_t mode, std::string& name) {
  // Folders and links carry no lock, and the cleanup passes over them because it takes regular
  // files only.
  return WithFreshName(name, [&](const char* candidate) { return ::mkdirat(folder, candidate, mode) == 0; });
}

PlatformError CreateTemporaryLink(int folder, const std::string& target, std::string& name) {
  // The target is stored as text and not looked up, so it may be relative or missing.
  return WithFreshName(name, [&](const char* candidate) {
    return ::symlinkat(target.c_str(), folder, candidate) == 0;
  });
}

}  // namespace ostrel
