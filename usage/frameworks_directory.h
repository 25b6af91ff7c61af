// Where the usage frameworks live: the bundle's "Frameworks" folder beside
// the folder of the executable.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

// "/A.app/Contents/MacOS/A" gives "/A.app/Contents/Frameworks": the last two
// components go and "/Frameworks" takes their place. Nothing when the path
// has fewer than two components to remove.
std::optional<std::string> FrameworksDirectoryFromExecutable(const std::string& executablePath);

// The folder without its trailing slashes ("/x/Frameworks///" gives
// "/x/Frameworks"); "/" alone stays as it is.
std::string WithoutTrailingSlashes(std::string directory);

}  // namespace ostrel
