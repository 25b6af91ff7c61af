/*
 * Derives start-up facts from the clock, the environment and the bundle's layout. The parsed
 * command line and the start time live in the caller's StartupState; the other functions keep
 * nothing and ask the environment again on each call. Paths are joined as plain strings, so a
 * missing file shows only when it is opened.
 */
#include "common/startup_values.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/desktop/environment.h"

namespace ostrel {

void InitializeProcessCommandLine(StartupState& startup, int argc, const char* const* argv) {
  auto commandLine = CommandLine::CreateCommandLine();
  commandLine->InitFromArgv(argc, argv);
  startup.processCommandLine = commandLine;
}

double RoundedElapsedMilliseconds(double nowSeconds, double startSeconds) {
  // Both times are in seconds: 12.5 against a start of 10.2654 gives 2234.6, returned as 2235.
  return std::round((nowSeconds - startSeconds) * 1000.0);
}

double ElapsedMillisecondsSinceStart(const Environment& environment, const StartupState& startup) {
  return RoundedElapsedMilliseconds(environment.AbsoluteTimeNow(), startup.startupTimestamp);
}

std::string PreferredLanguage(const Environment& environment) {
  const auto languages = environment.PreferredLanguages();
  return languages.empty() ? std::string() : languages.front();
}

std::string ApplicationSupportFolder(const Environment& environment) {
  return environment.UserApplicationSupportDirectory() + "/" + "" + "ZellOstrel";
}

std::string ExtensionSourcePath(const std::string& bundlePath, const std::string& ownResourcePath) {
  // The first match wins, so a bundle nested several levels deep resolves to the outermost one:
  // "/A.app/Contents/Frameworks/B.app" gives "/A.app/Contents/Resources/appshell_extensions.js".
  const std::size_t nested = bundlePath.find("/Frameworks/");
  if (nested == std::string::npos) return ownResourcePath;
  return bundlePath.substr(0, nested) + "/Resources/appshell_extensions.js";
}

void LoadExtensionSource(const Environment& environment, std::string& source) {
  const std::string path =
      ExtensionSourcePath(environment.BundlePath(), environment.BundleResourcePath("appshell_extensions", "js"));
  std::ifstream file(path, std::ios::binary);
  // Returning before the assign leaves `source` as the caller passed it.
  if (!file) return;
  source.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool ResourcesDirectory(const Environment& environment, std::string& directory) {
  if (!environment.RunningFromBundle()) return false;
  const std::string executable = environment.ExecutablePath();
  // "/A.app/Contents/MacOS/A" becomes "/A.app/Contents/MacOS/../Resources"; the ".." is left for
  // the file system to resolve.
  directory = executable.substr(0, executable.rfind('/')) + "/../Resources";
  return true;
}

bool ReadResourceFile(const Environment& environment, const std::string& name, std::string& bytes) {
  std::string directory;
  if (!ResourcesDirectory(environment, directory)) return false;
  std::ifstream file(directory + "/" + name, std::ios::binary);
  if (!file) return false;
  char buffer[65536];
  // A short last read fails the stream and ends the loop, but gcount() still counts what arrived:
  // 70000 bytes come as 65536 and then 4464.
  while (file) {
    file.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  return true;
}

}  // namespace ostrel
