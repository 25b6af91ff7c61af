// A browser: one page in a view, seen from either process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "process_message.h"
#include "script.h"

namespace ostrel {

// The platform's handle of the view that hosts a browser; handles order
// by their numeric value.
using ViewHandle = std::uintptr_t;

// The UI-process operations of a frame do nothing by default: a frame of
// the web process, or the stand-in a failed load hands the client (which
// only shows an error page), has none to carry out.
class Frame {
 public:
  virtual ~Frame() = default;
  virtual bool IsMain() const = 0;
  virtual std::string GetURL() const = 0;
  // Web process only: the frame's current script context, or null.
  virtual ScriptContextPtr GetV8Context() = 0;
  // UI process only: runs script in the frame's page; `url` and `line` name
  // the source for error reports.
  virtual void ExecuteJavaScript(const std::string& code, const std::string& url, int line) {
    (void)code;
    (void)url;
    (void)line;
  }
  // UI process only: loads the page at `url`.
  virtual void LoadURL(const std::string& url) { (void)url; }
  // UI process only: shows `html` in the frame in place of its document,
  // with `url` kept as the frame's address.
  virtual void LoadString(const std::string& html, const std::string& url) {
    (void)html;
    (void)url;
  }
};

// The UI process's side of a browser: its view and its closing.
class BrowserHost {
 public:
  virtual ~BrowserHost() = default;
  virtual ViewHandle GetWindowHandle() const = 0;
  // Closes the browser; `force` skips the page's unload handlers.
  virtual void CloseBrowser(bool force) = 0;
  // The window that holds the browser is about to close.
  virtual void ParentWindowWillClose() = 0;
  // Gives the browser keyboard focus, or takes it away.
  virtual void SetFocus(bool focus) = 0;
  // Opens the engine's developer tools for this browser in a window of
  // their own.
  virtual void ShowDevTools() = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // The same number in both processes for one page.
  virtual int GetIdentifier() const = 0;
  virtual bool IsSame(const Browser& other) const { return GetIdentifier() == other.GetIdentifier(); }
  virtual std::shared_ptr<Frame> GetMainFrame() = 0;
  // UI process only; null in the web process.
  virtual std::shared_ptr<BrowserHost> GetHost() { return nullptr; }
  // Safe from any thread in the UI process: the send hops to the main loop.
  // False when the message is not sent: the browser is closed, or (UI
  // process) its arguments are beyond what the web process takes
  // (value_limits.h) or find no memory to travel in.
  virtual bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) = 0;
  // UI process only: a number that changes each time the page is replaced,
  // as a load is committed in the main frame and as its web process ends.
  // A new page counts its call ids from 0 again.
  virtual std::uint64_t GetPageGeneration() const { return 0; }
};

using BrowserPtr = std::shared_ptr<Browser>;
using FramePtr = std::shared_ptr<Frame>;

}  // namespace ostrel
