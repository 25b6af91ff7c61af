/*
 * Looks up files and settings in what the test has set, and records the engine's start in the
 * shared journal.
 */
#include "fake_desktop.h"

#include <algorithm>

namespace ostrel::fakes {

bool FakeEnvironment::FileExists(const std::string& path) const {
  return std::find(existingFiles.begin(), existingFiles.end(), path) != existingFiles.end();
}

std::optional<std::string> FakeDefaults::GetString(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

int FakeEngine::ExecuteProcess(int, char**, AppPtr app) {
  journal_.push_back("engine.execute");
  appGiven = std::move(app);
  return executeProcessResult;
}

bool FakeEngine::Initialize(int, char**, const EngineSettings& settings, AppPtr) {
  journal_.push_back("engine.initialize");
  // The app passed here is not kept; appGiven comes from ExecuteProcess alone.
  initializedWith = settings;
  return true;
}

}  // namespace ostrel::fakes
