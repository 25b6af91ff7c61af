#include "page_monitor.h"

#include <string>

#include "common/protocol.h"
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

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "console-message-sent", G_CALLBACK(OnConsoleMessageSent), nullptr);
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
}

}  // namespace

void StartPageMonitor(WebKitWebExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
}

}  // namespace ostrel
