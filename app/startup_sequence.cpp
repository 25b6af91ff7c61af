/*
 * Runs the process from its first settings to its exit code. Engine child processes leave early
 * through ExecuteProcess; the main process goes on to create the toolkit, parse the command line,
 * initialize the engine and choose a start page. Results are written to the shared StartupState as
 * they become known, and later steps and hooks read them there, so the order of the steps is part
 * of the contract.
 */
#include "startup_sequence.h"

#include "command_line_settings.h"
#include "start_url.h"
#include "common/startup_values.h"

namespace ostrel {
namespace {

// The working directory is kept only when it fits the 512-byte buffer it
// has always been read into.
constexpr std::size_t kWorkingDirectoryBufferSize = 512;

// Without --cache-path the site data stays where it has always been, in the
// data folder, and the cache goes to the user's cache folder.
void ApplyCachePath(EngineSettings& settings, const CommandLine& commandLine, const Environment& environment) {
  // A test run clears both paths, even one given on the command line. In other runs a cache path
  // that is already set is left alone, together with its disk cache path.
  if (commandLine.HasSwitch("run-tests")) {
    settings.cachePath.clear();
    settings.diskCachePath.clear();
  } else if (settings.cachePath.empty()) {
    settings.cachePath = environment.UserApplicationSupportDirectory() + "/Korvo/Ostrel/cef_data";
    settings.diskCachePath = environment.UserCacheDirectory() + "/" + kCacheFolderName;
  }
}

void PhaseDone(MainPlatform& platform, const char* phase) {
  if (platform.phaseDone) platform.phaseDone(phase);
}

}  // namespace

int RunMain(int argc, char** argv, MainPlatform& platform) {
  StartupState& startup = platform.startup;

  platform.defaults.SetBool(kDisabledCharacterPaletteDefault, true);
  if (platform.startNodeHost) platform.startNodeHost();
  PhaseDone(platform, "node host");
  startup.startupTimestamp = platform.environment.AbsoluteTimeNow();
  AppPtr app = platform.createUiApp ? platform.createUiApp() : nullptr;

  const int subProcessResult = platform.engine.ExecuteProcess(argc, argv, app);
  // A result of zero or more is the exit code of a child process whose work is done; only a
  // negative one means that this is the main process.
  if (subProcessResult >= 0) return subProcessResult;

  const std::string workingDirectory = platform.environment.CurrentWorkingDirectory();
  // The comparison is strict to leave room for a terminator: 511 characters are kept, 512 are not,
  // and the field then stays as it was.
  if (workingDirectory.size() < kWorkingDirectoryBufferSize) startup.startupWorkingDirectory = workingDirectory;

  platform.application.Create(argc, argv);
  PhaseDone(platform, "toolkit");
  InitializeProcessCommandLine(startup, argc, argv);
  // Set by the call above; the pointer is dereferenced below without a null check.
  const std::shared_ptr<CommandLine> commandLine = startup.processCommandLine;

  EngineSettings settings;
  ApplyCommandLineSettings(startup, settings);
  // Must follow the command-line settings, because it fills in the default folders only while
  // cachePath is still empty.
  ApplyCachePath(settings, *commandLine, platform.environment);
  platform.engine.Initialize(argc, argv, settings, app);
  if (platform.registerArchiveScheme) platform.registerArchiveScheme();
  PhaseDone(platform, "engine");

  StartUrlInputs inputs;
  inputs.modifierFlags = platform.keyboard.CurrentModifierFlags();
  inputs.runTests = commandLine->HasSwitch("run-tests");
  inputs.bundlePath = platform.environment.BundlePath();
  inputs.fileExists = [&](const std::string& path) { return platform.environment.FileExists(path); };
  inputs.fileUrlFromPath = [&](const std::string& path) { return platform.environment.FileUrlFromPath(path); };
  startup.startUrl = ChooseStartUrl(platform.defaults, inputs);
  // Depends on the chosen start page, and has to be done before createApp and the message loop
  // run.
  startup.trustedDocuments = TrustedLocationsFor(inputs.bundlePath + "/Contents/www", startup.startUrl);
  platform.engine.SetTrustedDocuments(startup.trustedDocuments);

  if (startup.startUrl) {
    platform.application.FinishLaunching();
    PhaseDone(platform, "finish launching");
    if (platform.createApp) platform.createApp();
    PhaseDone(platform, "main loop");
    platform.engine.RunMessageLoop();
    // Reached when the loop ended without an approved termination. The flag is set first, so that
    // Terminate runs with the approval already recorded.
    if (!startup.terminationApproved) {
      startup.terminationApproved = true;
      platform.application.Terminate();
    }
  } else {
    // No start page, because Shift was held or the bundle's page is missing: the user gets an
    // alert, no window is made, and the exit code is still 0.
    platform.application.RunModalAlert(kStartFailureMessage);
    platform.application.Terminate();
  }
  return 0;
}

}  // namespace ostrel
