// The user's home directory and the expansion of a leading tilde.
#pragma once

#include <string>

namespace ostrel {

// The home directory of the user running the process, as an absolute path:
// $HOME when it is absolute, else the user's entry in the password
// database; empty when neither is known.
std::string HomeDirectory();

// "~" and "~/rest" become the user's home directory (and "/rest");
// "~name" and "~name/rest" become that user's. Any other path, and a path
// whose user has no home directory, is returned unchanged.
std::string ExpandLeadingTilde(const std::string& path);

}  // namespace ostrel
