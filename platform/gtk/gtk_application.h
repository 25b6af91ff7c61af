// The application object on GTK.
#pragma once

#include <functional>

#include "platform/desktop/application.h"

namespace ostrel {

class GtkApplicationObject : public Application {
 public:
  void Create(int argc, char** argv) override;
  void RunModalAlert(const std::string& messageText) override;
  // Runs the termination handler, then ends the process with status 0.
  void Terminate() override;

  void SetTerminationHandler(std::function<void()> handler) { terminationHandler_ = std::move(handler); }

 private:
  std::function<void()> terminationHandler_;
};

}  // namespace ostrel
