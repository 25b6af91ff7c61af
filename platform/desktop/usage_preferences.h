// The two preferences that decide whether usage tracking may run. Values are
// numbers read as integers; anything else counts as absent.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

inline constexpr char kTelvexPreferenceDomain[] = "com.korvo.lumetry.telvex";
inline constexpr char kLumetryPreferenceDomain[] = "com.korvo.lumetry";
inline constexpr char kEnabledPreferenceKey[] = "Enabled";
inline constexpr char kOptInPreferenceKey[] = "OptIn";

class UsagePreferences {
 public:
  virtual ~UsagePreferences() = default;
  // The machine-wide switch "Enabled" of "com.korvo.lumetry.telvex".
  virtual std::optional<long long> MachineEnabled() const = 0;
  // The "OptIn" entry of the user's dictionary stored under `editionTag` in
  // "com.korvo.lumetry".
  virtual std::optional<long long> UserOptIn(const std::string& editionTag) const = 0;
};

}  // namespace ostrel
