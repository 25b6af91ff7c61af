#include "tests/support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace ostrel_test {
namespace {

constexpr char kNamePrefix[] = "ostrel-test-";

// Makes every folder below `root` writable again so that it can be removed.
void Unlock(const fs::path& root) {
  std::error_code ignored;
  if (!fs::is_directory(fs::symlink_status(root, ignored))) return;
  ::chmod(root.c_str(), 0700);
  for (fs::directory_iterator it(root, ignored), end; !ignored && it != end; it.increment(ignored)) {
    Unlock(it->path());
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = std::string("/tmp/") + kNamePrefix + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
  }
  path_ = fs::canonical(pattern).string();
  ::chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
  // Only a folder this class made is ever removed.
  if (fs::path(path_).filename().string().rfind(kNamePrefix, 0) != 0) return;
  Unlock(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace ostrel_test
