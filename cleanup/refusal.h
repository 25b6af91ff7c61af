// Why the tool leaves a location alone.
#pragma once

#include <string>

namespace cleanup {

enum class RefusalKind {
  EmptyPath,        // the setting is an empty string
  Unreachable,      // the path cannot be walked (error: the errno value)
  ThroughLink,      // a symbolic link on the way (detail: where it is)
  Link,             // the location itself is a symbolic link
  NotFolder,        // the location is a file, a device, ...
  Root,             // the file-system root
  Home,             // a home folder (detail: the home)
  HoldsHome,        // a folder that holds a home folder (detail: the home)
  SystemFolder,     // one of the system's standard folders (detail: which)
  SystemTree,       // a folder inside the system's trees (detail: the tree)
  NotInstallation,  // no bundle marker (detail: what is missing or wrong)
  OtherItems,       // an installation folder holding more than the installation (detail: one such item)
};

struct Refusal {
  RefusalKind kind = RefusalKind::Unreachable;
  std::string detail;
  int error = 0;
};

// The reason in words, for the line the tool prints.
std::string Describe(const Refusal& refusal);

}  // namespace cleanup
