// Text operations on UTF-8 paths. Nothing here touches the file system.
#pragma once

#include <string>

namespace ostrel {

// The path without trailing slashes, so that it names the item itself and
// not what a symbolic link there leads to; "/" and "//" stay "/".
std::string WithoutTrailingSlashes(const std::string& path);

// The folder that holds the last component of `path`, and that component.
// "a/b" gives "a" and "b", "b" gives "." and "b", "/b" gives "/" and "b".
// Trailing slashes are ignored. False when the last component cannot be
// replaced within its folder: an empty path, "/", "." or "..".
bool SplitParent(const std::string& path, std::string& folder, std::string& name);

}  // namespace ostrel
