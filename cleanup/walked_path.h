// A path walked from "/" one component at a time without following any
// symbolic link, with every folder on the way held open, so that what is
// checked and what is removed are the same items.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "refusal.h"

namespace cleanup {

// An open file descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd();
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

struct WalkedPath {
  std::vector<Fd> folders;         // "/", then each folder on the way
  std::vector<std::string> names;  // the names of the folders entered below "/"
  std::string name;                // the last component; empty for "/" itself
  // The absolute path without ".", ".." or repeated slashes. As no link was
  // followed on the way, it names the same item as the path that was given.
  std::string canonical;

  int parent() const { return folders.back().get(); }
};

enum class WalkResult {
  Found,    // something is at the path (a link at the end included)
  Missing,  // nothing is there
  Refused,  // a link on the way, or the walk failed: `why` says which
};

// Walks PATH, made absolute against the working folder; "." and ".." are
// taken as they come (".." goes back to the folder entered before).
WalkResult Walk(const std::string& path, WalkedPath& walked, Refusal* why = nullptr);

}  // namespace cleanup
