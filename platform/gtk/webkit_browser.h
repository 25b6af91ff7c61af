// A browser of the UI process: one WebKitWebView and the client that owns
// it. Messages from the view's web page reach the client; messages to the
// page may be sent from any thread.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "platform/engine/client.h"

namespace ostrel {

class WebKitBrowser : public Browser, public std::enable_shared_from_this<WebKitBrowser> {
 public:
  // Makes the view in the engine's context; it is not yet in a window.
  static std::shared_ptr<WebKitBrowser> Create(ClientPtr client);
  ~WebKitBrowser() override;

  int GetIdentifier() const override { return identifier_; }
  std::shared_ptr<Frame> GetMainFrame() override;
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override;

  WebKitWebView* View() const { return view_; }
  ClientPtr GetClient() const { return client_; }
  void LoadURL(const std::string& url);

  // The view is being destroyed; tells the client and drops the view.
  void NotifyClosed();

 private:
  explicit WebKitBrowser(ClientPtr client);
  void SendOnMainThread(const ProcessMessagePtr& message);
  static gboolean OnUserMessageReceived(WebKitWebView* view, WebKitUserMessage* message, gpointer self);

  ClientPtr client_;
  WebKitWebView* view_ = nullptr;
  int identifier_ = 0;
  bool closed_ = false;
};

}  // namespace ostrel
