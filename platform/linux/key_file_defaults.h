// User defaults kept in a key file per program,
// ${XDG_CONFIG_HOME:-~/.config}/ostrel/<program>.defaults, group [Defaults],
// with the argument domain on top: "-name value" on the command line
// overrides a setting for the run without being stored.
#pragma once

#include <map>
#include <string>

#include "platform/desktop/user_defaults.h"

namespace ostrel {

class KeyFileDefaults : public UserDefaults {
 public:
  KeyFileDefaults(const std::string& program, int argc, const char* const* argv);
  // Uses the key file at `path`.
  KeyFileDefaults(std::string path, std::map<std::string, std::string> argumentDomain);

  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;

  const std::string& Path() const { return path_; }

  static std::string DefaultPath(const std::string& program);
  static std::map<std::string, std::string> ArgumentDomain(int argc, const char* const* argv);

 private:
  // Rewrites the file with `key` set or removed; the file is replaced whole.
  void Store(const std::string& key, const std::optional<std::string>& value);

  std::string path_;
  std::map<std::string, std::string> argumentDomain_;
};

}  // namespace ostrel
