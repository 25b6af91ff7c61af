/*
 * Answers lookups from the maps a test fills and writes launch, open and quit requests to a
 * journal as text. Observers and the timer live as long as the registration handed to the caller,
 * whose destructor takes them out of the owner again. Nothing happens by itself: the test calls
 * End or FireTimer to run the stored callbacks.
 */
#include "fake_applications.h"

#include <algorithm>

namespace ostrel::fakes {

// Serves observers and timers alike and is itself the key to both. It holds a reference, so the
// FakeApplications must outlive it.
class FakeRegistration : public Registration {
 public:
  explicit FakeRegistration(FakeApplications& owner) : owner_(owner) {}
  ~FakeRegistration() override {
    owner_.observers_.erase(this);
    // A later StartTimer takes over timer_, and ending the older registration must not stop the
    // newer timer.
    if (owner_.timer_ == this) {
      owner_.timer_ = nullptr;
      owner_.timerAction_ = nullptr;
    }
  }

 private:
  FakeApplications& owner_;
};

std::vector<ApplicationInstance> FakeApplications::RunningInstances(const std::string& bundleIdentifier) {
  auto it = running.find(bundleIdentifier);
  return it != running.end() ? it->second : std::vector<ApplicationInstance>{};
}

std::string FakeApplications::InstalledApplication(const std::string& bundleIdentifier) {
  auto it = installed.find(bundleIdentifier);
  return it != installed.end() ? it->second : "";
}

bool FakeApplications::Launch(const std::string& application, const std::vector<std::string>& arguments) {
  std::string entry = "launch " + application;
  for (const std::string& argument : arguments) entry += " " + argument;
  journal.push_back(entry);
  return launchSucceeds;
}

bool FakeApplications::OpenURL(const std::string& bundleIdentifier, const std::string& url) {
  journal.push_back("open " + bundleIdentifier + " " + url);
  return true;
}

void FakeApplications::RequestQuit(ApplicationInstance instance) { journal.push_back("quit " + std::to_string(instance)); }

std::unique_ptr<Registration> FakeApplications::ObserveTermination(const std::vector<ApplicationInstance>& instances,
                                                                   std::function<void()> terminated) {
  auto registration = std::make_unique<FakeRegistration>(*this);
  observers_[registration.get()] = Observer{instances, std::move(terminated)};
  return registration;
}

std::unique_ptr<Registration> FakeApplications::StartTimer(double seconds, std::function<void()> fired) {
  auto registration = std::make_unique<FakeRegistration>(*this);
  timer_ = registration.get();
  timerAction_ = std::move(fired);
  timerSeconds_ = seconds;
  return registration;
}

void FakeApplications::End(ApplicationInstance instance) {
  for (auto& [identifier, instances] : running) {
    instances.erase(std::remove(instances.begin(), instances.end(), instance), instances.end());
  }
  // A copy: an observer may end registrations while it runs.
  std::vector<std::function<void()>> notices;
  for (const auto& [registration, observer] : observers_) {
    if (std::find(observer.instances.begin(), observer.instances.end(), instance) != observer.instances.end()) {
      notices.push_back(observer.terminated);
    }
  }
  // A notice already collected still runs, even if an earlier one ended its registration.
  for (const auto& notice : notices) notice();
}

bool FakeApplications::FireTimer() {
  if (timer_ == nullptr) return false;
  // Copied because the action may destroy the registration, which clears timerAction_ while it
  // runs. The timer counts as running until then, so it can fire again.
  std::function<void()> action = timerAction_;
  action();
  return true;
}

}  // namespace ostrel::fakes
