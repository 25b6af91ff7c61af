// Test doubles of the desktop side of the layer and of the engine.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop/application.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/user_defaults.h"
#include "platform/engine/engine.h"

namespace ostrel::fakes {

// A test changes the public fields and the getters return them as they are. The fields are
// independent: a new bundlePath does not move executablePath.
class FakeEnvironment : public Environment {
 public:
  // Time stands still until the test changes it.
  double now = 1000.0;
  std::vector<std::string> languages{"en-US"};
  std::string applicationSupport = "/home/a/.local/share";
  std::string cache = "/home/a/.cache";
  std::string bundlePath = "/opt/Ostrel.app";
  std::string executablePath = "/opt/Ostrel.app/Contents/MacOS/ostrel";
  bool runningFromBundle = true;
  std::string workingDirectory = "/work";
  // FileExists compares whole strings with this list and never touches the disk, so "/a/" does not
  // match "/a".
  std::vector<std::string> existingFiles;

  double AbsoluteTimeNow() const override { return now; }
  std::vector<std::string> PreferredLanguages() const override { return languages; }
  std::string UserApplicationSupportDirectory() const override { return applicationSupport; }
  std::string UserCacheDirectory() const override { return cache; }
  std::string BundlePath() const override { return bundlePath; }
  std::string ExecutablePath() const override { return executablePath; }
  bool RunningFromBundle() const override { return runningFromBundle; }
  std::string BundleResourcePath(const std::string& name, const std::string& type) const override {
    // With the defaults, "page" and "html" give /opt/Ostrel.app/Contents/Resources/page.html. An
    // empty type leaves the dot at the end.
    return bundlePath + "/Contents/Resources/" + name + "." + type;
  }
  std::string CurrentWorkingDirectory() const override { return workingDirectory; }
  bool FileExists(const std::string& path) const override;
  std::string FileUrlFromPath(const std::string& path) const override { return "file://" + path; }
};

// Settings live in memory only; a key that was never set, or was removed, reads as nullopt, which
// differs from an empty string.
class FakeDefaults : public UserDefaults {
 public:
  std::map<std::string, std::string> values;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  void Remove(const std::string& key) override { values.erase(key); }
};

class FakeKeyboard : public Keyboard {
 public:
  std::uint64_t flags = 0;
  std::uint64_t CurrentModifierFlags() const override { return flags; }
};

// Records every step in one shared journal so tests can check the order.
class FakeApplication : public Application {
 public:
  // The journal belongs to the test and must outlive this object. Give FakeEngine the same one to
  // see the order of steps across both.
  explicit FakeApplication(std::vector<std::string>& journal) : journal_(journal) {}
  void Create(int, char**) override { journal_.push_back("application.create"); }
  // Leaves no journal entry; tests look at the delegate field.
  void SetDelegate(std::shared_ptr<ApplicationDelegate> given) override { delegate = std::move(given); }
  void FinishLaunching() override { journal_.push_back("application.finishLaunching"); }
  void RunModalAlert(const std::string& text) override { journal_.push_back("alert:" + text); }
  void Terminate() override { journal_.push_back("terminate"); }
  std::shared_ptr<ApplicationDelegate> delegate;

 private:
  std::vector<std::string>& journal_;
};

// Starts no engine: calls are noted and their arguments kept for the test.
class FakeEngine : public Engine {
 public:
  explicit FakeEngine(std::vector<std::string>& journal) : journal_(journal) {}
  // What ExecuteProcess returns; a test sets another value to take the caller down its other path.
  int executeProcessResult = -1;
  EngineSettings initializedWith;
  AppPtr appGiven;

  int ExecuteProcess(int, char**, AppPtr app) override;
  bool Initialize(int, char**, const EngineSettings& settings, AppPtr app) override;
  // Returns at once, so the code after the loop runs without a call to QuitMessageLoop.
  void RunMessageLoop() override { journal_.push_back("engine.loop"); }
  void QuitMessageLoop() override { journal_.push_back("engine.quit"); }
  void Shutdown() override { journal_.push_back("engine.shutdown"); }
  bool RegisterSchemeHandlerFactory(const std::string& scheme, std::shared_ptr<SchemeHandlerFactory> factory) override {
    journal_.push_back("engine.scheme:" + scheme);
    // A second factory for a scheme replaces the first here, while the journal shows both
    // registrations.
    schemes[scheme] = std::move(factory);
    return true;
  }
  // Not in the journal; each call replaces the list before it.
  void SetTrustedDocuments(const std::vector<std::string>& locations) override { trustedGiven = locations; }
  std::map<std::string, std::shared_ptr<SchemeHandlerFactory>> schemes;
  std::vector<std::string> trustedGiven;

 private:
  std::vector<std::string>& journal_;
};

}  // namespace ostrel::fakes
