// The page's script archive: a zip file read from memory, its entries
// decrypted with the archive password and kept by lower-cased name.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

struct ArchiveEntry {
  std::string data;
};

// Bounds that keep a hostile archive from taking the process's memory.
struct ArchiveLimits {
  std::size_t maxEntrySize = 64u << 20;
  std::size_t maxTotalSize = 256u << 20;
  std::size_t maxEntries = 65536;
};

class ResourceArchive {
 public:
  explicit ResourceArchive(ArchiveLimits limits = {}) : limits_(limits) {}

  // Adds the entries of the zip file `bytes` and answers how many were
  // added. Empty entries (directories among them) are skipped; loading stops
  // at the first entry that the password does not open, keeping those before
  // it. An archive that is damaged or hostile (sizes beyond the limits, data
  // that does not match its declared size or checksum, names that climb out
  // with "..") adds nothing at all.
  int Load(std::string_view bytes, const std::string& password, bool overwriteExisting);

  // The entry stored under `name`, compared without regard to case.
  std::optional<ArchiveEntry> GetFile(const std::string& name) const;
  // The same entry, shared instead of copied: it stays valid after the
  // archive is gone or loaded again.
  std::shared_ptr<const ArchiveEntry> FindFile(const std::string& name) const;

  std::size_t Size() const;
  // The names of the entries (lower-cased), sorted.
  std::vector<std::string> Names() const;

 private:
  ArchiveLimits limits_;
  mutable std::recursive_mutex lock_;
  std::map<std::string, std::shared_ptr<const ArchiveEntry>> entries_;
};

// ASCII lower case; other bytes are kept as they are.
std::string LowerCaseName(std::string name);

}  // namespace ostrel
