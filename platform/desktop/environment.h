// Facts about the running process and its user that the start-up values are
// built from: the clock, the bundle, the user's folders and languages.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

class Environment {
 public:
  virtual ~Environment() = default;

  // Seconds on an absolute clock.
  virtual double AbsoluteTimeNow() const = 0;
  // The user's preferred languages as identifiers like "en-US", most
  // preferred first; may be empty.
  virtual std::vector<std::string> PreferredLanguages() const = 0;
  // The per-user application data folder, absolute, tilde expanded.
  virtual std::string UserApplicationSupportDirectory() const = 0;
  // The per-user cache folder, absolute: what may be deleted at any time.
  virtual std::string UserCacheDirectory() const = 0;
  // The application bundle's folder (".../Ostrel.app"), or the executable's
  // folder when the program does not run from a bundle.
  virtual std::string BundlePath() const = 0;
  // The absolute path of the running program.
  virtual std::string ExecutablePath() const = 0;
  // True when the program runs from a bundle folder.
  virtual bool RunningFromBundle() const = 0;
  // The path of a bundle resource "name.type" in Contents/Resources, or empty.
  virtual std::string BundleResourcePath(const std::string& name, const std::string& type) const = 0;
  virtual std::string CurrentWorkingDirectory() const = 0;
  // True for anything that exists at `path`, folders included.
  virtual bool FileExists(const std::string& path) const = 0;
  // A "file://" URL for an absolute path, percent-encoded.
  virtual std::string FileUrlFromPath(const std::string& path) const = 0;
};

}  // namespace ostrel
