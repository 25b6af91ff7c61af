// Lookup of the "installLocation" setting, the way the tool's user defaults
// resolve it: the command line first, then the tool's own defaults store.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"

namespace cleanup {

// Name of the one setting the tool reads.
inline constexpr char kInstallLocationKey[] = "installLocation";

// The "installLocation" setting of this run: the command line's, else the
// key file "${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/cleanup.defaults" named
// by the process environment.
std::optional<std::string> ResolveInstallLocation(const CommandLine& line);

}  // namespace cleanup
