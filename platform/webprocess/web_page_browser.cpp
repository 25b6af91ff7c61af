#include "web_page_browser.h"

#include "platform/transport/message_codec.h"

namespace ostrel {

WebPageBrowser::WebPageBrowser(WebKitWebPage* page, HeapReuse& heap)
    : page_(page), heap_(heap), identifier_(static_cast<int>(webkit_web_page_get_id(page))) {}

std::shared_ptr<Frame> WebPageBrowser::GetMainFrame() {
  if (page_ == nullptr || !mainFrameId_) return nullptr;
  const gchar* uri = webkit_web_page_get_uri(page_);
  return std::make_shared<WebPageFrame>(shared_from_this(), *mainFrameId_, true, uri != nullptr ? uri : "");
}

bool WebPageBrowser::SendProcessMessage(ProcessId target, ProcessMessagePtr message) {
  if (target != ProcessId::Browser || page_ == nullptr || !message) return false;
  GVariant* parameters = transport::EncodeMessage(*message);
  heap_.NotePayload(g_variant_get_size(parameters));
  // Nobody else holds the message: its values go before the engine copies
  // the wire form.
  if (message.use_count() == 1) message->GetArgumentList().Clear();
  WebKitUserMessage* userMessage = webkit_user_message_new(message->GetName().c_str(), parameters);
  webkit_web_page_send_message_to_view(page_, userMessage, nullptr, nullptr, nullptr);
  return true;
}

std::shared_ptr<JscScriptContext> WebPageBrowser::ContextForFrame(std::uint64_t frameId) const {
  auto it = contexts_.find(frameId);
  return it != contexts_.end() ? it->second : nullptr;
}

std::shared_ptr<JscScriptContext> WebPageBrowser::ReplaceContext(std::uint64_t frameId,
                                                                 std::shared_ptr<JscScriptContext> context) {
  std::shared_ptr<JscScriptContext> previous = ContextForFrame(frameId);
  contexts_[frameId] = std::move(context);
  return previous;
}

std::map<std::uint64_t, std::shared_ptr<JscScriptContext>> WebPageBrowser::TakeContexts() {
  return std::exchange(contexts_, {});
}

WebPageFrame::WebPageFrame(std::shared_ptr<WebPageBrowser> browser, std::uint64_t frameId, bool isMain,
                           std::string url)
    : browser_(std::move(browser)), frameId_(frameId), isMain_(isMain), url_(std::move(url)) {}

}  // namespace ostrel
