/*
 * Sorts the arguments into a CommandLine in one pass from left to right and builds the help and
 * version texts. Each word, or pair of words, sets a flag, offers a location or lands in
 * `ignored`; bad input raises no error here. The word tests stand apart from the loop so that an
 * unknown setting cannot swallow one of the tool's own words as its value.
 */
#include "command_line.h"

#include <string_view>

#ifndef OSTREL_VERSION
#error "OSTREL_VERSION must name the project's version"
#endif

namespace cleanup {
namespace {

constexpr std::string_view kShortName = "-installLocation";
constexpr std::string_view kLongName = "--installLocation";

bool IsHelp(std::string_view word) { return word == "-h" || word == "--help"; }

// A word the tool reads itself, which no other setting takes as its value.
bool IsOwn(std::string_view word) {
  // The size test guards the index after it and rules out longer names: "--installLocation=/a" is
  // the tool's own word, "--installLocations" is not.
  return IsHelp(word) || word == "--version" || word == kShortName || word == kLongName ||
         (word.starts_with(kLongName) && word.size() > kLongName.size() && word[kLongName.size()] == '=');
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  const auto take = [&line](std::string value) {
    // A later location is dropped without a trace: after "--installLocation=/a", the pair
    // "-installLocation /b" changes nothing and is not listed as ignored.
    if (!line.installLocation) line.installLocation = std::move(value);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i] != nullptr ? argv[i] : "";
    // A null entry counts as no next word, so the branches below never build a string from null.
    const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
    if (word == kShortName || word == kLongName) {
      if (hasNext) take(argv[++i]);
      else line.ignored.emplace_back(word);
    } else if (word.starts_with(kLongName) && word.size() > kLongName.size() && word[kLongName.size()] == '=') {
      // A bare "--installLocation=" yields an empty path that still counts as given, so the
      // defaults store is not asked.
      take(std::string(word.substr(kLongName.size() + 1)));
    } else if (IsHelp(word)) {
      line.help = true;
    } else if (word == "--version") {
      line.version = true;
    } else if (word.size() >= 2 && word[0] == '-' && word[1] != '-' && hasNext && !IsOwn(argv[i + 1])) {
      // Another setting's "-name value" pair: the tool reads no other.
      line.ignored.push_back(std::string(word) + " " + argv[++i]);
    } else {
      // Also takes a "-name" that ends the line or stands before one of the tool's own words:
      // "-foo --help" records "-foo" alone and still sets `help`.
      line.ignored.emplace_back(word);
    }
  }
  return line;
}

std::string UsageText() {
  return "Usage: cleanup --installLocation=DIR\n"
         "       cleanup -installLocation DIR\n"
         "Removes DIR, an installation of Ostrel: the application bundle (a folder\n"
         "holding Contents/MacOS/ostrel) or the folder `make install` fills\n"
         "(PREFIX/lib/ostrel: Ostrel.app and this tool, nothing else).\n"
         "\n"
         "Without DIR on the command line, the setting installLocation is read from\n"
         "${XDG_CONFIG_HOME:-~/.config}/ostrel/cleanup.defaults, group [Defaults].\n"
         "\n"
         "Refused, with nothing removed: a path through a symbolic link or one that is\n"
         "a link, the file-system root, any home folder and the folders that hold one,\n"
         "the system's folders (everything in /usr but /usr/local, /etc, /var, /boot,\n"
         "/bin, /lib, ...; /opt, /srv, /tmp, /home themselves), and a folder that is not\n"
         "an installation. The removal never leaves DIR's file system: a mount point\n"
         "inside is skipped and named, and the installation stays until it can go.\n"
         "\n"
         "What is removed is printed on standard output; what is refused, skipped or\n"
         "could not be removed on standard error. The exit status is always 0.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n";
}

std::string VersionText() { return std::string("cleanup (Ostrel) ") + OSTREL_VERSION + "\n"; }

}  // namespace cleanup
