// The one temporary-folder helper of every test folder.
#pragma once

#include <string>

namespace ostrel_test {

// A fresh folder under /tmp that other users may enter, named by its
// canonical path and removed with all its content (read-only folders
// included) when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

}  // namespace ostrel_test
