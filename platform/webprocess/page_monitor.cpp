#include "page_monitor.h"

#include <string>

#include "platform/transport/layer_messages.h"
#include "platform/transport/message_codec.h"

namespace ostrel {
namespace {

// Hands the message to the view's console handler in the UI process.
void OnConsoleMessageSent(WebKitWebPage* page, WebKitConsoleMessage* consoleMessage, gpointer) {
  const gchar* text = webkit_console_message_get_text(consoleMessage);
  const gchar* source = webkit_console_message_get_source_id(consoleMessage);
  ListValue arguments;
  arguments.SetString(0, text != nullptr ? text : "");
  arguments.SetString(1, source != nullptr ? source : "");
  arguments.SetInt(2, static_cast<std::int32_t>(webkit_console_message_get_line(consoleMessage)));
  WebKitUserMessage* message = webkit_user_message_new(transport::kConsoleMessage, transport::EncodeList(arguments));
  webkit_web_page_send_message_to_view(page, message, nullptr, nullptr, nullptr);
}

}  // namespace

PageMonitor::PageMonitor(RequestRule requestRule, ScriptSource frameErrorScript)
    : requestRule_(std::move(requestRule)), frameErrorScript_(std::move(frameErrorScript)) {}

// The engine keeps one value per header name, so a request that already
// carries a header the rule adds has it replaced rather than getting a
// second entry.
gboolean PageMonitor::OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer self) {
  auto* monitor = static_cast<PageMonitor*>(self);
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
  const gchar* uri = webkit_uri_request_get_uri(request);
  if (headers == nullptr || uri == nullptr || !monitor->requestRule_) return FALSE;
  RequestHeaders added;
  monitor->requestRule_(uri, added);
  for (const auto& [name, value] : added) soup_message_headers_append(headers, name.c_str(), value.c_str());
  return FALSE;  // the request goes on
}

// Shows the error page in the page's frames that failed to load the URL.
void PageMonitor::ShowFrameError(WebKitWebPage* page, const std::string& failedUrl, const std::string& html) {
  std::string script;
  if (!frameErrorScript_ || !frameErrorScript_(script) || script.empty()) return;
  // Deprecated for pages, whose frames the module meets in window-object-
  // cleared, but still the one way to reach the main frame on demand.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  WebKitFrame* frame = webkit_web_page_get_main_frame(page);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (frame == nullptr) return;
  if (errorPageWorld_ == nullptr) errorPageWorld_ = webkit_script_world_new_with_name("ostrel-frame-errors");
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, errorPageWorld_);
  JSCValue* writer = jsc_context_evaluate_with_source_uri(context, script.data(), static_cast<gssize>(script.size()),
                                                          "ostrel-resource://frame_error.js", 1);
  if (writer != nullptr && jsc_value_is_function(writer)) {
    GBytes* urlBytes = g_bytes_new(failedUrl.data(), failedUrl.size());
    GBytes* htmlBytes = g_bytes_new(html.data(), html.size());
    JSCValue* url = jsc_value_new_string_from_bytes(context, urlBytes);
    JSCValue* page = jsc_value_new_string_from_bytes(context, htmlBytes);
    g_bytes_unref(urlBytes);
    g_bytes_unref(htmlBytes);
    JSCValue* result = jsc_value_function_call(writer, JSC_TYPE_VALUE, url, JSC_TYPE_VALUE, page, G_TYPE_NONE);
    if (result != nullptr) g_object_unref(result);
    g_object_unref(url);
    g_object_unref(page);
  }
  if (jsc_context_get_exception(context) != nullptr) jsc_context_clear_exception(context);
  if (writer != nullptr) g_object_unref(writer);
  g_object_unref(context);
}

gboolean PageMonitor::OnUserMessageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer self) {
  if (g_strcmp0(webkit_user_message_get_name(message), transport::kShowFrameError) != 0) return FALSE;
  std::optional<ListValue> arguments = transport::DecodeList(webkit_user_message_get_parameters(message));
  if (arguments && arguments->GetType(0) == ValueType::String && arguments->GetType(1) == ValueType::String) {
    static_cast<PageMonitor*>(self)->ShowFrameError(page, arguments->GetString(0), arguments->GetString(1));
  }
  return TRUE;
}

void PageMonitor::OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer self) {
  g_signal_connect(page, "console-message-sent", G_CALLBACK(OnConsoleMessageSent), nullptr);
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), self);
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnUserMessageReceived), self);
}

void PageMonitor::Start(WebKitWebExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), this);
}

}  // namespace ostrel
