/*
 * Turns the result of a cleanup run into finished, prefixed lines, sorted into those for standard
 * output and those for standard error; nothing is printed here. ResultLines picks the wording by
 * outcome and leaves the details to LeftLine for an item that stayed and to Describe for a
 * refusal. Paths and arguments pass through Printable before they enter a line.
 */
#include "messages.h"

#include <cerrno>
#include <cstring>

#include "printable.h"

namespace cleanup {
namespace {

constexpr char kPrefix[] = "cleanup: ";

std::string LeftLine(const LeftItem& item) {
  const std::string path = Printable(item.path);
  // EXDEV gets its own wording, since strerror's text for it speaks of a cross-device link and
  // would not tell the user that a mount is in the way. The inner parentheses build a std::string
  // first; two character arrays cannot be added with +.
  if (item.error == EXDEV) return kPrefix + ("skipped " + path) + ": another file system is mounted there";
  return kPrefix + ("could not remove " + path) + ": " + std::strerror(item.error);
}

}  // namespace

Lines ResultLines(const CleanupResult& result) {
  Lines lines;
  const std::string location = Printable(result.location);
  switch (result.outcome) {
    case CleanupResult::Outcome::Removed:
      lines.out.push_back(kPrefix + ("removed " + location));
      break;
    case CleanupResult::Outcome::PartlyRemoved:
      for (const LeftItem& item : result.left) lines.err.push_back(LeftLine(item));
      lines.err.push_back(kPrefix + location +
                          " is not removed completely; run cleanup again once what is named above can go");
      break;
    case CleanupResult::Outcome::Refused:
      // An empty location would leave a gap after "refused to remove", so the reason stands alone.
      if (result.refusal.kind == RefusalKind::EmptyPath) {
        lines.err.push_back(kPrefix + ("refused: " + Describe(result.refusal)));
        break;
      }
      lines.err.push_back(kPrefix + ("refused to remove " + location) + ": " + Describe(result.refusal));
      break;
    case CleanupResult::Outcome::Missing:
      lines.err.push_back(kPrefix + ("nothing to remove: " + location) + " does not exist");
      break;
  }
  return lines;
}

std::string IgnoredLine(const std::string& argument) {
  return kPrefix + ("ignored " + Printable(argument)) + " (see cleanup --help)";
}

std::string NoLocationLine() {
  return std::string(kPrefix) + "no installation location given; nothing removed (see cleanup --help)";
}

}  // namespace cleanup
