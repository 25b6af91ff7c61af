/*
 * Finds home directories and puts them in place of a leading tilde. HomeDirectory prefers HOME
 * when it is an absolute path, then the password entry of the real user ID. ExpandLeadingTilde
 * uses that for "~" and looks up "~name" by name; without an absolute home it returns the path
 * unchanged.
 */
#include "services/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "services/path_text.h"

namespace ostrel {
namespace {

// The home directory in a password entry, looked up by `lookUp`, which is
// getpwnam_r or getpwuid_r bound to its key.
template <typename LookUp>
std::string HomeFromPasswordEntry(LookUp lookUp) {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = lookUp(&entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the buffer was too small. From 1024 bytes it doubles up to 1 MiB; past that the
    // lookup gives an empty string.
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return {};
    // pw_dir points into the buffer, so the text is copied out before the buffer goes.
    return found->pw_dir;
  }
}

std::string HomeOfUser(const std::string& name) {
  return HomeFromPasswordEntry([&](passwd* entry, char* buffer, std::size_t size, passwd** found) {
    return ::getpwnam_r(name.c_str(), entry, buffer, size, found);
  });
}

}  // namespace

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return WithoutTrailingSlashes(home);
  const uid_t uid = ::getuid();
  std::string fromEntry =
      HomeFromPasswordEntry([&](passwd* entry, char* buffer, std::size_t size, passwd** found) {
        return ::getpwuid_r(uid, entry, buffer, size, found);
      });
  if (!fromEntry.empty() && fromEntry[0] == '/') return WithoutTrailingSlashes(fromEntry);
  return {};
}

std::string ExpandLeadingTilde(const std::string& path) {
  if (path.empty() || path[0] != '~') return path;
  const std::size_t slash = path.find('/');
  // In "~user/docs" the slash is at 5, so 4 characters are taken; in "~/docs" it is at 1, leaving
  // an empty name.
  const std::string user = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::string home = user.empty() ? HomeDirectory() : WithoutTrailingSlashes(HomeOfUser(user));
  if (home.empty() || home[0] != '/') return path;
  if (slash == std::string::npos) return home;
  std::string rest = path.substr(slash);
  // Joining would turn "~/docs" into "//docs" here.
  if (home == "/") return rest;
  return home + rest;
}

}  // namespace ostrel
