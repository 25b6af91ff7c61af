// Helpers for the file-system service tests: small file
// utilities, scoped process settings, running code as an unprivileged user
// and mounting a small tmpfs.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace services_test {

using ostrel_test::ScopedEnvironment;
using ostrel_test::TempDir;

void WriteBytes(const std::string& path, const std::string& bytes, mode_t mode = 0644);
std::optional<std::string> ReadBytes(const std::string& path);
void MakeDir(const std::string& path, mode_t mode = 0755);
void MakeLink(const std::string& target, const std::string& link);
void MakeFifo(const std::string& path);
void SetMode(const std::string& path, mode_t mode);
void SetModificationTime(const std::string& path, time_t seconds, long nanoseconds);

// Whether something, a dangling link included, is at the path.
bool Exists(const std::string& path);
bool IsLink(const std::string& path);
bool IsDirectory(const std::string& path);  // following links
mode_t ModeOf(const std::string& path);     // permission and special bits
uid_t OwnerOf(const std::string& path);

// The names in a folder, sorted.
std::set<std::string> NamesIn(const std::string& folder);
// The names in a folder that the services use for items being made.
std::set<std::string> TemporaryNamesIn(const std::string& folder);

// Every item below `root` as "relative path -> file:contents", "... -> dir",
// "... -> link:target" or "... -> other" (a pipe, a device), without
// following links.
std::set<std::string> Tree(const std::string& root);

class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& path);
  ~ScopedWorkingDirectory();

 private:
  std::string saved_;
};

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask);
  ~ScopedUmask();

 private:
  mode_t saved_;
};

inline constexpr uid_t kNobody = 65534;

// Whether permission bits hold for this process: false for root.
bool PermissionBitsApply();

struct ChildResult {
  bool ran = false;      // the body ran to its end
  std::string whyNot;    // when it did not
  int value = 0;         // what the body returned
};

// Runs `body` in a child process, after `prepare` (also in the child). The
// child ends with _exit; nothing of it reaches the test's own state.
ChildResult RunInChild(const std::function<int()>& body, const std::function<bool()>& prepare = {});

// Runs `body` where permission bits hold: in a child as the user nobody
// (uid and gid 65534) when this process is root, else in a child as it is.
ChildResult RunUnprivileged(const std::function<int()>& body);

// A tmpfs mounted on a folder for the life of the object, in a mount
// namespace of this process's own where that can be made.
class TmpfsMount {
 public:
  TmpfsMount(const std::string& folder, const std::string& options, bool readOnly = false);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace services_test
