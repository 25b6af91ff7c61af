// What a WebKitBrowser lets its frames load: each navigation is put to the
// client first, and a response that asks to be saved as a file is never
// turned into a download.
#include <libsoup/soup.h>

#include <cstring>

#include "webkit_browser.h"

namespace ostrel {
namespace {

// Whether a response asks to be saved rather than shown
// ("Content-Disposition: attachment; filename=...").
bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = response != nullptr ? webkit_uri_response_get_http_headers(response) : nullptr;
  if (headers == nullptr) return false;
  char* disposition = nullptr;
  const bool parsed = soup_message_headers_get_content_disposition(headers, &disposition, nullptr);
  const bool attachment = parsed && disposition != nullptr && g_ascii_strcasecmp(disposition, "attachment") == 0;
  g_free(disposition);
  return attachment;
}

}  // namespace

gboolean WebKitBrowser::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                       gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    WebKitURIResponse* response =
        webkit_response_policy_decision_get_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    if (!IsAttachment(response)) return FALSE;
    g_debug("response %s is an attachment: not saved", webkit_uri_response_get_uri(response));
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  NavigationHandler* handler = browser->client_ ? browser->client_->GetNavigationHandler() : nullptr;
  if (handler == nullptr || browser->closed_) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action != nullptr ? webkit_navigation_action_get_request(action) : nullptr;
  const gchar* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  if (!handler->OnBeforeBrowse(browser->shared_from_this(), uri != nullptr ? uri : "")) return FALSE;
  g_debug("navigation to %s refused", uri != nullptr ? uri : "");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace ostrel
