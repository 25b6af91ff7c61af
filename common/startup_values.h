// Process-wide values taken at start-up and the accessors the rest of the
// shell reads them through.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/document_trust.h"
#include "platform/engine/command_line.h"

namespace ostrel {

struct StartupState {
  double startupTimestamp = 0;
  std::string startupWorkingDirectory;
  std::shared_ptr<CommandLine> processCommandLine;
  std::optional<std::string> startUrl;
  // Where the documents that may use the native bridge come from.
  TrustedLocations trustedDocuments;
  bool terminationApproved = false;
};

// The one instance of the process.
StartupState& Startup();

void InitializeProcessCommandLine(int argc, const char* const* argv);
std::shared_ptr<CommandLine> ProcessCommandLine();

// Milliseconds since this process started, rounded half away from zero.
double ElapsedMillisecondsSinceStart();
double RoundedElapsedMilliseconds(double nowSeconds, double startSeconds);

// The user's first preferred language, or "" when the list is empty.
std::string PreferredLanguage();
// The user's application data folder followed by "/ZellOstrel".
std::string ApplicationSupportFolder();
// Reads the extension script as UTF-8 text; leaves `source` empty when the
// script cannot be read.
void LoadExtensionSource(std::string& source);
// Where the extension script is read from for a bundle at `bundlePath`: a
// bundle nested in another bundle's Frameworks folder uses the outer one's.
std::string ExtensionSourcePath(const std::string& bundlePath, const std::string& ownResourcePath);
std::string WorkingDirectory();
bool ResourcesDirectory(std::string& directory);
bool ReadResourceFile(const std::string& name, std::string& bytes);

}  // namespace ostrel
