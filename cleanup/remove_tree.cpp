#include "remove_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace cleanup {
namespace {

std::optional<std::string> Canonical(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Names in a directory, except "." and "..", read before anything is removed.
std::vector<std::string> EntryNames(int directoryFd) {
    std::vector<std::string> names;
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* directory = ::fdopendir(fd);
    if (directory == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return names;
}

// Removes NAME relative to PARENTFD. Directories are entered without following
// symbolic links, so a link anywhere in the tree is removed, never its target.
void RemoveEntry(int parentFd, const char* name) {
    struct stat info {};
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlinkat(parentFd, name, 0);
        return;
    }
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        for (const std::string& child : EntryNames(fd)) RemoveEntry(fd, child.c_str());
        ::close(fd);
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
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
    errno = 0;
    const auto canonical = Canonical(path);
    if (!canonical) return errno != ENOENT && errno != ENOTDIR;  // only a path that does not exist is safe

    std::vector<std::string> guarded{"/"};
    for (const std::string& home : homes)
        if (const auto canonicalHome = Canonical(home)) guarded.push_back(*canonicalHome);
    for (const std::string& protectedPath : guarded)
        if (*canonical == protectedPath) return true;

    // The same directory reached another way, such as through a bind mount.
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return true;
    for (const std::string& protectedPath : guarded) {
        struct stat info {};
        if (::stat(protectedPath.c_str(), &info) == 0 && SameFile(info, target)) return true;
    }
    return false;
}

void RemoveItem(const std::string& path) {
    if (IsProtectedPath(path, ProtectedHomes())) return;
    // "link/" names the link's target; strip the slashes so a link is removed as itself.
    std::string target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    RemoveEntry(AT_FDCWD, target.c_str());
}

}  // namespace cleanup
