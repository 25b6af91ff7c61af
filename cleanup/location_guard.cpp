#include "location_guard.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace cleanup {
namespace {

// Folders no installation can be: the tops of the standard hierarchy and the
// folders the system and its packages fill.
constexpr const char* kSystemFolders[] = {
    "/bin",        "/boot",          "/dev",           "/etc",         "/etc/opt",      "/home",
    "/lib",        "/lib32",         "/lib64",         "/libx32",      "/lost+found",   "/media",
    "/mnt",        "/opt",           "/proc",          "/root",        "/run",          "/sbin",
    "/snap",       "/srv",           "/sys",           "/tmp",         "/usr",          "/usr/bin",
    "/usr/games",  "/usr/include",   "/usr/lib",       "/usr/lib32",   "/usr/lib64",    "/usr/libexec",
    "/usr/libx32", "/usr/local",     "/usr/local/bin", "/usr/local/etc", "/usr/local/games",
    "/usr/local/include", "/usr/local/lib", "/usr/local/man", "/usr/local/sbin", "/usr/local/share",
    "/usr/local/src", "/usr/sbin", "/usr/share",  "/usr/src",      "/var",
    "/var/backups", "/var/cache",    "/var/lib",       "/var/local",   "/var/lock",     "/var/log",
    "/var/mail",   "/var/opt",       "/var/run",       "/var/spool",   "/var/tmp",
};

// Trees the system and its package manager own: nothing inside them is
// removed. An installation there is the package manager's to remove (the
// Debian package puts the bundle in /usr/lib/ostrel, and apt removes it).
constexpr const char* kSystemTrees[] = {
    "/bin", "/boot", "/dev",  "/etc", "/lib",  "/lib32", "/lib64", "/libx32", "/lost+found",
    "/proc", "/run", "/sbin", "/snap", "/sys", "/usr",   "/var",
};

// ...but for this one, where the administrator's own installations go.
constexpr const char* kLocalTree = "/usr/local";

bool IsInside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::optional<Refusal> TreeRefusal(const std::string& canonical) {
  if (IsInside(canonical, kLocalTree)) return std::nullopt;
  for (const char* tree : kSystemTrees)
    if (IsInside(canonical, tree)) return Refusal{RefusalKind::SystemTree, tree, 0};
  return std::nullopt;
}

using FileId = std::pair<dev_t, ino_t>;

FileId IdOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

std::optional<std::string> RealPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// What the guard keeps, by canonical name and by file identity; and the
// folders a path may be rebased on when it runs through one of them under
// another name (a bind mount).
struct Guarded {
  std::map<std::string, Refusal> names;
  std::map<FileId, Refusal> ids;
  std::map<FileId, std::string> systemIds;

  void Add(const std::string& path, const Refusal& refusal) {
    names.emplace(path, refusal);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ids.emplace(IdOf(info), refusal);
  }

  std::optional<Refusal> ByName(const std::string& canonical) const {
    if (canonical == "/") return Refusal{RefusalKind::Root, "/", 0};
    if (const auto found = names.find(canonical); found != names.end()) return found->second;
    return TreeRefusal(canonical);
  }
};

Guarded GuardedItems(const std::vector<std::string>& homes) {
  Guarded guarded;
  for (const std::string& home : homes) {
    // The home as its links lead, and as it is spelled when that is a plain
    // absolute path; each with every folder above it.
    std::vector<std::string> spellings;
    if (const auto real = RealPath(home)) spellings.push_back(*real);
    WalkedPath walked;
    if (!home.empty() && home[0] == '/' && Walk(home, walked) != WalkResult::Refused)
      spellings.push_back(walked.canonical);
    for (const std::string& spelling : spellings) {
      guarded.Add(spelling, Refusal{RefusalKind::Home, spelling, 0});
      for (std::string above = ParentOf(spelling); above != "/"; above = ParentOf(above))
        guarded.Add(above, Refusal{RefusalKind::HoldsHome, spelling, 0});
    }
  }
  // Added last, so a home that is a system folder (as /root is) keeps
  // its refusal as a home.
  for (const char* folder : kSystemFolders) {
    guarded.Add(folder, Refusal{RefusalKind::SystemFolder, folder, 0});
    struct stat info {};
    if (::stat(folder, &info) == 0) guarded.systemIds.emplace(IdOf(info), folder);
  }
  guarded.Add("/", Refusal{RefusalKind::Root, "/", 0});
  if (struct stat root {}; ::stat("/", &root) == 0) guarded.systemIds.emplace(IdOf(root), "/");
  return guarded;
}

std::optional<Refusal> ById(const WalkedPath& walked, const Guarded& guarded) {
  struct stat item {};
  if (::fstatat(walked.parent(), walked.name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0)
    return Refusal{RefusalKind::Unreachable, walked.canonical, errno};
  if (const auto found = guarded.ids.find(IdOf(item)); found != guarded.ids.end()) return found->second;
  // A link at the end is refused anyway, but one that leads to a guarded
  // folder is named as that folder: it was surely meant as it.
  struct stat target {};
  if (S_ISLNK(item.st_mode) && ::fstatat(walked.parent(), walked.name.c_str(), &target, 0) == 0)
    if (const auto found = guarded.ids.find(IdOf(target)); found != guarded.ids.end()) return found->second;
  return std::nullopt;
}

// A folder on the way that is a system folder under another name (a bind
// mount of it): the path is judged as the one it stands for.
std::optional<Refusal> ByFolderOnTheWay(const WalkedPath& walked, const Guarded& guarded) {
  for (std::size_t k = 1; k < walked.folders.size(); ++k) {
    struct stat folder {};
    if (::fstat(walked.folders[k].get(), &folder) != 0) return Refusal{RefusalKind::Unreachable, walked.canonical, errno};
    const auto found = guarded.systemIds.find(IdOf(folder));
    if (found == guarded.systemIds.end()) continue;
    std::string rebased = found->second == "/" ? "" : found->second;
    for (std::size_t i = k; i < walked.names.size(); ++i) rebased += "/" + walked.names[i];
    rebased += "/" + walked.name;
    if (auto refusal = guarded.ByName(rebased)) return refusal;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ProtectedHomes() {
  std::vector<std::string> homes;
  std::set<std::string> seen;
  const auto add = [&](const char* home) {
    if (home != nullptr && *home != '\0' && seen.insert(home).second) homes.emplace_back(home);
  };
  add(std::getenv("HOME"));
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) add(user->pw_dir);
  ::setpwent();
  while (const passwd* user = ::getpwent()) add(user->pw_dir);
  ::endpwent();
  return homes;
}

std::optional<Refusal> CheckPlace(const WalkedPath& walked, const std::vector<std::string>& homes) {
  if (walked.name.empty()) return Refusal{RefusalKind::Root, "/", 0};
  const Guarded guarded = GuardedItems(homes);
  if (auto refusal = guarded.ByName(walked.canonical)) return refusal;
  if (auto refusal = ById(walked, guarded)) return refusal;
  return ByFolderOnTheWay(walked, guarded);
}

bool IsProtectedPath(const std::string& path, const std::vector<std::string>& homes) {
  WalkedPath walked;
  switch (Walk(path, walked)) {
    case WalkResult::Missing: return false;
    case WalkResult::Refused: return true;
    case WalkResult::Found: break;
  }
  return CheckPlace(walked, homes).has_value();
}

}  // namespace cleanup
