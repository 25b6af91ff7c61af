// The usage preferences in key files. The machine-wide switch lives in
// <first $XDG_CONFIG_DIRS entry, default /etc/xdg>/korvo/com.korvo.lumetry.telvex.conf,
//   [com.korvo.lumetry.telvex]
//   Enabled=0
// and the user's choice in ${XDG_CONFIG_HOME:-~/.config}/korvo/com.korvo.lumetry.conf,
// one group per edition tag standing for its dictionary:
//   [Zell]
//   OptIn=1
// Values are read as numbers (integral part); other text counts as absent.
#pragma once

#include <string>

#include "platform/desktop/usage_preferences.h"

namespace ostrel {

class KeyFileUsagePreferences : public UsagePreferences {
 public:
  // The files named by the environment.
  KeyFileUsagePreferences();
  KeyFileUsagePreferences(std::string machineFile, std::string userFile)
      : machineFile_(std::move(machineFile)), userFile_(std::move(userFile)) {}

  std::optional<long long> MachineEnabled() const override;
  std::optional<long long> UserOptIn(const std::string& editionTag) const override;

  const std::string& MachineFile() const { return machineFile_; }
  const std::string& UserFile() const { return userFile_; }

  static std::string DefaultMachineFile();
  static std::string DefaultUserFile();

 private:
  std::string machineFile_;
  std::string userFile_;
};

}  // namespace ostrel
