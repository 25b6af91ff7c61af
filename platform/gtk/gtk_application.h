// The application object on GTK. Termination requests (Terminate, SIGTERM,
// SIGINT) go through the delegate, which may cancel them; a second signal
// while the question the first one asked still waits ends the application.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/desktop/application.h"

namespace ostrel {

class GtkApplicationObject : public Application {
 public:
  // `resourcesDirectory` holds the toolkit settings the application starts
  // with (gtk-3.0/settings.ini); may be empty.
  explicit GtkApplicationObject(std::string resourcesDirectory = {})
      : resourcesDirectory_(std::move(resourcesDirectory)) {}

  void Create(int argc, char** argv) override;
  void SetDelegate(std::shared_ptr<ApplicationDelegate> delegate) override { delegate_ = std::move(delegate); }
  void FinishLaunching() override {
    if (delegate_) delegate_->ApplicationWillFinishLaunching();
  }
  void RunModalAlert(const std::string& messageText) override;
  void Terminate() override;

  // The last window closed: a termination request when the delegate wants it.
  void LastWindowClosed();
  // SIGTERM or SIGINT.
  void TerminationSignal();

 private:
  // Ends the process after ApplicationWillTerminate, asking nobody.
  void EndNow();

  std::string resourcesDirectory_;
  std::shared_ptr<ApplicationDelegate> delegate_;
  bool terminating_ = false;
  // A signal has asked for termination before.
  bool signalled_ = false;
};

}  // namespace ostrel
