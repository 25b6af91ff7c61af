/*
 * Builds and inspects file trees for the service tests, and runs code in a child process or on a
 * temporary mount. Helpers that make or change items record a gtest failure when a system call
 * fails and then carry on. Tree turns a folder into a set of strings, so a test can compare it
 * before and after a call. RunUnprivileged builds on RunInChild, which sends its answer back
 * through a pipe; when the code could not run, the result holds the reason, so a test can skip.
 * The working directory and umask guards change state of the whole process and restore it when
 * destroyed.
 */
#include "test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "services/temporary_name.h"

namespace fs = std::filesystem;

namespace services_test {
void WriteBytes(const std::string& path, const std::string& bytes, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << path;
  }
  // chmod ignores the umask, so the file gets exactly this mode; 0666 at creation under umask 022
  // would end as 0644.
  SetMode(path, mode);
}

std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  // An empty file sets the failbit of contents, yet str() still gives "", so it stays distinct
  // from the nullopt of a file that cannot be opened.
  contents << in.rdbuf();
  return contents.str();
}

void MakeDir(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), 0700) != 0) ADD_FAILURE() << "cannot make " << path << ": " << std::strerror(errno);
  SetMode(path, mode);
}

void MakeLink(const std::string& target, const std::string& link) {
  if (::symlink(target.c_str(), link.c_str()) != 0) ADD_FAILURE() << "cannot link " << link;
}

void MakeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0644) != 0) ADD_FAILURE() << "cannot make the pipe " << path;
}

void SetMode(const std::string& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) ADD_FAILURE() << "cannot chmod " << path;
}

void SetModificationTime(const std::string& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // Sets the access time as well, and on a link changes the link itself.
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    ADD_FAILURE() << "cannot set the time of " << path << ": " << std::strerror(errno);
  }
}

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link exists.
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  // Unlike the checks above, stat follows links, so a link to a folder counts.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "nothing at " << path;
  // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
  return info.st_mode & 07777;
}

uid_t OwnerOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "nothing at " << path;
  return info.st_uid;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.insert(it->path().filename());
  }
  if (error) ADD_FAILURE() << "cannot list " << folder << ": " << error.message();
  return names;
}

std::set<std::string> TemporaryNamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : NamesIn(folder)) {
    if (ostrel::IsTemporaryName(name)) names.insert(name);
  }
  return names;
}

std::set<std::string> Tree(const std::string& root) {
  std::set<std::string> items;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string relative = it->path().lexically_relative(root).string();
    const fs::file_status status = it->symlink_status();
    // Links are tested first and not followed, so a link to a folder is listed as "link ->
    // link:folder" and not entered.
    if (fs::is_symlink(status)) {
      items.insert(relative + " -> link:" + fs::read_symlink(it->path()).string());
    } else if (fs::is_directory(status)) {
      items.insert(relative + " -> dir");
    } else if (fs::is_regular_file(status)) {
      // Unreadable files stay in the set, so two walks by the same user still compare equal.
      items.insert(relative + " -> file:" + ReadBytes(it->path()).value_or("<unreadable>"));
    } else {
      items.insert(relative + " -> other");
    }
  }
  if (error) ADD_FAILURE() << "cannot walk " << root << ": " << error.message();
  return items;
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path) {
  saved_ = fs::current_path().string();
  if (::chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  if (::chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_;
}

ScopedUmask::ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
ScopedUmask::~ScopedUmask() { ::umask(saved_); }

bool PermissionBitsApply() { return ::geteuid() != 0; }

// The body's int is its way back to the parent: after fork, variables it changes and gtest
// failures it records stay in the child's memory.
ChildResult RunInChild(const std::function<int()>& body, const std::function<bool()>& prepare) {
  int channel[2];
  if (::pipe(channel) != 0) return {false, "no pipe", 0};
  const pid_t child = ::fork();
  if (child < 0) return {false, "cannot fork", 0};
  if (child == 0) {
    ::close(channel[0]);
    // Sent even when prepare fails, so the parent can tell {0, 0} from a child that died and sent
    // nothing.
    int message[2] = {0, 0};  // {ran, value}
    if (!prepare || prepare()) {
      message[0] = 1;
      message[1] = body();
    }
    const ssize_t written = ::write(channel[1], message, sizeof message);
    ::_exit(written == sizeof message ? 0 : 1);
  }
  ::close(channel[1]);
  int message[2] = {0, 0};
  // Waits for the answer or for the end of the pipe. The parent has closed its own write end,
  // without which a dead child would leave this read waiting for ever.
  const ssize_t got = ::read(channel[0], message, sizeof message);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (got != sizeof message) return {false, "the child ended without an answer", 0};
  if (message[0] == 0) return {false, "the child could not be prepared", 0};
  return {true, {}, message[1]};
}

ChildResult RunUnprivileged(const std::function<int()>& body) {
  if (PermissionBitsApply()) return RunInChild(body);
  ChildResult result = RunInChild(body, [] {
    // The order matters: setuid comes last because it gives up the right to change groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
  });
  if (!result.ran) result.whyNot = "cannot become the user nobody (65534): " + result.whyNot;
  return result;
}

TmpfsMount::TmpfsMount(const std::string& folder, const std::string& options, bool readOnly) : folder_(folder) {
  if (::geteuid() != 0) {
    whyNot_ = "mounting needs root";
    return;
  }
  // A namespace of our own keeps the mount away from the rest of the system,
  // and takes it away should the test end early.
  static const bool privateNamespace =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  (void)privateNamespace;
  const unsigned long flags = readOnly ? MS_RDONLY : 0;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) {
    whyNot_ = std::string("mounting a tmpfs is not permitted here: ") + std::strerror(errno);
    return;
  }
  // Set after success alone, so the destructor does not unmount something this object did not
  // mount.
  mounted_ = true;
}

TmpfsMount::~TmpfsMount() {
  // MNT_DETACH takes the mount out of the tree at once, even while something in it is still open.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace services_test
