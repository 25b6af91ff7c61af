// Lookup of the "installLocation" setting, the way the tool's user defaults
// resolve it: the command line first, then the tool's own defaults store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cleanup {

// Name of the one setting the tool reads.
inline constexpr std::string_view kInstallLocationKey = "installLocation";

// Group of the defaults store that holds the tool's settings.
inline constexpr std::string_view kDefaultsGroup = "Defaults";

// Value of a setting given on the command line as the pair "-NAME VALUE".
// argv[0] is the program and is skipped. The first pair wins; a "-NAME"
// with nothing after it sets nothing.
std::optional<std::string> ArgumentValue(int argc, const char* const* argv, std::string_view name);

// String value of KEY in GROUP of a key file's text, read like GLib reads a
// key file and unescapes a string value. A text that GLib would refuse to
// load, and a value that GLib would refuse to unescape, give no value.
std::optional<std::string> KeyFileString(std::string_view text, std::string_view group,
                                         std::string_view key);

// Path of the defaults store: "${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/cleanup.defaults".
// Takes the two variables' values (null when unset); empty when neither gives a folder.
std::string DefaultsFilePath(const char* xdgConfigHome, const char* home);

// The "installLocation" setting of this run: the command line, else the
// defaults store named by the process environment.
std::optional<std::string> ReadInstallLocation(int argc, const char* const* argv);

}  // namespace cleanup
