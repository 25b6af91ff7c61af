// The entry point's start-up sequence, written against the platform layer so
// that it runs the same with the real desktop and with test doubles.
#pragma once

#include <functional>
#include <memory>

#include "common/startup_values.h"
#include "platform/desktop/application.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/user_defaults.h"
#include "platform/engine/engine.h"

namespace ostrel {

struct MainPlatform {
  Environment& environment;
  UserDefaults& defaults;
  Keyboard& keyboard;
  Application& application;
  Engine& engine;
  // Filled in as the sequence runs.
  StartupState& startup;
  // Creates the application object handed to the engine.
  std::function<AppPtr()> createUiApp = nullptr;
  // The application delegate's window set-up; runs on the main thread
  // before the main loop starts.
  std::function<void()> createApp = nullptr;
  // Hooks of services that start with the process; empty ones are skipped.
  std::function<void()> startNodeHost = nullptr;
  std::function<void()> registerArchiveScheme = nullptr;
  // Told each start-up phase as it ends (developer timing); may be empty.
  std::function<void(const char* phase)> phaseDone = nullptr;
};

// The engine's cache folder in the user's cache folder.
inline constexpr char kCacheFolderName[] = "ostrel";
inline constexpr char kDisabledCharacterPaletteDefault[] = "NSDisabledCharacterPaletteMenuItem";
inline constexpr char kStartFailureMessage[] = "Zell Ostrel failed to load";

int RunMain(int argc, char** argv, MainPlatform& platform);

}  // namespace ostrel
