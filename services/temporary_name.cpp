#include "services/temporary_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

namespace ostrel {
namespace {

constexpr std::string_view kPrefix = ".ostrel-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 12;
constexpr int kAttempts = 100;

// Tries `create` with fresh names until one is not taken.
template <typename Create>
PlatformError WithFreshName(std::string& name, Create create) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = NewTemporaryName();
    if (create(name.c_str())) return PlatformError::Success();
    if (errno != EEXIST) break;
  }
  const PlatformError error = PlatformError::FromErrno();
  name.clear();
  return error;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
  if (name.size() != kPrefix.size() + kRandomLength + kSuffix.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  return name.substr(kPrefix.size(), kRandomLength).find_first_not_of(kAlphabet) == std::string::npos;
}

std::string NewTemporaryName() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string name(kPrefix);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kAlphabet[pick(generator)];
  name += kSuffix;
  return name;
}

PlatformError CreateTemporaryFile(int folder, mode_t mode, std::string& name, UniqueFd& file) {
  return WithFreshName(name, [&](const char* candidate) {
    file = UniqueFd(::openat(folder, candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    return file.IsValid();
  });
}

PlatformError CreateTemporaryFolder(int folder, mode_t mode, std::string& name) {
  return WithFreshName(name, [&](const char* candidate) { return ::mkdirat(folder, candidate, mode) == 0; });
}

PlatformError CreateTemporaryLink(int folder, const std::string& target, std::string& name) {
  return WithFreshName(name, [&](const char* candidate) {
    return ::symlinkat(target.c_str(), folder, candidate) == 0;
  });
}

}  // namespace ostrel
