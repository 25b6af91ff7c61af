// The process environment on Linux: XDG folders, the locale variables, and a
// bundle found from the executable's own path (".../X.app/Contents/MacOS/x").
#pragma once

#include <string>

#include "platform/desktop/environment.h"

namespace ostrel {

class LinuxEnvironment : public Environment {
 public:
  // Uses the running program's path (/proc/self/exe).
  LinuxEnvironment();
  // Uses `executablePath` as the program's path; the web process takes the
  // UI program's path, so that both see the same bundle.
  explicit LinuxEnvironment(std::string executablePath);

  double AbsoluteTimeNow() const override;
  std::vector<std::string> PreferredLanguages() const override;
  std::string UserApplicationSupportDirectory() const override;
  // $XDG_CACHE_HOME when it is an absolute path, otherwise ~/.cache.
  std::string UserCacheDirectory() const override;
  std::string BundlePath() const override;
  std::string ExecutablePath() const override { return executablePath_; }
  bool RunningFromBundle() const override;
  std::string BundleResourcePath(const std::string& name, const std::string& type) const override;
  std::string CurrentWorkingDirectory() const override;
  bool FileExists(const std::string& path) const override;
  std::string FileUrlFromPath(const std::string& path) const override;

 private:
  std::string executablePath_;
};

// "en_US.UTF-8" → "en-US"; "C" and "POSIX" → "en"; "" stays "".
std::string LanguageIdentifierFromLocale(const std::string& locale);
// The bundle folder for an executable at ".../X.app/Contents/MacOS/name", or
// empty when the path does not have that shape.
std::string BundlePathForExecutable(const std::string& executablePath);
std::string PercentEncodedFileUrl(const std::string& absolutePath);

}  // namespace ostrel
