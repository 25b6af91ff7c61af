// Applications on Linux: a bundle identifier names a list of programs
// (the first one on PATH is the installed application), running instances
// are the user's own processes whose executable carries one of the
// application's process names (helper processes started with "--type=" are
// parts of an instance, not instances), a quit request is SIGTERM, and exits
// are watched through pidfds on the main loop.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/applications.h"

namespace ostrel {

struct ApplicationEntry {
  const char* bundleIdentifier;
  std::vector<std::string> programs;
  std::vector<std::string> processNames;
};

// The identifiers the shell knows; an identifier that is not listed has no
// application here.
const std::vector<ApplicationEntry>& ApplicationTable();

class LinuxApplications : public Applications {
 public:
  // `procRoot` is where the process table is read ("/proc").
  explicit LinuxApplications(std::string procRoot = "/proc") : procRoot_(std::move(procRoot)) {}

  std::vector<ApplicationInstance> RunningInstances(const std::string& bundleIdentifier) override;
  std::string InstalledApplication(const std::string& bundleIdentifier) override;
  bool Launch(const std::string& application, const std::vector<std::string>& arguments) override;
  bool OpenURL(const std::string& bundleIdentifier, const std::string& url) override;
  void RequestQuit(ApplicationInstance instance) override;
  std::unique_ptr<Registration> ObserveTermination(const std::vector<ApplicationInstance>& instances,
                                                   std::function<void()> terminated) override;
  std::unique_ptr<Registration> StartTimer(double seconds, std::function<void()> fired) override;

 private:
  std::string procRoot_;
};

}  // namespace ostrel
