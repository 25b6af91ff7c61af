#include "webkit_browser.h"

#include "platform/transport/message_codec.h"
#include "webkit_engine.h"

namespace ostrel {
namespace {

class ViewFrame : public Frame {
 public:
  explicit ViewFrame(std::string url) : url_(std::move(url)) {}
  bool IsMain() const override { return true; }
  std::string GetURL() const override { return url_; }
  ScriptContextPtr GetV8Context() override { return nullptr; }

 private:
  std::string url_;
};

struct PendingSend {
  std::weak_ptr<WebKitBrowser> browser;
  ProcessMessagePtr message;
};

}  // namespace

std::shared_ptr<WebKitBrowser> WebKitBrowser::Create(ClientPtr client) {
  std::shared_ptr<WebKitBrowser> browser(new WebKitBrowser(std::move(client)));
  g_signal_connect(browser->view_, "user-message-received", G_CALLBACK(OnUserMessageReceived), browser.get());
  return browser;
}

WebKitBrowser::WebKitBrowser(ClientPtr client) : client_(std::move(client)) {
  WebKitEngine* engine = WebKitEngine::Instance();
  view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(engine != nullptr ? engine->Context() : nullptr));
  g_object_ref_sink(view_);
  identifier_ = static_cast<int>(webkit_web_view_get_page_id(view_));
}

WebKitBrowser::~WebKitBrowser() {
  if (view_ != nullptr) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_unref(view_);
  }
}

std::shared_ptr<Frame> WebKitBrowser::GetMainFrame() {
  const gchar* uri = view_ != nullptr ? webkit_web_view_get_uri(view_) : nullptr;
  return std::make_shared<ViewFrame>(uri != nullptr ? uri : "");
}

void WebKitBrowser::LoadURL(const std::string& url) {
  if (view_ != nullptr) webkit_web_view_load_uri(view_, url.c_str());
}

bool WebKitBrowser::SendProcessMessage(ProcessId target, ProcessMessagePtr message) {
  if (target != ProcessId::Renderer || !message) return false;
  if (g_main_context_is_owner(g_main_context_default())) {
    SendOnMainThread(message);
    return !closed_;
  }
  // From another thread: hand the message to the main loop.
  auto* pending = new PendingSend{weak_from_this(), std::move(message)};
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* send = static_cast<PendingSend*>(data);
        if (auto browser = send->browser.lock()) browser->SendOnMainThread(send->message);
        return G_SOURCE_REMOVE;
      },
      pending, [](gpointer data) { delete static_cast<PendingSend*>(data); });
  return true;
}

void WebKitBrowser::SendOnMainThread(const ProcessMessagePtr& message) {
  if (closed_ || view_ == nullptr) return;
  GVariant* parameters = transport::EncodeList(message->GetArgumentList());
  WebKitUserMessage* userMessage = webkit_user_message_new(message->GetName().c_str(), parameters);
  webkit_web_view_send_message_to_page(view_, userMessage, nullptr, nullptr, nullptr);
}

gboolean WebKitBrowser::OnUserMessageReceived(WebKitWebView*, WebKitUserMessage* message, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (browser->closed_ || !browser->client_) return FALSE;
  std::optional<ListValue> arguments = transport::DecodeList(webkit_user_message_get_parameters(message));
  if (!arguments) return FALSE;
  auto processMessage = ProcessMessage::Create(webkit_user_message_get_name(message));
  processMessage->GetArgumentList() = std::move(*arguments);
  return browser->client_->OnProcessMessageReceived(browser->shared_from_this(), ProcessId::Renderer,
                                                     processMessage)
             ? TRUE
             : FALSE;
}

void WebKitBrowser::NotifyClosed() {
  if (closed_) return;
  closed_ = true;
  auto self = shared_from_this();
  if (client_) client_->OnBeforeClose(self);
}

}  // namespace ostrel
