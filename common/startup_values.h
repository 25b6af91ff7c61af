// Values taken at start-up and the facts of the process and its user that
// the rest of the shell reads.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/document_trust.h"
#include "platform/desktop/environment.h"
#include "platform/engine/command_line.h"

namespace ostrel {

// Owned by the composition root of each process (the UI process's shell
// state, the web module) for the process's lifetime; main thread only.
struct StartupState {
  double startupTimestamp = 0;
  std::string startupWorkingDirectory;
  std::shared_ptr<CommandLine> processCommandLine;
  std::optional<std::string> startUrl;
  // Where the documents that may use the native bridge come from.
  TrustedLocations trustedDocuments;
  bool terminationApproved = false;
};

// Parses the process's arguments into `startup.processCommandLine`.
void InitializeProcessCommandLine(StartupState& startup, int argc, const char* const* argv);

// Milliseconds since this process started, rounded half away from zero.
double ElapsedMillisecondsSinceStart(const Environment& environment, const StartupState& startup);
double RoundedElapsedMilliseconds(double nowSeconds, double startSeconds);

// The user's first preferred language, or "" when the list is empty.
std::string PreferredLanguage(const Environment& environment);
// The user's application data folder followed by "/ZellOstrel".
std::string ApplicationSupportFolder(const Environment& environment);
// Reads the extension script as UTF-8 text; leaves `source` empty when the
// script cannot be read.
void LoadExtensionSource(const Environment& environment, std::string& source);
// Where the extension script is read from for a bundle at `bundlePath`: a
// bundle nested in another bundle's Frameworks folder uses the outer one's.
std::string ExtensionSourcePath(const std::string& bundlePath, const std::string& ownResourcePath);
bool ResourcesDirectory(const Environment& environment, std::string& directory);
bool ReadResourceFile(const Environment& environment, const std::string& name, std::string& bytes);

}  // namespace ostrel
