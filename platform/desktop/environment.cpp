/*
 * Holds the process's Environment pointer without owning it; asking for it while null aborts.
 */
#include "environment.h"

#include <cstdlib>

namespace ostrel {
namespace {
Environment* installed = nullptr;
}

Environment& CurrentEnvironment() {
  if (installed == nullptr) std::abort();
  return *installed;
}

void InstallEnvironment(Environment* environment) { installed = environment; }

}  // namespace ostrel
