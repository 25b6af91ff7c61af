// A browser of the UI process: one WebKitWebView and the client that owns
// it. Messages from the view's web page reach the client; messages to the
// page may be sent from any thread.
#pragma once

#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/browser_factory.h"
#include "platform/linux/heap_reuse.h"

namespace ostrel {

class WebKitEngine;

class WebKitBrowser : public Browser, public BrowserHost, public std::enable_shared_from_this<WebKitBrowser> {
 public:
  // Makes the view in the engine's web context with `settings`; it is not
  // yet in a window. Popups opened by its pages (and theirs) get their
  // windows from `popupWindows`; without it pages open no windows. The
  // engine and the window system outlive their browsers.
  static std::shared_ptr<WebKitBrowser> Create(WebKitEngine& engine, class GtkWindowSystem* popupWindows,
                                               ClientPtr client, const BrowserSettings& settings);
  ~WebKitBrowser() override;

  // Browser
  int GetIdentifier() const override { return identifier_; }
  std::shared_ptr<Frame> GetMainFrame() override;
  std::shared_ptr<BrowserHost> GetHost() override { return std::shared_ptr<BrowserHost>(shared_from_this(), this); }
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override;
  std::uint64_t GetPageGeneration() const override { return pageGeneration_; }

  // BrowserHost
  ViewHandle GetWindowHandle() const override { return reinterpret_cast<ViewHandle>(view_); }
  void CloseBrowser(bool force) override;
  // The view goes with its window; nothing to let go of before.
  void ParentWindowWillClose() override {}
  void SetFocus(bool focus) override;
  void ShowDevTools() override;

  WebKitWebView* View() const { return view_; }
  ClientPtr GetClient() const { return client_; }
  void LoadURL(const std::string& url);

 private:
  WebKitBrowser(ClientPtr client, GtkWindowSystem* popupWindows, WebKitEngine& engine, WebKitWebContext* context,
                WebKitWebView* relatedView);
  void ConnectSignals();
  bool SendOnMainThread(const ProcessMessagePtr& message);
  // The view is going away: the client hears DoClose, then OnBeforeClose.
  void NotifyClosed();

  static gboolean OnUserMessageReceived(WebKitWebView*, WebKitUserMessage* message, gpointer self);

  // Load errors and console messages (webkit_browser_loading.cpp).
  void ConnectLoadSignals();
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer self);
  static void OnResourceLoadStarted(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*, gpointer self);
  static void OnResourceFailed(WebKitWebResource* resource, GError* error, gpointer self);
  static gboolean OnConsoleMessage(WebKitWebView*, WebKitUserMessage* message, gpointer self);
  static gboolean OnInspectorAttach(WebKitWebInspector* inspector, gpointer self);
  static void OnViewDestroyed(GtkWidget*, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static void OnReadyToShow(WebKitWebView*, gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void OnClose(WebKitWebView*, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
  static void OnTitleChanged(WebKitWebView*, GParamSpec*, gpointer self);
  static void OnLoadCommitted(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                                gpointer self);
  // Navigations and responses (webkit_browser_policy.cpp).
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer self);
  static void OnDragDataReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
                                 gpointer self);

  ClientPtr client_;
  // The main frame's last committed URI; read from any thread (page
  // commands may be sent from any thread).
  mutable std::mutex committedLock_;
  std::string committedUri_;
  GtkWindowSystem* popupWindows_;
  WebKitEngine& engine_;
  HeapReuse& heap_;
  WebKitWebView* view_ = nullptr;
  int identifier_ = 0;
  bool closed_ = false;
  // Bumped as a main-frame load commits and as the web process ends.
  std::atomic<std::uint64_t> pageGeneration_{0};
  // A popup's window description, as its opener's client left it.
  WindowInfo popupInfo_;
  bool isPopup_ = false;
};

}  // namespace ostrel
