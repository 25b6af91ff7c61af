/*
 * Looks up two numeric settings in separate key files, one for the machine and one for the user.
 * Both lookups go through ReadNumber, which gives nothing for a missing file, group or key, so
 * callers can tell "not set" from zero.
 */
#include "key_file_usage_preferences.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ostrel {
namespace {

constexpr char kFolder[] = "/korvo/";

// The number at [group] key, read fresh from the file each time so that a
// choice changed while the shell runs counts at once.
std::optional<long long> ReadNumber(const std::string& path, const std::string& group, const char* key) {
  if (group.empty()) return std::nullopt;
  GKeyFile* file = g_key_file_new();
  std::optional<long long> out;
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* text = g_key_file_get_value(file, group.c_str(), key, nullptr);
    if (text != nullptr) {
      g_strstrip(text);
      gchar* end = nullptr;
      const double value = g_ascii_strtod(text, &end);
      // The whole text must be one finite number: "1.9" gives 1 and "-0.5" gives 0, while "1x",
      // "inf" and an empty value give nothing. The range check comes before the cast, and
      // 2147483647 itself is already out.
      if (*text != '\0' && end != nullptr && *end == '\0' && std::isfinite(value) &&
          std::fabs(value) < static_cast<double>(std::numeric_limits<int>::max())) {
        out = static_cast<long long>(std::trunc(value));
      }
      g_free(text);
    }
  }
  g_key_file_free(file);
  return out;
}

}  // namespace

KeyFileUsagePreferences::KeyFileUsagePreferences()
    : KeyFileUsagePreferences(DefaultMachineFile(), DefaultUserFile()) {}

std::string KeyFileUsagePreferences::DefaultMachineFile() {
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string first = dirs != nullptr ? dirs : "";
  // "/a:/b" gives "/a", and a value without a colon is taken whole. ":/b" gives an empty first
  // entry, which falls back to /etc/xdg.
  first = first.substr(0, first.find(':'));
  if (first.empty()) first = "/etc/xdg";
  return first + kFolder + kTelvexPreferenceDomain + ".conf";
}

std::string KeyFileUsagePreferences::DefaultUserFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string base =
      config != nullptr && *config != '\0' ? config : std::string(home != nullptr ? home : "") + "/.config";
  return base + kFolder + kLumetryPreferenceDomain + ".conf";
}

std::optional<long long> KeyFileUsagePreferences::MachineEnabled() const {
  return ReadNumber(machineFile_, kTelvexPreferenceDomain, kEnabledPreferenceKey);
}

std::optional<long long> KeyFileUsagePreferences::UserOptIn(const std::string& editionTag) const {
  return ReadNumber(userFile_, editionTag, kOptInPreferenceKey);
}

}  // namespace ostrel
