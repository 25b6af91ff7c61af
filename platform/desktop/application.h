// The application object of the UI process and its delegate.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ostrel {

enum class TerminateReply { Cancel, Now };

// The application's decisions; a delegate that keeps a default takes the
// platform's usual answer.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void ApplicationWillFinishLaunching() {}
  // Documents the desktop asks the application to open.
  virtual void OpenFiles(const std::vector<std::string>& paths) { (void)paths; }
  // Every termination request comes here first.
  virtual TerminateReply ApplicationShouldTerminate() { return TerminateReply::Now; }
  // True while a question the delegate asked before terminating (whether
  // the page agrees to quit) has had no answer.
  virtual bool QuitQuestionWaiting() const { return false; }
  virtual bool ApplicationShouldTerminateAfterLastWindowClosed() { return true; }
  // Once, just before the process ends.
  virtual void ApplicationWillTerminate() {}
};

class Application {
 public:
  virtual ~Application() = default;
  // Creates the shared application object and connects to the display.
  virtual void Create(int argc, char** argv) = 0;
  virtual void SetDelegate(std::shared_ptr<ApplicationDelegate> delegate) = 0;
  // The main loop is about to start: the delegate's
  // ApplicationWillFinishLaunching runs.
  virtual void FinishLaunching() = 0;
  // Shows an alert with one default button and waits until it is dismissed.
  virtual void RunModalAlert(const std::string& messageText) = 0;
  // A termination request: asks the delegate, and when it agrees ends the
  // process after ApplicationWillTerminate.
  virtual void Terminate() = 0;
};

}  // namespace ostrel
