// Turns the failures of file operations into the page's error values.
//
// A failure is either an errno value (the POSIX domain) or one of the
// file-error codes that the page's protocol numbers after the desktop
// platform it was first written for (the file-code domain). Linux reports
// only errno values; the file operations report two conditions of their own
// in the file-code domain: malformed UTF-8 on a "utf8" read, and a copy whose
// destination is still in the way.
#pragma once

#include "common/bridge_error.h"

namespace ostrel {

// Which side of the file system the operation was working on. Permission
// failures say "cannot read" for the one and "cannot write" for the other.
enum class FileErrorVariant { Read, Write };

// The file-error codes the mapping knows.
namespace file_error_code {
inline constexpr int kNoSuchFile = 4;
inline constexpr int kReadNoPermission = 257;
inline constexpr int kReadNoSuchFile = 260;
inline constexpr int kReadInapplicableStringEncoding = 261;
inline constexpr int kWriteNoPermission = 513;
inline constexpr int kWriteFileExists = 516;
inline constexpr int kWriteOutOfSpace = 640;
}  // namespace file_error_code

struct PlatformError {
  enum class Domain { None, Posix, FileCode };

  Domain domain = Domain::None;
  int code = 0;

  static constexpr PlatformError Success() { return {}; }
  // errno 0 is no failure.
  static PlatformError Posix(int errnoValue);
  // The current errno.
  static PlatformError FromErrno();
  static constexpr PlatformError FileCode(int code) { return {Domain::FileCode, code}; }

  bool Failed() const { return domain != Domain::None; }
  bool IsPosix(int errnoValue) const { return domain == Domain::Posix && code == errnoValue; }

  friend bool operator==(const PlatformError&, const PlatformError&) = default;
};

// The file-error code that means what a Linux errno value means, for the
// errno values that the POSIX table does not list; 0 when there is none.
int FileCodeForErrno(int errnoValue);

// None for no failure; a POSIX failure goes through the POSIX table, and
// otherwise through its file code; anything unlisted is Unknown.
BridgeError FileErrorMapping(const PlatformError& error, FileErrorVariant variant);

}  // namespace ostrel
