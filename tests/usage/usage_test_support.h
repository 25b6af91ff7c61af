// A scratch folder for the usage tests: a bundle whose Frameworks folder
// holds the recording frameworks, the two preference files, and the record
// the frameworks write.
#pragma once

#include <string>
#include <vector>

#include "platform/linux/key_file_usage_preferences.h"
#include "tests/support/temp_dir.h"

namespace ostrel::testing {

class UsageScratch {
 public:
  UsageScratch();
  ~UsageScratch();

  // Ostrel.app/Contents/MacOS/ostrel inside the scratch folder (not a file).
  std::string ExecutablePath() const { return root + "/Ostrel.app/Contents/MacOS/ostrel"; }
  std::string BundleFrameworks() const { return root + "/Ostrel.app/Contents/Frameworks"; }
  // A folder `name` holding `telvex` (a built Telvex) and the bundle's Trelis.
  std::string MakeFrameworks(const std::string& name, const std::string& telvex) const;

  void SetEnabled(const std::string& text) const;
  void SetOptIn(const std::string& tag, const std::string& text) const;

  // The calls recorded so far, one line each, fields split at tabs.
  std::vector<std::vector<std::string>> Calls() const;
  // Only the names.
  std::vector<std::string> CallNames() const;

  ostrel_test::TempDir folder;
  std::string root;
  KeyFileUsagePreferences preferences;
};

std::string BuiltTelvex();
std::string VariantTelvex(const std::string& variant);

}  // namespace ostrel::testing
