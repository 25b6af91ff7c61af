#include "page_monitor.h"

#include <string>

#include "common/protocol.h"
#include "common/startup_values.h"
#include "common/web_font_request.h"
#include "platform/transport/message_codec.h"

namespace ostrel {
namespace {

// Forwards the message to the UI process, which writes the console log.
void OnConsoleMessageSent(WebKitWebPage* page, WebKitConsoleMessage* consoleMessage, gpointer) {
  const gchar* text = webkit_console_message_get_text(consoleMessage);
  const gchar* source = webkit_console_message_get_source_id(consoleMessage);
  ListValue arguments;
  arguments.SetString(0, text != nullptr ? text : "");
  arguments.SetString(1, source != nullptr ? source : "");
  arguments.SetInt(2, static_cast<std::int32_t>(webkit_console_message_get_line(consoleMessage)));
  WebKitUserMessage* message = webkit_user_message_new(protocol::kConsoleMessage, transport::EncodeList(arguments));
  webkit_web_page_send_message_to_view(page, message, nullptr, nullptr, nullptr);
}

// The web-font request rule. The engine keeps one value per header name, so
// a request that already carries a Referer has it replaced by the page's
// local address rather than getting a second entry.
gboolean OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
  const gchar* uri = webkit_uri_request_get_uri(request);
  if (headers == nullptr || uri == nullptr) return FALSE;
  RequestHeaders added;
  if (ApplyWebFontRequestRule(uri, WebFontOrigin(), added)) {
    for (const auto& [name, value] : added) soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  return FALSE;  // the request goes on
}

// The module's own script world: the page's scripts cannot change what the
// error-page writer sees.
WebKitScriptWorld* ErrorPageWorld() {
  static WebKitScriptWorld* world = webkit_script_world_new_with_name("ostrel-frame-errors");
  return world;
}

// Shows the error page in the page's frames that failed to load the URL.
void ShowFrameError(const Environment& environment, WebKitWebPage* page, const std::string& failedUrl,
                    const std::string& html) {
  std::string script;
  if (!ReadResourceFile(environment, "frame_error.js", script) || script.empty()) return;
  // Deprecated for pages, whose frames the module meets in window-object-
  // cleared, but still the one way to reach the main frame on demand.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  WebKitFrame* frame = webkit_web_page_get_main_frame(page);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (frame == nullptr) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, ErrorPageWorld());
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

gboolean OnUserMessageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer environment) {
  if (g_strcmp0(webkit_user_message_get_name(message), protocol::kShowFrameError) != 0) return FALSE;
  std::optional<ListValue> arguments = transport::DecodeList(webkit_user_message_get_parameters(message));
  if (arguments && arguments->GetType(0) == ValueType::String && arguments->GetType(1) == ValueType::String) {
    ShowFrameError(*static_cast<const Environment*>(environment), page, arguments->GetString(0),
                   arguments->GetString(1));
  }
  return TRUE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer environment) {
  g_signal_connect(page, "console-message-sent", G_CALLBACK(OnConsoleMessageSent), nullptr);
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnUserMessageReceived), environment);
}

}  // namespace

void StartPageMonitor(WebKitWebExtension* extension, const Environment& environment) {
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated),
                   const_cast<Environment*>(&environment));
}

}  // namespace ostrel
