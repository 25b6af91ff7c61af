/*
 * Recognises an installation by going from its folder down to the program file, one open folder at
 * a time. FindInstallation opens the top folder and takes its mount as the reference; Enter and
 * Expect then check each entry relative to the open folder that holds it. Each folder entered is
 * added to `found.levels`, so the caller can remove through the folders that were checked. The
 * first refusal ends the search and may leave `levels` partly filled.
 */
#include "installation_marker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace cleanup {
namespace {

constexpr unsigned kStatxMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_MNT_ID;

struct Mount {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  bool hasId = false;
  std::uint64_t id = 0;
};

Mount MountOf(const struct statx& info) {
  return {info.stx_dev_major, info.stx_dev_minor, (info.stx_mask & STATX_MNT_ID) != 0, info.stx_mnt_id};
}

bool SameMount(const Mount& a, const Mount& b) {
  // The mount id tells a bind mount from its source, which share device numbers. Where the kernel
  // reports no id, the device decides alone: 8:1 with id 30 differs from 8:1 with id 41, but 8:1
  // without an id matches both.
  return a.major == b.major && a.minor == b.minor && (!a.hasId || !b.hasId || a.id == b.id);
}

Refusal NotInstallation(std::string detail, int error = 0) {
  return Refusal{RefusalKind::NotInstallation, std::move(detail), error};
}

std::string Below(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// The names in an open folder but "." and "..", sorted.
int ListNames(int folder, std::vector<std::string>& names) {
  // fdopendir takes over the descriptor and closedir closes it, so the listing gets its own and
  // the caller's `folder` stays open.
  const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return errno;
  DIR* listing = ::fdopendir(own);
  if (listing == nullptr) {
    const int error = errno;
    ::close(own);
    return error;
  }
  // readdir answers null both at the end and on failure; only an errno cleared before each call
  // tells the two apart.
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return error;
}

// `name` in `folder` (whose path below the installation is `path`), not
// followed: a folder on the installation's mount when `wantFolder`, else a
// regular file there.
std::optional<Refusal> Expect(int folder, const std::string& path, const std::string& name, const Mount& home,
                              bool wantFolder, struct statx& info) {
  const std::string item = Below(path, name);
  if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxMask, &info) != 0)
    return errno == ENOENT ? NotInstallation(item + " is missing") : NotInstallation(item + " cannot be read", errno);
  // A link would fail the type tests below as well; testing it first gives the refusal its real
  // reason.
  if (S_ISLNK(info.stx_mode)) return NotInstallation(item + " is a symbolic link");
  if (!SameMount(MountOf(info), home)) return NotInstallation(item + " is on another file system");
  if (wantFolder && !S_ISDIR(info.stx_mode)) return NotInstallation(item + " is not a folder");
  if (!wantFolder && !S_ISREG(info.stx_mode)) return NotInstallation(item + " is not a regular file");
  return std::nullopt;
}

// Enters the folder `name` of the innermost level, checked as Expect does.
std::optional<Refusal> Enter(Installation& found, const std::string& name, const Mount& home) {
  Installation::Level& level = found.levels.back();
  struct statx info {};
  if (auto refusal = Expect(level.folder.get(), level.path, name, home, true, info)) return refusal;
  const std::string path = Below(level.path, name);
  Fd inner(::openat(level.folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct statx opened {};
  if (inner.get() < 0 || ::statx(inner.get(), "", AT_EMPTY_PATH, kStatxMask, &opened) != 0)
    return NotInstallation(path + " cannot be read", errno);
  // The entry can be replaced between the look and the open, so the folder now held must have the
  // inode and mount that were checked.
  if (opened.stx_ino != info.stx_ino || !SameMount(MountOf(opened), home))
    return NotInstallation(path + " changed while it was looked at");
  // Written before push_back, which may move the elements and leave `level` dangling. The new
  // level's own `keep` stays empty until the next step fills it.
  level.keep = name;
  found.levels.push_back(Installation::Level{std::move(inner), path, {}});
  return std::nullopt;
}

// An installation folder holds the bundle and the tool, and nothing else.
std::optional<Refusal> OnlyTheInstallation(int folder, const Mount& home) {
  std::vector<std::string> names;
  if (const int error = ListNames(folder, names); error != 0) return NotInstallation("its list cannot be read", error);
  for (const std::string& name : names) {
    // Passed by name alone here, because FindInstallation puts the bundle through Enter right
    // after this check.
    if (name == kBundleName) continue;
    struct statx info {};
    // The tool may be absent, but a link or folder bearing its name counts as a foreign item.
    if (name == kToolName && !Expect(folder, {}, name, home, false, info)) continue;
    return Refusal{RefusalKind::OtherItems, name, 0};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Refusal> FindInstallation(int parent, const std::string& name, Installation& found) {
  found.levels.clear();
  Fd location(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct statx info {};
  // The detail stays empty because only the caller knows the full path; RemoveInstallation fills
  // it in.
  if (location.get() < 0 || ::statx(location.get(), "", AT_EMPTY_PATH, kStatxMask, &info) != 0)
    return Refusal{RefusalKind::Unreachable, {}, errno};
  const Mount home = MountOf(info);
  found.levels.push_back(Installation::Level{std::move(location), {}, {}});
  const int folder = found.levels.back().folder.get();

  struct statx entry {};
  // Any entry called "Contents" selects the bundle layout, and Enter judges it afterwards. A
  // bundle ends with three levels: "", "Contents" and "Contents/MacOS". The other layout ends with
  // four, since "Ostrel.app" comes in between.
  const bool isBundle = ::statx(folder, kMarker[0], AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxMask, &entry) == 0;
  if (!isBundle) {
    if (::statx(folder, kBundleName, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatxMask, &entry) != 0)
      return NotInstallation(std::string("it holds neither Contents/MacOS/ostrel nor ") + kBundleName +
                             "/Contents/MacOS/ostrel");
    if (auto refusal = OnlyTheInstallation(folder, home)) return refusal;
    if (auto refusal = Enter(found, kBundleName, home)) return refusal;
  }
  if (auto refusal = Enter(found, kMarker[0], home)) return refusal;
  if (auto refusal = Enter(found, kMarker[1], home)) return refusal;
  Installation::Level& inner = found.levels.back();
  if (auto refusal = Expect(inner.folder.get(), inner.path, kMarker[2], home, false, entry)) return refusal;
  inner.keep = kMarker[2];
  return std::nullopt;
}

}  // namespace cleanup
