/*
 * Opens URLs in a desktop browser and turns a request to quit it into one later answer. Close
 * stores the reply, then watches for termination and starts a timer; whichever settles the request
 * ends in CompletePendingClose, which clears both. The stored reply is itself the waiting state,
 * so a notice that comes after the answer finds nothing to do.
 */
#include "live_browser.h"

#include <algorithm>

namespace ostrel {

namespace live_browser {

std::string UpperCased(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) {
    // Only a to z change, whatever the locale; the bytes of multi-byte characters pass through
    // untouched.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Upper-cases the name itself, so Close can pass it raw while Open passes it already converted.
std::string BundleIdentifierForName(const std::string& name) { return UpperCased(name) == "CHROME" ? kChrome : kSafari; }

std::vector<std::string> LaunchArguments(const std::string& upperName, const std::string& url, bool remoteDebugging,
                                         bool experimental) {
  std::vector<std::string> arguments;
  if (upperName == "CHROME") {
    if (remoteDebugging) arguments.emplace_back("--remote-debugging-port=9222");
    if (experimental) {
      arguments.emplace_back("--enable-experimental-webkit-features");
      arguments.emplace_back("--enable-experimental-web-platform-features");
    }
  }
  arguments.push_back(url);
  return arguments;
}

bool IsAbsoluteUrl(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  auto isAlpha = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isAlpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  // The bytes are compared as unsigned, otherwise those above 0x7f could turn negative and be
  // taken for control characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace live_browser

BridgeError LiveBrowser::Open(const std::string& url, const std::string& name, bool remoteDebugging,
                              bool experimental) {
  // Nothing that is not a URL reaches a browser's command line, where it
  // could be taken for a switch.
  if (!live_browser::IsAbsoluteUrl(url)) return BridgeError::InvalidParams;
  const std::string upperName = live_browser::UpperCased(name);
  const std::string identifier = live_browser::BundleIdentifierForName(upperName);
  // A running browser just receives the URL. The two debugging options are launch arguments, so
  // they have no effect on this path.
  if (!applications_.RunningInstances(identifier).empty()) {
    applications_.OpenURL(identifier, url);
    return BridgeError::None;
  }
  const std::string application = applications_.InstalledApplication(identifier);
  if (application.empty()) return BridgeError::NotFound;
  if (!applications_.Launch(application, live_browser::LaunchArguments(upperName, url, remoteDebugging, experimental))) {
    return BridgeError::Unknown;
  }
  if (upperName == "SAFARI") applications_.OpenURL(identifier, url);
  return BridgeError::None;
}

void LiveBrowser::Close(const std::string& name, CloseReply reply) {
  // The earlier request must be answered before its reply is overwritten, or its caller would
  // never hear back. This also clears its timer and observer, so the new request starts with its
  // own.
  if (Waiting()) CompletePendingClose(BridgeError::Unknown);
  pending_.reply = std::move(reply);
  const std::vector<ApplicationInstance> instances =
      applications_.RunningInstances(live_browser::BundleIdentifierForName(name));
  if (instances.empty()) {
    // With nothing to quit, the reply runs before Close returns.
    CompletePendingClose(BridgeError::None);
    return;
  }
  // Observing starts before any quit request goes out, so that an instance that ends at once is
  // still noticed.
  if (!pending_.observer) pending_.observer = applications_.ObserveTermination(instances, [this] { AppTerminated(); });
  for (ApplicationInstance instance : instances) applications_.RequestQuit(instance);
  pending_.timer = applications_.StartTimer(live_browser::kCloseTimeoutSeconds, [this] { TimeoutTimer(); });
}

void LiveBrowser::Drop() {
  pending_.timer.reset();
  pending_.observer.reset();
  pending_.reply = nullptr;
}

bool LiveBrowser::ChromeStillRunning() { return !applications_.RunningInstances(live_browser::kChrome).empty(); }

// Both notices look at Chrome, whichever browser the request named.
void LiveBrowser::AppTerminated() {
  // A notice that arrives while an instance is still running does not settle the request; a later
  // notice or the timer will.
  if (!Waiting() || ChromeStillRunning()) return;
  CompletePendingClose(BridgeError::None);
}

void LiveBrowser::TimeoutTimer() {
  if (!Waiting()) return;
  CompletePendingClose(ChromeStillRunning() ? BridgeError::Unknown : BridgeError::None);
}

void LiveBrowser::CompletePendingClose(BridgeError error) {
  pending_.timer.reset();
  pending_.observer.reset();
  // The reply is moved out and the member cleared before the call, so Waiting() is already false
  // inside the callback and it may start a new Close. The explicit null is needed because a
  // moved-from std::function has no specified content.
  CloseReply reply = std::move(pending_.reply);
  pending_.reply = nullptr;
  if (reply) reply(error);
}

}  // namespace ostrel
