/*
 * Resolves a path by hand, opening each folder relative to the descriptor of the one before, so
 * that a rename on the way cannot redirect a later step. Walk keeps the last name back; Enter
 * checks each earlier name through Look and opens it, while the last is only looked at. Once "/"
 * is open, folders holds one entry more than names, and the two grow and shrink together.
 */
#include "walked_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace cleanup {
namespace {

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". A slash at the end is lost too, which
// makes "link/" mean the link itself.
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

std::string Joined(const std::vector<std::string>& names, const std::string& last) {
  std::string path;
  for (const std::string& name : names) path += "/" + name;
  return path + "/" + last;
}

WalkResult Refuse(Refusal* why, RefusalKind kind, std::string detail, int error = 0) {
  if (why != nullptr) *why = Refusal{kind, std::move(detail), error};
  return WalkResult::Refused;
}

// What is at `name` in the innermost folder, not followed.
WalkResult Look(WalkedPath& walked, const std::string& name, struct stat& info, Refusal* why) {
  if (::fstatat(walked.parent(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return WalkResult::Found;
  if (errno == ENOENT || errno == ENOTDIR) return WalkResult::Missing;
  return Refuse(why, RefusalKind::Unreachable, Joined(walked.names, name), errno);
}

// Steps into `name` below the innermost folder: it must be a real folder,
// not a link to one.
WalkResult Enter(WalkedPath& walked, const std::string& name, Refusal* why) {
  struct stat info {};
  if (const WalkResult result = Look(walked, name, info, why); result != WalkResult::Found) return result;
  if (S_ISLNK(info.st_mode)) return Refuse(why, RefusalKind::ThroughLink, Joined(walked.names, name));
  // Nothing can exist below a file, so the path is missing, not refused.
  if (!S_ISDIR(info.st_mode)) return WalkResult::Missing;
  // O_NOFOLLOW makes the open fail if the name has become a link since Look, so the exchange ends
  // in a refusal.
  Fd inner(::openat(walked.parent(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (inner.get() < 0) {
    if (errno == ELOOP) return Refuse(why, RefusalKind::ThroughLink, Joined(walked.names, name));
    return Refuse(why, RefusalKind::Unreachable, Joined(walked.names, name), errno);
  }
  walked.folders.push_back(std::move(inner));
  walked.names.push_back(name);
  return WalkResult::Found;
}

}  // namespace

// A moved-from Fd holds -1, so a descriptor that moves into or within a vector is closed once.
Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

WalkResult Walk(const std::string& path, WalkedPath& walked, Refusal* why) {
  walked = WalkedPath{};
  if (path.empty()) return WalkResult::Missing;
  std::string absolute = path;
  if (path[0] != '/') {
    const auto here = WorkingFolder();
    // getcwd can succeed with a text that WorkingFolder rejects, without setting errno; ENOENT
    // then gives the refusal an error to show.
    if (!here) return Refuse(why, RefusalKind::Unreachable, path, errno != 0 ? errno : ENOENT);
    absolute = *here + "/" + path;
  }
  Fd root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return Refuse(why, RefusalKind::Unreachable, "/", errno);
  walked.folders.push_back(std::move(root));

  std::string pending;  // the last name seen, not entered yet
  for (const std::string& part : Components(absolute)) {
    // Skipped before the pending name is entered: in "/a/." the last component is still "a".
    if (part == ".") continue;
    // Another component follows, so the pending name must be a folder that can be entered. This
    // goes for ".." as well: "/a/b/.." enters b and then steps back out.
    if (!pending.empty()) {
      if (const WalkResult result = Enter(walked, pending, why); result != WalkResult::Found) return result;
      pending.clear();
    }
    if (part == "..") {
      // At "/" there is nothing to leave, so ".." stays there.
      if (!walked.names.empty()) {
        walked.names.pop_back();
        walked.folders.pop_back();
      }
      continue;
    }
    pending = part;
  }
  walked.name = pending;
  walked.canonical = pending.empty() && walked.names.empty() ? "/" : Joined(walked.names, pending);
  if (pending.empty()) {
    // The path ends in "..": the item is the innermost folder itself, named
    // from the folder above it.
    if (walked.names.empty()) return WalkResult::Found;  // "/" itself
    // For "/a/b/..", names holds "a" here. It moves into name, the parent becomes "/", and
    // canonical changes from "/a/" to "/a".
    walked.name = walked.names.back();
    walked.names.pop_back();
    walked.folders.pop_back();
    walked.canonical = Joined(walked.names, walked.name);
  }
  struct stat info {};
  return Look(walked, walked.name, info, why);
}

}  // namespace cleanup
