// Applications of a test: which are installed and running is set by the
// test, which also ends instances and fires the timer; every request is
// recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/applications.h"

namespace ostrel::fakes {

class FakeApplications : public Applications {
 public:
  // Set by the test.
  std::map<std::string, std::vector<ApplicationInstance>> running;
  std::map<std::string, std::string> installed;
  bool launchSucceeds = true;

  // What was asked, in order: "launch APP ARG...", "open ID URL", "quit PID".
  std::vector<std::string> journal;

  std::vector<ApplicationInstance> RunningInstances(const std::string& bundleIdentifier) override;
  std::string InstalledApplication(const std::string& bundleIdentifier) override;
  bool Launch(const std::string& application, const std::vector<std::string>& arguments) override;
  bool OpenURL(const std::string& bundleIdentifier, const std::string& url) override;
  void RequestQuit(ApplicationInstance instance) override;
  std::unique_ptr<Registration> ObserveTermination(const std::vector<ApplicationInstance>& instances,
                                                   std::function<void()> terminated) override;
  std::unique_ptr<Registration> StartTimer(double seconds, std::function<void()> fired) override;

  // The instance ends: it leaves every running list and the observer, if
  // one watches it, hears of it.
  void End(ApplicationInstance instance);
  // The running timer fires; false when none runs.
  bool FireTimer();

  int LiveObservers() const { return static_cast<int>(observers_.size()); }
  bool TimerRunning() const { return timer_ != nullptr; }
  double TimerSeconds() const { return timerSeconds_; }

 private:
  friend class FakeRegistration;
  struct Observer {
    std::vector<ApplicationInstance> instances;
    std::function<void()> terminated;
  };
  std::map<const Registration*, Observer> observers_;
  const Registration* timer_ = nullptr;
  std::function<void()> timerAction_;
  double timerSeconds_ = 0;
};

}  // namespace ostrel::fakes
