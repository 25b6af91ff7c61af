// The live browser: a desktop browser next to the application that shows
// the page's work. Opening hands a URL to a running instance or launches the
// browser; closing asks every running instance to quit and answers once
// they are gone, or after 180 seconds. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/bridge_error.h"
#include "platform/desktop/applications.h"

namespace ostrel {

namespace live_browser {

inline constexpr char kChrome[] = "com.google.Chrome";
inline constexpr char kSafari[] = "com.apple.Safari";
inline constexpr double kCloseTimeoutSeconds = 180.0;

// "CHROME" (in any case) selects Chrome; every other name Safari.
std::string BundleIdentifierForName(const std::string& name);
// The name upper-cased byte by byte (ASCII only).
std::string UpperCased(const std::string& name);
// The launch arguments: for Chrome the remote-debugging port and the two
// experimental flags when asked for, the URL last; otherwise the URL alone.
std::vector<std::string> LaunchArguments(const std::string& upperName, const std::string& url, bool remoteDebugging,
                                         bool experimental);
// An absolute URL: a scheme, a colon, and no spaces or control characters.
bool IsAbsoluteUrl(const std::string& url);

}  // namespace live_browser

class LiveBrowser {
 public:
  // The answer of a waiting close request.
  using CloseReply = std::function<void(BridgeError)>;

  explicit LiveBrowser(Applications& applications) : applications_(applications) {}
  // Drops a waiting request without answering it.
  ~LiveBrowser() { Drop(); }
  LiveBrowser(const LiveBrowser&) = delete;
  LiveBrowser& operator=(const LiveBrowser&) = delete;

  BridgeError Open(const std::string& url, const std::string& name, bool remoteDebugging, bool experimental);
  // Answers through `reply`, now or later; a request still waiting is
  // answered `Unknown` first.
  void Close(const std::string& name, CloseReply reply);
  // Application exit: the waiting request is forgotten, no answer is sent.
  void Drop();
  bool Waiting() const { return static_cast<bool>(pending_.reply); }

 private:
  // The close request waiting for its answer; all empty when none is.
  struct PendingBrowserClose {
    std::unique_ptr<Registration> timer;
    CloseReply reply;
    std::unique_ptr<Registration> observer;
  };

  void AppTerminated();
  void TimeoutTimer();
  void CompletePendingClose(BridgeError error);
  bool ChromeStillRunning();

  Applications& applications_;
  PendingBrowserClose pending_;
};

}  // namespace ostrel
