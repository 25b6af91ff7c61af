// The operations that only look: ReadDir, GetFileModificationTime, ReadFile
// and GetHomeDir.
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <new>
#include <utility>

#include "platform/engine/value_limits.h"
#include "services/file_error_mapping.h"
#include "services/file_io.h"
#include "services/file_system.h"
#include "services/home_directory.h"
#include "services/text_encoding.h"

namespace ostrel::file_system {
namespace {

BridgeError MapRead(const PlatformError& error) { return FileErrorMapping(error, FileErrorVariant::Read); }

// The low 32 bits of a value, as a signed 32-bit integer.
std::int32_t Low32Bits(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Whole seconds, the fraction dropped toward zero: 1.9 s is 1 and -1.9 s is
// -1 (which the system keeps as -2 s + 0.1 s).
std::int64_t WholeSeconds(const timespec& time) {
  std::int64_t seconds = time.tv_sec;
  if (seconds < 0 && time.tv_nsec > 0) seconds += 1;
  return seconds;
}

}  // namespace

BridgeError ReadDir(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  if (path.empty()) return BridgeError::InvalidParams;
  UniqueFd folder;
  PlatformError error = OpenFolder(path, folder);
  if (!error.Failed()) error = ListFolder(folder.Get(), names);
  return MapRead(error);
}

BridgeError GetFileModificationTime(const std::string& path, std::int32_t& modificationTime,
                                    bool& isDirectory, std::int32_t& size) {
  modificationTime = 0;
  isDirectory = false;
  size = 0;
  // Existence and kind follow links; time and size are the named item's own,
  // a link's included.
  struct stat info {};
  if (PlatformError error = StatPath(path, /*followLinks=*/true, info); error.Failed()) {
    return IsMissing(error.code) ? BridgeError::NotFound : MapRead(error);
  }
  isDirectory = S_ISDIR(info.st_mode);
  struct stat own {};
  if (PlatformError error = StatPath(path, /*followLinks=*/false, own); error.Failed()) return MapRead(error);
  modificationTime = Low32Bits(WholeSeconds(own.st_mtim));
  size = Low32Bits(own.st_size);
  return BridgeError::None;
}

BridgeError ReadFile(const std::string& path, std::string_view encoding, std::string& contents) {
  contents.clear();
  const std::optional<TextEncoding> textEncoding = EncodingFromName(encoding);
  if (!textEncoding) return BridgeError::UnsupportedEncoding;
  std::string bytes;
  if (PlatformError error = ReadRegularFile(path, bytes, value_limits::kMaxFileBytes); error.Failed()) {
    return MapRead(error);
  }
  bool decoded = false;
  try {
    decoded = DecodeFileBytes(*textEncoding, std::move(bytes), contents);
  } catch (const std::bad_alloc&) {
    // "binary" text takes up to twice the file's size.
    contents = std::string();
    return MapRead(PlatformError::Posix(ENOMEM));
  }
  if (!decoded) return MapRead(PlatformError::FileCode(file_error_code::kReadInapplicableStringEncoding));
  return BridgeError::None;
}

BridgeError ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (PlatformError error = ReadRegularFile(path, bytes, value_limits::kMaxFileBytes); error.Failed()) {
    return MapRead(error);
  }
  return BridgeError::None;
}

BridgeError GetHomeDir(std::string& homeDirectory) {
  homeDirectory = HomeDirectory();
  return BridgeError::None;
}

}  // namespace ostrel::file_system
