// Other applications on the desktop, found by bundle identifier: the user's
// running instances, the installed program, launching it, handing a URL to
// a running instance, asking instances to quit and hearing when they have
// gone. Every call and every notice runs on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

// A running instance of an application: its process id.
using ApplicationInstance = int;

// Releasing a registration ends it: its action is never called afterwards.
class Registration {
 public:
  virtual ~Registration() = default;
};

class Applications {
 public:
  virtual ~Applications() = default;

  // The running instances of the application with `bundleIdentifier` that
  // have not terminated, among the user's own processes.
  virtual std::vector<ApplicationInstance> RunningInstances(const std::string& bundleIdentifier) = 0;
  // The installed program for `bundleIdentifier`, or empty when none is.
  virtual std::string InstalledApplication(const std::string& bundleIdentifier) = 0;
  // Starts `application` with `arguments`, without waiting for it; false
  // when it could not be started.
  virtual bool Launch(const std::string& application, const std::vector<std::string>& arguments) = 0;
  // Opens `url` in the running application, through the program's own
  // command line; false when that could not be started.
  virtual bool OpenURL(const std::string& bundleIdentifier, const std::string& url) = 0;
  // Asks an instance to quit in its own way; never a forced kill.
  virtual void RequestQuit(ApplicationInstance instance) = 0;

  // Calls `terminated` each time one of `instances` ends, as it ends.
  virtual std::unique_ptr<Registration> ObserveTermination(const std::vector<ApplicationInstance>& instances,
                                                           std::function<void()> terminated) = 0;
  // Calls `fired` once after `seconds`.
  virtual std::unique_ptr<Registration> StartTimer(double seconds, std::function<void()> fired) = 0;
};

}  // namespace ostrel
