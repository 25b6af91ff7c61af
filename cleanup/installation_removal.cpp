/*
 * Carries out a removal from path to CleanupResult. RemoveInstallation walks the path, and
 * CheckPlace, CheckKind and FindInstallation can each refuse it before Remove deletes anything.
 * Deletion goes through the folders held open since those checks, not through the path again.
 * Whatever could not go is collected in `left`, and that list alone decides between Removed and
 * PartlyRemoved.
 */
#include "installation_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "installation_marker.h"
#include "location_guard.h"
#include "platform/linux/tree_removal.h"
#include "walked_path.h"

namespace cleanup {
namespace {

CleanupResult Refused(std::string location, Refusal refusal) {
  CleanupResult result;
  result.outcome = CleanupResult::Outcome::Refused;
  result.location = std::move(location);
  result.refusal = std::move(refusal);
  return result;
}

// Looks at the final entry without following it. FindInstallation would fail to open a link or a
// plain file too, but only as Unreachable; this names the exact reason.
std::optional<Refusal> CheckKind(const WalkedPath& walked) {
  struct stat info {};
  if (::fstatat(walked.parent(), walked.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return Refusal{RefusalKind::Unreachable, walked.canonical, errno};
  if (S_ISLNK(info.st_mode)) return Refusal{RefusalKind::Link, walked.canonical, 0};
  if (!S_ISDIR(info.st_mode)) return Refusal{RefusalKind::NotFolder, walked.canonical, 0};
  return std::nullopt;
}

// Everything but the marker's chain, level by level from the top, never
// leaving the installation's mount; then the chain itself, marker first.
void Remove(const WalkedPath& walked, const Installation& installation, CleanupResult& result) {
  std::string base;
  ostrel::TreeRemovalOptions options;
  options.stopAtFirstFailure = false;
  options.oneFileSystem = true;
  options.onLeft = [&](const std::string& path, int error) {
    // `base` is captured by reference and set anew for each level: with base "/opt/a/Contents",
    // the reported path "x/y" becomes "/opt/a/Contents/x/y", and "." becomes the base itself.
    result.left.push_back({path == "." ? base : base + "/" + path, error});
  };
  for (const Installation::Level& level : installation.levels) {
    base = level.path.empty() ? walked.canonical : walked.canonical + "/" + level.path;
    ostrel::RemoveFolderContents(level.folder.get(), options, level.keep);
  }
  if (!result.left.empty()) return;
  // Innermost first, because AT_REMOVEDIR takes only empty folders. In the folder `make install`
  // fills, the order is ostrel, MacOS, Contents, Ostrel.app; the location itself follows after the
  // loop, through its parent.
  for (auto level = installation.levels.rbegin(); level != installation.levels.rend(); ++level) {
    const bool marker = level == installation.levels.rbegin();
    if (::unlinkat(level->folder.get(), level->keep.c_str(), marker ? 0 : AT_REMOVEDIR) != 0) {
      const std::string folder = level->path.empty() ? walked.canonical : walked.canonical + "/" + level->path;
      result.left.push_back({folder + "/" + level->keep, errno});
      return;
    }
  }
  if (::unlinkat(walked.parent(), walked.name.c_str(), AT_REMOVEDIR) != 0)
    result.left.push_back({walked.canonical, errno});
}

}  // namespace

CleanupResult RemoveInstallation(const std::string& path, const std::vector<std::string>& homes) {
  if (path.empty()) return Refused(path, Refusal{RefusalKind::EmptyPath, {}, 0});
  WalkedPath walked;
  Refusal why;
  switch (Walk(path, walked, &why)) {
    case WalkResult::Refused: return Refused(path, why);
    case WalkResult::Missing: {
      CleanupResult result;
      result.outcome = CleanupResult::Outcome::Missing;
      result.location = walked.canonical.empty() ? path : walked.canonical;
      return result;
    }
    case WalkResult::Found: break;
  }
  // Place comes before kind: CheckPlace names a final link to a guarded folder as that folder,
  // where CheckKind would only call it a link.
  if (auto refusal = CheckPlace(walked, homes)) return Refused(walked.canonical, *refusal);
  if (auto refusal = CheckKind(walked)) return Refused(walked.canonical, *refusal);
  Installation installation;
  if (auto refusal = FindInstallation(walked.parent(), walked.name, installation)) {
    // FindInstallation was given just a name and a parent folder, so the path for this message is
    // added here.
    if (refusal->kind == RefusalKind::Unreachable) refusal->detail = walked.canonical;
    return Refused(walked.canonical, *refusal);
  }
  CleanupResult result;
  result.location = walked.canonical;
  Remove(walked, installation, result);
  result.outcome = result.left.empty() ? CleanupResult::Outcome::Removed : CleanupResult::Outcome::PartlyRemoved;
  return result;
}

}  // namespace cleanup
