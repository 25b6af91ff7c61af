// The bridge to the maker's usage-tracking frameworks, Telvex (start, stop,
// log handle) and Trelis (events, data groups, the opt-in choice), both
// shared libraries in the bundle's Frameworks folder, opened at run time.
// A missing framework or entry point never stops the application: the
// logging calls then succeed without effect. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/usage_preferences.h"

namespace ostrel {

// Answers of UsageLogger::Initialize.
inline constexpr int kUsageStarted = 0;  // also: not started by the preferences
inline constexpr int kUsageFrameworkMissing = -1;
inline constexpr int kUsageNoFrameworksDirectory = -2;
inline constexpr int kUsageNoProductName = -4;
inline constexpr int kUsageNoSecondProductName = -5;
inline constexpr int kUsageDisplayNameFailed = -6;

inline constexpr char kTelvexLibrary[] = "/Telvex.framework/Telvex";
inline constexpr char kTrelisLibrary[] = "/Trelis.framework/Trelis";

// The edition tag of the product family that was renamed, and its successor.
inline constexpr char kLegacyEditionTag[] = "Pendulo";
inline constexpr char kSuccessorEditionTag[] = "Ostrel";

struct UsageProduct {
  std::optional<std::string> productName;
  std::optional<std::string> secondProductName;
  std::string version;
  std::string secondVersion;
  std::string locale;
  int startMode = 0;
  int further = 0;
  // Derived from the executable when absent.
  std::optional<std::string> frameworksDirectory;
  // The first product name when absent.
  std::optional<std::string> editionTag;
};

class UsageLogger {
 public:
  // `executablePath` is the running program's path (empty when unknown).
  UsageLogger(const UsagePreferences& preferences, std::string executablePath)
      : preferences_(preferences), executablePath_(std::move(executablePath)) {}

  UsageLogger(const UsageLogger&) = delete;
  UsageLogger& operator=(const UsageLogger&) = delete;

  // Starts tracking unless the preferences forbid it; one of the statuses
  // above.
  int Initialize(const UsageProduct& product);
  // Stops tracking; only the first call reaches the framework.
  void Terminate();
  // The framework's log handle, 0 when there is none.
  std::uintptr_t LogHandle() const;

  bool GetOptIn() const;
  int SetOptIn(bool optIn);
  int LogEvent(const std::string& category, const std::string& subcategory, const std::string& event);
  // Leaves `groupId` as it is when there is no log handle.
  int NewDataGroup(const std::string& category, const std::string& subcategory, const std::string& event,
                   int& groupId);
  int AddToGroup(int groupId, const std::string& key, const std::string& value);

  // The user's "OptIn" under the edition tag, -1 when unset.
  int ReadOptInPreference() const;

  const std::string& FrameworksDirectory() const { return frameworksDirectory_; }
  const std::string& EditionTag() const { return editionTag_; }
  int StartMode() const { return startMode_; }

  // Passed to the display-name call; this product configures none.
  std::vector<std::string> displayNames;
  int displayNameCode = 5;
  bool crashDetection = false;

 private:
  struct Telvex {
    int (*initialize)(const char*, const char*, const char*, const char*, const char*, int, int, const char*,
                      const char*) = nullptr;
    int (*setProductDisplayName)(int, const char* const*) = nullptr;
    void (*terminate)() = nullptr;
    std::uintptr_t (*getLogHandle)() = nullptr;
    void (*displayOptInOutDialog)() = nullptr;
    void (*enableCrashDetection)(bool) = nullptr;
  };
  struct Trelis {
    void (*setOptIn)(bool) = nullptr;
    void (*logEvent)(std::uintptr_t, const char*, const char*, const char*, int, int) = nullptr;
    void (*newDataGroup)(std::uintptr_t, const char*, const char*, const char*, int*, int, int) = nullptr;
    void (*addToGroup)(std::uintptr_t, int, const char*, const char*) = nullptr;
  };

  // Opens Telvex in `directory` and keeps every entry point found; true
  // when the library opened.
  bool OpenTelvex(const std::string& directory);
  // Trelis, opened on first use; null when it cannot be opened.
  const Trelis* TrelisEntryPoints();

  const UsagePreferences& preferences_;
  std::string executablePath_;
  std::string editionTag_;
  std::string frameworksDirectory_;
  int startMode_ = 2147483647;
  Telvex telvex_;
  std::optional<Trelis> trelis_;
};

}  // namespace ostrel
