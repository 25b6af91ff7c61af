// The file operations that the page calls as native functions.
//
// Paths are UTF-8 and used as given: no normalisation, and a relative path
// is taken from the working directory. Only WriteFile expands a leading "~".
// Each operation answers one BridgeError and fills its results; results that
// go with a failure are empty (or zero). Everything runs synchronously and
// nothing is logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bridge_error.h"

namespace ostrel::file_system {

// The names in a folder, hidden ones included and "." and ".." left out, in
// the order the file system lists them. An empty path is InvalidParams.
BridgeError ReadDir(const std::string& path, std::vector<std::string>& names);

// Makes one folder; its parent must exist. AlreadyExists when anything is at
// the path.
BridgeError CreateDir(const std::string& path);

// The modification time in whole seconds since 1970 (fraction dropped,
// toward zero) and the size in bytes, each as its low 32 bits, of the named
// item itself (a link's own), and whether the path leads to a folder. All
// zero and false on failure.
BridgeError GetFileModificationTime(const std::string& path, std::int32_t& modificationTime,
                                    bool& isDirectory, std::int32_t& size);

// The whole file as text, in the encoding "utf8" or "binary" (see
// text_encoding.h). Any other encoding is UnsupportedEncoding before the file
// is opened, and so are contents that are not valid in the encoding. A file
// larger than value_limits::kMaxFileBytes is Unknown (the file system's
// "file too large") before anything is read, and so is a read that finds no
// memory.
BridgeError ReadFile(const std::string& path, std::string_view encoding, std::string& contents);
// The file's bytes as they are, with ReadFile's errors: "binary" text is
// made of them where it is shown.
BridgeError ReadFileBytes(const std::string& path, std::string& bytes);

// Replaces the whole file, or creates it, atomically (see atomic_write.h).
// A leading "~" or "~name" is expanded first.
BridgeError WriteFile(const std::string& path, std::string_view contents, std::string_view encoding);

// Moves an item; FileExists when anything is at the new path. Across volumes
// the item is copied and the original then removed.
BridgeError RenameFile(const std::string& oldPath, const std::string& newPath);

// Sets the permission bits (0 to 07777); any other mode is InvalidParams.
BridgeError SetPosixPermissions(const std::string& path, std::int32_t mode);

// Removes an item for good, a folder with everything in it. Without
// `allowDirectory` a folder (or a link to one) is refused with NotAFile.
// "DeleteFile" passes false, "DeleteDir" true.
BridgeError DeleteFile(const std::string& path, bool allowDirectory);

// Copies an item, a folder with everything in it. A readable item at the
// destination, of either kind, is replaced only once the copy is complete.
BridgeError CopyFile(const std::string& sourcePath, const std::string& destinationPath);

// The home directory of the user running the application. Always None.
BridgeError GetHomeDir(std::string& homeDirectory);

}  // namespace ostrel::file_system
