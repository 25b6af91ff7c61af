// The lines the tool prints: what it removed on standard output; what it
// refused, skipped or could not remove on standard error.
#pragma once

#include <string>
#include <vector>

#include "installation_removal.h"

namespace cleanup {

struct Lines {
  std::vector<std::string> out;
  std::vector<std::string> err;
};

// The lines of one run's result.
Lines ResultLines(const CleanupResult& result);
// The line for an argument the tool does not read.
std::string IgnoredLine(const std::string& argument);
// The line for a run without a location.
std::string NoLocationLine();

}  // namespace cleanup
