// The application object of the UI process.
#pragma once

#include <string>

namespace ostrel {

class Application {
 public:
  virtual ~Application() = default;
  // Creates the shared application object and connects to the display.
  virtual void Create(int argc, char** argv) = 0;
  // Shows an alert with one default button and waits until it is dismissed.
  virtual void RunModalAlert(const std::string& messageText) = 0;
  // Ends the application through its termination flow.
  virtual void Terminate() = 0;
};

}  // namespace ostrel
