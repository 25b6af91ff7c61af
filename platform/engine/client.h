// A browser's client in the UI process and the handler roles it may take
// on. A client answers null for a role it leaves to the engine's default.
// Every callback runs on the main thread.
#pragma once

#include <string>
#include <vector>

#include "browser.h"
#include "context_menu.h"
#include "window_info.h"

namespace ostrel {

class LifeSpanHandler {
 public:
  virtual ~LifeSpanHandler() = default;
  // A page opens a window (window.open): `windowInfo` holds what the page
  // asked for and may be changed. Answers true to refuse the popup.
  virtual bool OnBeforePopup(const BrowserPtr& browser, const FramePtr& frame, const std::string& targetUrl,
                             WindowInfo& windowInfo) {
    (void)browser;
    (void)frame;
    (void)targetUrl;
    (void)windowInfo;
    return false;
  }
  virtual void OnAfterCreated(const BrowserPtr& browser) { (void)browser; }
  // Answers false to let the browser's window close.
  virtual bool DoClose(const BrowserPtr& browser) {
    (void)browser;
    return false;
  }
  virtual void OnBeforeClose(const BrowserPtr& browser) { (void)browser; }
};

// The answer to a permission request.
class PermissionCallback {
 public:
  virtual ~PermissionCallback() = default;
  virtual void Continue(bool allow) = 0;
};

class GeolocationHandler {
 public:
  virtual ~GeolocationHandler() = default;
  virtual bool OnRequestGeolocationPermission(const BrowserPtr& browser, const std::string& requestingUrl,
                                              std::shared_ptr<PermissionCallback> callback) = 0;
};

// What is being dragged into a browser.
struct DragData {
  bool isFile = false;
  std::vector<std::string> fileNames;
  std::string text;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Answers false to let the drag go on into the page.
  virtual bool OnDragEnter(const BrowserPtr& browser, const DragData& data, int mask) = 0;
};

class DisplayHandler {
 public:
  virtual ~DisplayHandler() = default;
  virtual void OnTitleChange(const BrowserPtr& browser, const std::string& title) = 0;
  // A message of the page's console; answers true to keep the engine from
  // handling it too.
  virtual bool OnConsoleMessage(const BrowserPtr& browser, const std::string& message, const std::string& source,
                                int line) {
    (void)browser;
    (void)message;
    (void)source;
    (void)line;
    return false;
  }
};

class LoadHandler {
 public:
  virtual ~LoadHandler() = default;
  // A load of `frame` failed; `errorCode` is the engine's negative error
  // number and `errorText` its description.
  virtual void OnLoadError(const BrowserPtr& browser, const FramePtr& frame, int errorCode,
                           const std::string& errorText, const std::string& failedUrl) = 0;
  // The start and the end of a load of `frame`.
  virtual void OnLoadStart(const BrowserPtr& browser, const FramePtr& frame) {
    (void)browser;
    (void)frame;
  }
  virtual void OnLoadEnd(const BrowserPtr& browser, const FramePtr& frame) {
    (void)browser;
    (void)frame;
  }
};

class ContextMenuHandler {
 public:
  virtual ~ContextMenuHandler() = default;
  // Fills the menu about to be shown, or leaves the engine's own.
  virtual void OnBeforeContextMenu(const BrowserPtr& browser, int typeFlags, ContextMenuModel& model) = 0;
  // Answers true when the choice was handled here and the engine must not
  // act on it.
  virtual bool OnContextMenuCommand(const BrowserPtr& browser, int commandId) = 0;
};

// Where a browser's frames may go.
class NavigationHandler {
 public:
  virtual ~NavigationHandler() = default;
  // A frame of `browser` (its main frame, a sub-frame, or a popup's first
  // load) is about to show the document at `url`: a link, a script, a form,
  // history. Answers true to refuse it; the frame keeps what it shows.
  virtual bool OnBeforeBrowse(const BrowserPtr& browser, const std::string& url) = 0;
};

// What becomes of the web process behind a browser's page.
class PageProcessHandler {
 public:
  virtual ~PageProcessHandler() = default;
  // The page's web process ended (a crash, a kill, too much memory): the
  // page is gone, and nothing in it answers until a page is loaded again.
  virtual void OnRenderProcessTerminated(const BrowserPtr& browser) = 0;
  // A page finished loading in the browser.
  virtual void OnPageLoaded(const BrowserPtr& browser) = 0;
};

class Client {
 public:
  virtual ~Client() = default;
  virtual LifeSpanHandler* GetLifeSpanHandler() { return nullptr; }
  virtual DisplayHandler* GetDisplayHandler() { return nullptr; }
  virtual ContextMenuHandler* GetContextMenuHandler() { return nullptr; }
  virtual GeolocationHandler* GetGeolocationHandler() { return nullptr; }
  virtual DragHandler* GetDragHandler() { return nullptr; }
  virtual LoadHandler* GetLoadHandler() { return nullptr; }
  virtual PageProcessHandler* GetPageProcessHandler() { return nullptr; }
  virtual NavigationHandler* GetNavigationHandler() { return nullptr; }
  virtual bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                        const ProcessMessagePtr& message) = 0;
};

using ClientPtr = std::shared_ptr<Client>;

}  // namespace ostrel
