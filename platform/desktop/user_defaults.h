// Per-user settings of a program that persist across launches. A pair
// "-name value" on the program's command line overrides a setting for that
// run (the argument domain); writes go to the persistent store.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

class UserDefaults {
 public:
  virtual ~UserDefaults() = default;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual void SetBool(const std::string& key, bool value) { SetString(key, value ? "true" : "false"); }
  // A URL-valued setting; storing nothing removes it.
  virtual std::optional<std::string> GetUrl(const std::string& key) const { return GetString(key); }
  virtual void SetUrl(const std::string& key, const std::optional<std::string>& url) {
    if (url) {
      SetString(key, *url);
    } else {
      Remove(key);
    }
  }
};

}  // namespace ostrel
