// What a WebKitBrowser reports of loading and logging: failed loads of the
// main frame and of sub-frames, console messages forwarded by the web
// process module, and the inspector window.
#include <memory>

#include "platform/engine/load_error_codes.h"
#include "platform/transport/layer_messages.h"
#include "platform/transport/message_codec.h"
#include "webkit_browser.h"

namespace ostrel {
namespace {

// The failing main frame: its error page replaces WebKit's own and keeps the
// failed URI as the view's address. The web process hears first that the
// document to come is an error page, so that an error at a trusted address
// (archive://no/such/entry) is never taken for the document it failed to be.
class FailedMainFrame : public Frame {
 public:
  FailedMainFrame(std::weak_ptr<WebKitBrowser> browser, WebKitWebView* view, std::string uri)
      : browser_(std::move(browser)), view_(view), uri_(std::move(uri)) {}
  bool IsMain() const override { return true; }
  std::string GetURL() const override { return uri_; }
  ScriptContextPtr GetV8Context() override { return nullptr; }
  void LoadString(const std::string& html, const std::string& url) override {
    if (auto browser = browser_.lock()) {
      auto message = ProcessMessage::Create(transport::kErrorPageFollows);
      message->GetArgumentList().SetString(0, url);
      browser->SendProcessMessage(ProcessId::Renderer, message);
    }
    webkit_web_view_load_alternate_html(view_, html.c_str(), url.c_str(), url.c_str());
    loaded_ = true;
  }
  bool Loaded() const { return loaded_; }

 private:
  std::weak_ptr<WebKitBrowser> browser_;
  WebKitWebView* view_;
  std::string uri_;
  bool loaded_ = false;
};

// A sub-frame whose document failed: the web process module writes the
// error page into every frame element of the page that was loading it.
class FailedSubFrame : public Frame {
 public:
  FailedSubFrame(std::weak_ptr<WebKitBrowser> browser, std::string uri)
      : browser_(std::move(browser)), uri_(std::move(uri)) {}
  bool IsMain() const override { return false; }
  std::string GetURL() const override { return uri_; }
  ScriptContextPtr GetV8Context() override { return nullptr; }
  void LoadString(const std::string& html, const std::string& url) override {
    auto browser = browser_.lock();
    if (!browser) return;
    auto message = ProcessMessage::Create(transport::kShowFrameError);
    message->GetArgumentList().SetString(0, url);
    message->GetArgumentList().SetString(1, html);
    browser->SendProcessMessage(ProcessId::Renderer, message);
  }

 private:
  std::weak_ptr<WebKitBrowser> browser_;
  std::string uri_;
};

}  // namespace

void WebKitBrowser::ConnectLoadSignals() {
  // Console messages are taken before the message handlers see them.
  g_signal_connect(view_, "user-message-received", G_CALLBACK(OnConsoleMessage), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "resource-load-started", G_CALLBACK(OnResourceLoadStarted), this);
}

void WebKitBrowser::ShowDevTools() {
  if (closed_) return;
  webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view_), TRUE);
  WebKitWebInspector* inspector = webkit_web_view_get_inspector(view_);
  // The inspector gets a window of its own rather than a part of the page's
  // window, which the page lays out for itself.
  if (g_signal_handler_find(inspector, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this) == 0) {
    g_signal_connect(inspector, "attach", G_CALLBACK(OnInspectorAttach), this);
  }
  webkit_web_inspector_show(inspector);
}

// WebKit opens the inspector attached to the view when the view is large
// enough; once it is attached it is moved to a window of its own (refusing
// the attachment would leave it nowhere).
gboolean WebKitBrowser::OnInspectorAttach(WebKitWebInspector* inspector, gpointer) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        webkit_web_inspector_detach(WEBKIT_WEB_INSPECTOR(data));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(inspector), g_object_unref);
  return FALSE;
}

gboolean WebKitBrowser::OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* failingUri, GError* error,
                                     gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  LoadHandler* handler = browser->client_ ? browser->client_->GetLoadHandler() : nullptr;
  if (handler == nullptr || browser->closed_ || error == nullptr) return FALSE;
  const std::string uri = failingUri != nullptr ? failingUri : "";
  // A load cancelled because the page started another one was replaced, not
  // failed: its error page would take the newer load's place.
  const gchar* current = webkit_web_view_get_uri(view);
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) && current != nullptr &&
      uri != current) {
    return TRUE;
  }
  auto frame = std::make_shared<FailedMainFrame>(browser->weak_from_this(), view, uri);
  handler->OnLoadError(browser->shared_from_this(), frame,
                       EngineErrorCode(g_quark_to_string(error->domain), error->code), error->message, uri);
  // TRUE keeps WebKit from showing its own page over ours.
  return frame->Loaded() ? TRUE : FALSE;
}

void WebKitBrowser::OnResourceLoadStarted(WebKitWebView* view, WebKitWebResource* resource, WebKitURIRequest*,
                                          gpointer self) {
  // The main resource's failure is the view's load-failed.
  if (resource == webkit_web_view_get_main_resource(view)) return;
  auto* browser = new std::weak_ptr<WebKitBrowser>(static_cast<WebKitBrowser*>(self)->weak_from_this());
  g_signal_connect_data(
      resource, "failed", G_CALLBACK(OnResourceFailed), browser,
      [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<WebKitBrowser>*>(data); },
      static_cast<GConnectFlags>(0));
}

void WebKitBrowser::OnResourceFailed(WebKitWebResource* resource, GError* error, gpointer weak) {
  std::shared_ptr<WebKitBrowser> browser = static_cast<std::weak_ptr<WebKitBrowser>*>(weak)->lock();
  LoadHandler* handler = browser && browser->client_ ? browser->client_->GetLoadHandler() : nullptr;
  if (handler == nullptr || browser->closed_ || error == nullptr) return;
  const gchar* uri = webkit_web_resource_get_uri(resource);
  const std::string failed = uri != nullptr ? uri : "";
  handler->OnLoadError(browser, std::make_shared<FailedSubFrame>(browser, failed),
                       EngineErrorCode(g_quark_to_string(error->domain), error->code), error->message, failed);
}

gboolean WebKitBrowser::OnConsoleMessage(WebKitWebView*, WebKitUserMessage* message, gpointer self) {
  if (g_strcmp0(webkit_user_message_get_name(message), transport::kConsoleMessage) != 0) return FALSE;
  auto* browser = static_cast<WebKitBrowser*>(self);
  DisplayHandler* handler = browser->client_ ? browser->client_->GetDisplayHandler() : nullptr;
  std::optional<ListValue> arguments = transport::DecodeList(webkit_user_message_get_parameters(message));
  if (handler == nullptr || browser->closed_ || !arguments || arguments->GetType(0) != ValueType::String ||
      arguments->GetType(1) != ValueType::String || arguments->GetType(2) != ValueType::Int) {
    return TRUE;
  }
  handler->OnConsoleMessage(browser->shared_from_this(), arguments->GetString(0), arguments->GetString(1),
                            arguments->GetInt(2));
  return TRUE;
}

}  // namespace ostrel
