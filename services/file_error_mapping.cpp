#include "services/file_error_mapping.h"

#include <cerrno>

namespace ostrel {
namespace {

// POSIX errors whose answer depends on the variant.
struct PosixRow {
  int errnoValue;
  BridgeError read;
  BridgeError write;
};

constexpr PosixRow kPosixTable[] = {
    {EPERM, BridgeError::CannotRead, BridgeError::CannotWrite},
    {ENOENT, BridgeError::NotFound, BridgeError::NotFound},
    {EACCES, BridgeError::CannotRead, BridgeError::CannotWrite},
    {ENOSPC, BridgeError::OutOfSpace, BridgeError::OutOfSpace},
    {EROFS, BridgeError::CannotWrite, BridgeError::CannotWrite},
};

// File-error codes, the same for both variants.
struct FileCodeRow {
  int code;
  BridgeError result;
};

constexpr FileCodeRow kFileCodeTable[] = {
    {file_error_code::kNoSuchFile, BridgeError::NotFound},
    {file_error_code::kReadNoPermission, BridgeError::CannotRead},
    {file_error_code::kReadNoSuchFile, BridgeError::NotFound},
    {file_error_code::kReadInapplicableStringEncoding, BridgeError::UnsupportedEncoding},
    {file_error_code::kWriteNoPermission, BridgeError::CannotWrite},
    {file_error_code::kWriteFileExists, BridgeError::FileExists},
    {file_error_code::kWriteOutOfSpace, BridgeError::OutOfSpace},
};

// How Linux errno values reach the page: the first five through the POSIX
// table above, the next four translated below to the file code that means
// the same, and all others as Unknown.
//
// | errno        | file code | page sees   | why                                              |
// |--------------|-----------|-------------|--------------------------------------------------|
// | EPERM        | (table)   | read/write  | operation not permitted: a permission failure    |
// | ENOENT       | (table)   | NotFound    |                                                  |
// | EACCES       | (table)   | read/write  |                                                  |
// | ENOSPC       | (table)   | OutOfSpace  |                                                  |
// | EROFS        | (table)   | CannotWrite |                                                  |
// | EDQUOT       | 640       | OutOfSpace  | the user's quota on the volume is used up        |
// | EEXIST       | 516       | FileExists  | something is in the way of the new item          |
// | ENOTEMPTY    | 516       | FileExists  | a directory in the way still holds entries       |
// | ENOTDIR      | 4         | NotFound    | a path component is a file, so nothing is there  |
// | EISDIR       | none      | Unknown     | a directory where a file was wanted; no code     |
// | EINTR        | none      | Unknown     | interrupted; never a missing file (see below)    |
// | ELOOP        | none      | Unknown     | too many symbolic links                          |
// | ENAMETOOLONG | none      | Unknown     | an invalid name                                  |
// | EXDEV        | none      | Unknown     | moves across volumes are carried out by copying  |
// | EINVAL       | none      | Unknown     | e.g. a directory moved into itself               |
// | any other    | none      | Unknown     | EFBIG, EIO, EBUSY, EMFILE, ENOMEM, ETXTBSY, …    |
//
// An errno value is never looked up as a file code by its number: errno 4
// (EINTR) is not file code 4 (no such file).
struct ErrnoRow {
  int errnoValue;
  int fileCode;
};

constexpr ErrnoRow kErrnoTranslation[] = {
    {EDQUOT, file_error_code::kWriteOutOfSpace},
    {EEXIST, file_error_code::kWriteFileExists},
    {ENOTEMPTY, file_error_code::kWriteFileExists},
    {ENOTDIR, file_error_code::kNoSuchFile},
};

BridgeError LookUpFileCode(int code) {
  for (const FileCodeRow& row : kFileCodeTable) {
    if (row.code == code) return row.result;
  }
  return BridgeError::Unknown;
}

}  // namespace

PlatformError PlatformError::Posix(int errnoValue) {
  if (errnoValue == 0) return Success();
  return {Domain::Posix, errnoValue};
}

PlatformError PlatformError::FromErrno() { return Posix(errno); }

int FileCodeForErrno(int errnoValue) {
  for (const ErrnoRow& row : kErrnoTranslation) {
    if (row.errnoValue == errnoValue) return row.fileCode;
  }
  return 0;
}

BridgeError FileErrorMapping(const PlatformError& error, FileErrorVariant variant) {
  switch (error.domain) {
    case PlatformError::Domain::None:
      return BridgeError::None;
    case PlatformError::Domain::Posix: {
      for (const PosixRow& row : kPosixTable) {
        if (row.errnoValue == error.code) {
          return variant == FileErrorVariant::Read ? row.read : row.write;
        }
      }
      const int fileCode = FileCodeForErrno(error.code);
      return fileCode == 0 ? BridgeError::Unknown : LookUpFileCode(fileCode);
    }
    case PlatformError::Domain::FileCode:
      return LookUpFileCode(error.code);
  }
  return BridgeError::Unknown;
}

}  // namespace ostrel
