#include "remove_tree.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "platform/linux/tree_removal.h"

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
    "/usr/libx32", "/usr/local",     "/usr/local/bin", "/usr/local/etc", "/usr/local/lib",
    "/usr/local/sbin", "/usr/local/share", "/usr/sbin", "/usr/share",  "/usr/src",      "/var",
    "/var/backups", "/var/cache",    "/var/lib",       "/var/local",   "/var/lock",     "/var/log",
    "/var/mail",   "/var/opt",       "/var/run",       "/var/spool",   "/var/tmp",
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

using FileId = std::pair<dev_t, ino_t>;

FileId IdOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// A path walked from "/" without following links: the open folder that holds
// the last component, and that component. `canonical` is the absolute path
// without ".", ".." or repeated slashes; as no link was followed on the way,
// it names the same item as the path that was given.
struct Walked {
  std::vector<Fd> folders;  // "/", then each folder on the way
  std::string name;         // empty for "/" itself
  std::string canonical;
};

enum class WalkResult { Found, Missing, Refused };

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> WorkingFolder() {
  char* here = ::getcwd(nullptr, 0);
  if (here == nullptr) return std::nullopt;
  std::string result(here);
  std::free(here);
  if (result.empty() || result[0] != '/') return std::nullopt;  // "(unreachable)/..."
  return result;
}

// Steps into `pending` below the innermost folder of `walked`: it must be a
// real folder, not a link to one.
WalkResult Enter(Walked& walked, std::vector<std::string>& names, const std::string& pending) {
  const int parent = walked.folders.back().get();
  struct stat info {};
  if (::fstatat(parent, pending.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == ENOTDIR ? WalkResult::Missing : WalkResult::Refused;
  if (S_ISLNK(info.st_mode)) return WalkResult::Refused;
  if (!S_ISDIR(info.st_mode)) return WalkResult::Missing;
  Fd inner(::openat(parent, pending.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (inner.get() < 0) return WalkResult::Refused;
  walked.folders.push_back(std::move(inner));
  names.push_back(pending);
  return WalkResult::Found;
}

WalkResult Walk(const std::string& path, Walked& walked) {
  if (path.empty()) return WalkResult::Missing;
  std::string absolute = path;
  if (path[0] != '/') {
    const auto here = WorkingFolder();
    if (!here) return WalkResult::Refused;
    absolute = *here + "/" + path;
  }
  Fd root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return WalkResult::Refused;
  walked.folders.clear();
  walked.folders.push_back(std::move(root));

  std::vector<std::string> names;  // folders entered below "/"
  std::string pending;             // the last name seen, not entered yet
  for (const std::string& part : Components(absolute)) {
    if (part == ".") continue;
    if (!pending.empty()) {
      if (const WalkResult result = Enter(walked, names, pending); result != WalkResult::Found) return result;
      pending.clear();
    }
    if (part == "..") {
      if (!names.empty()) {
        names.pop_back();
        walked.folders.pop_back();
      }
      continue;
    }
    pending = part;
  }
  walked.name = pending;
  walked.canonical.clear();
  for (const std::string& name : names) walked.canonical += "/" + name;
  walked.canonical += "/" + pending;
  if (pending.empty()) return WalkResult::Found;  // "/" itself

  struct stat info {};
  if (::fstatat(walked.folders.back().get(), pending.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == ENOTDIR ? WalkResult::Missing : WalkResult::Refused;
  return WalkResult::Found;
}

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

// What the guard keeps: by canonical name and by file identity.
struct Guarded {
  std::set<std::string> names{"/"};
  std::set<FileId> ids;

  void Add(const std::string& path) {
    names.insert(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ids.insert(IdOf(info));
  }
};

Guarded GuardedItems(const std::vector<std::string>& homes) {
  Guarded guarded;
  guarded.Add("/");
  for (const char* folder : kSystemFolders) guarded.Add(folder);
  for (const std::string& home : homes) {
    // The home as its links lead, and as it is spelled when that is a plain
    // absolute path; each with every folder above it.
    std::vector<std::string> spellings;
    if (const auto real = RealPath(home)) spellings.push_back(*real);
    Walked walked;
    if (!home.empty() && home[0] == '/' && Walk(home, walked) != WalkResult::Refused)
      spellings.push_back(walked.canonical);
    for (std::string path : spellings) {
      for (;;) {
        guarded.Add(path);
        if (path == "/") break;
        path = ParentOf(path);
      }
    }
  }
  return guarded;
}

bool IsGuarded(const Walked& walked, const Guarded& guarded) {
  if (walked.name.empty() || guarded.names.contains(walked.canonical)) return true;
  const int folder = walked.folders.back().get();
  struct stat item {};
  if (::fstatat(folder, walked.name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (guarded.ids.contains(IdOf(item))) return true;
  // A link at the end is removed as itself, but one that leads to a guarded
  // folder is refused all the same: it was surely meant as that folder.
  struct stat target {};
  if (S_ISLNK(item.st_mode) && ::fstatat(folder, walked.name.c_str(), &target, 0) == 0 &&
      guarded.ids.contains(IdOf(target)))
    return true;
  return false;
}

}  // namespace

std::vector<std::string> ProtectedHomes() {
  std::vector<std::string> homes;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') homes.emplace_back(home);
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr &&
                                                    *user->pw_dir != '\0')
    homes.emplace_back(user->pw_dir);
  return homes;
}

bool IsProtectedPath(const std::string& path, const std::vector<std::string>& homes) {
  Walked walked;
  switch (Walk(path, walked)) {
    case WalkResult::Missing: return false;
    case WalkResult::Refused: return true;
    case WalkResult::Found: break;
  }
  return IsGuarded(walked, GuardedItems(homes));
}

void RemoveItem(const std::string& path) {
  Walked walked;
  if (Walk(path, walked) != WalkResult::Found || IsGuarded(walked, GuardedItems(ProtectedHomes()))) return;
  ostrel::TreeRemovalOptions options;
  options.stopAtFirstFailure = false;
  ostrel::RemoveTreeAt(walked.folders.back().get(), walked.name.c_str(), options);
}

}  // namespace cleanup
