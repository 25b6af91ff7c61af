// User defaults kept in a key file per program,
// ${XDG_CONFIG_HOME:-~/.config}/ostrel/<program>.defaults, group [Defaults],
// with the argument domain on top: "-name value" on the command line
// overrides a setting for the run without being stored.
//
// Only a regular file of at most kMaxSettingsFileSize bytes is read; it is
// opened without blocking, so a pipe or a device at the path is refused at
// once. A file that cannot be read or parsed is left as it is and the run sees
// no stored settings; the first write keeps it as "<name>.bad" (or the next
// free set-aside name) beside the new file before anything replaces it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/user_defaults.h"

namespace ostrel {

inline constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

// What is at a settings file's path.
struct SettingsFile {
  enum class State {
    Missing,     // nothing: the settings are the defaults, and a write creates the file
    Read,        // a regular file, whose bytes are in `text`
    Unreadable,  // anything else: no access, not a regular file, too large
  };
  State state = State::Missing;
  std::string text;
};
SettingsFile ReadSettingsFile(const std::string& path);

// Set-aside copies of unusable settings files never replace each other: the
// first is "<name>.bad", later ones "<name>.2.bad", "<name>.3.bad" and so on,
// up to kMaxSetAsideCopies.
inline constexpr int kMaxSetAsideCopies = 100;
std::string SetAsideName(const std::string& path, int copy);
// Moves the file at `path` (a link as the link) to the first free set-aside
// name and answers that name; answers empty, with errno set and the file
// left where it was, when it cannot be moved or every name is taken.
std::string SetSettingsFileAside(const std::string& path);

// String value of `key` in `group` of a key file's text, as GLib reads and
// unescapes it; nothing when GLib refuses the text or the value.
std::optional<std::string> KeyFileString(std::string_view text, const std::string& group, const std::string& key);

class KeyFileDefaults : public UserDefaults {
 public:
  KeyFileDefaults(const std::string& program, int argc, const char* const* argv);
  // Uses the key file at `path`; an empty path stores nothing.
  KeyFileDefaults(std::string path, std::map<std::string, std::string> argumentDomain);

  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;

  const std::string& Path() const { return path_; }

  // The store of `program` under the process's XDG_CONFIG_HOME or HOME.
  static std::string DefaultPath(const std::string& program);
  // The same for the given values of the two variables (null when unset);
  // empty when neither names a folder.
  static std::string DefaultPath(const std::string& program, const char* xdgConfigHome, const char* home);
  // "-name value" pairs after the program name; the first pair of a name
  // wins, and "--name" is not a setting.
  static std::map<std::string, std::string> ArgumentDomain(int argc, const char* const* argv);

 private:
  // Rewrites the file with `key` set or removed; the file is replaced whole.
  void Store(const std::string& key, const std::optional<std::string>& value);

  std::string path_;
  std::map<std::string, std::string> argumentDomain_;
};

}  // namespace ostrel
