// The tool's command line. The location comes as the user-defaults pair
// "-installLocation DIR" or as the long option "--installLocation=DIR" (or
// "--installLocation DIR"); the first one given wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cleanup {

struct CommandLine {
  bool help = false;     // -h or --help
  bool version = false;  // --version
  std::optional<std::string> installLocation;
  // What the tool does not read, as given: unknown options, "-name value"
  // pairs of other settings, stray words, a lone "-installLocation".
  std::vector<std::string> ignored;
};

// The arguments after argv[0]. The word after "-installLocation" or
// "--installLocation" is the path, whatever it looks like; anywhere else
// "-h", "--help" and "--version" are what they say, never a setting's value.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints.
std::string UsageText();
// What --version prints: the program, the application and its version.
std::string VersionText();

}  // namespace cleanup
