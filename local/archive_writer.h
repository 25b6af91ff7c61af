// Writes zip archives whose entries are encrypted with a password: the
// build packs the page's archive with it, and tests make their archives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

struct ArchiveItem {
  std::string name;
  std::string data;
  bool compressed = true;
  // When set, this entry is encrypted with it instead of the archive's.
  std::optional<std::string> password;
  // Directories are written as empty entries whose name ends in "/".
};

// Writes `items` in order to the file `path`; an empty password writes the
// entries unencrypted. False when the file cannot be written.
bool WriteArchive(const std::string& path, const std::vector<ArchiveItem>& items, const std::string& password);

}  // namespace ostrel
