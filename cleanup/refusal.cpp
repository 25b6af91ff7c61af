/*
 * Puts a refusal into words that complete a line begun by the caller. Describe picks a phrase by
 * kind and adds the detail, escaped by Printable, or the system's error text where that kind uses
 * them.
 */
#include "refusal.h"

#include <cstring>

#include "printable.h"

namespace cleanup {

std::string Describe(const Refusal& refusal) {
  // Zero means that no system call failed; strerror(0) would give a text that reads like success.
  // The empty string also lets NotInstallation leave out its last colon.
  const std::string error = refusal.error != 0 ? std::strerror(refusal.error) : "";
  const std::string detail = Printable(refusal.detail);
  switch (refusal.kind) {
    case RefusalKind::EmptyPath: return "the installation location is empty";
    case RefusalKind::Unreachable: return "it cannot be reached: " + error;
    case RefusalKind::ThroughLink: return "the path runs through the symbolic link " + detail;
    case RefusalKind::Link: return "it is a symbolic link, not an installation folder";
    case RefusalKind::NotFolder: return "it is not a folder";
    case RefusalKind::Root: return "it is the file-system root";
    case RefusalKind::Home: return "it is the home folder " + detail;
    case RefusalKind::HoldsHome: return "it holds the home folder " + detail;
    case RefusalKind::SystemFolder: return "it is the system folder " + detail;
    case RefusalKind::SystemTree: return "it is inside " + detail + ", which the system and its packages own";
    case RefusalKind::NotInstallation:
      return "it is not an installation of Ostrel: " + detail + (error.empty() ? "" : ": " + error);
    case RefusalKind::OtherItems:
      return "it holds " + detail + ", which is not part of the installation";
  }
  // Reached only if kind holds none of the enumerators. Without a default label in the switch, a
  // compiler can warn when a new kind has no case.
  return "it is refused";
}

}  // namespace cleanup
