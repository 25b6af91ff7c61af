// The operations that make or change one item: CreateDir, WriteFile and
// SetPosixPermissions.
#include <sys/stat.h>

#include <cerrno>

#include "services/atomic_write.h"
#include "services/file_error_mapping.h"
#include "services/file_io.h"
#include "services/file_system.h"
#include "services/home_directory.h"
#include "services/text_encoding.h"

namespace ostrel::file_system {
namespace {

BridgeError MapWrite(const PlatformError& error) { return FileErrorMapping(error, FileErrorVariant::Write); }

// The bits a mode may hold: permissions, sticky, set-group-ID, set-user-ID.
constexpr std::int32_t kModeBits = 07777;

}  // namespace

BridgeError CreateDir(const std::string& path) {
  struct stat info {};
  if (!StatPath(path, /*followLinks=*/true, info).Failed()) return BridgeError::AlreadyExists;
  if (::mkdir(path.c_str(), 0777) == 0) return BridgeError::None;
  // Something is there after all: a dangling link, or an item made just now.
  if (errno == EEXIST) return BridgeError::AlreadyExists;
  return FileErrorMapping(PlatformError::FromErrno(), FileErrorVariant::Read);
}

BridgeError WriteFile(const std::string& path, std::string_view contents, std::string_view encoding) {
  const std::string expandedPath = ExpandLeadingTilde(path);
  const std::optional<TextEncoding> textEncoding = EncodingFromName(encoding);
  if (!textEncoding) return BridgeError::UnsupportedEncoding;
  const PlatformError notEncodable = PlatformError::FileCode(file_error_code::kReadInapplicableStringEncoding);
  // UTF-8 text is written as it is, once it is known to be well formed.
  if (*textEncoding == TextEncoding::Utf8) {
    return MapWrite(IsStrictUtf8(contents) ? AtomicWriteFile(expandedPath, contents) : notEncodable);
  }
  std::string bytes;
  if (!EncodeText(*textEncoding, contents, bytes)) return MapWrite(notEncodable);
  return MapWrite(AtomicWriteFile(expandedPath, bytes));
}

BridgeError SetPosixPermissions(const std::string& path, std::int32_t mode) {
  if (mode < 0 || mode > kModeBits) return BridgeError::InvalidParams;
  if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) return MapWrite(PlatformError::FromErrno());
  return BridgeError::None;
}

}  // namespace ostrel::file_system
