#include "web_page_browser.h"

#include "platform/transport/message_codec.h"
#include "platform/transport/sealed_wire.h"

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
  // A large list (a file written from the page) goes in a sealed memory file
  // beside the message, which the engine passes on without copying it; the
  // inline form is the fallback, and the form of refused arguments.
  const ListValue& arguments = message->GetArgumentList();
  const std::size_t size = message->ArgumentsRefused() ? 0 : transport::WireSize(arguments);
  const int sealed = size >= transport::kSealedWireBytes ? transport::WriteSealedWire(arguments, size) : -1;
  GVariant* parameters = sealed >= 0 ? transport::SealedWireMarker(size) : transport::EncodeMessage(*message);
  heap_.NotePayload(sealed >= 0 ? size : g_variant_get_size(parameters));
  // Nobody else holds the message: its values go before the engine copies
  // the wire form.
  if (message.use_count() == 1) message->GetArgumentList().Clear();
  WebKitUserMessage* userMessage = nullptr;
  if (sealed >= 0) {
    GUnixFDList* files = g_unix_fd_list_new_from_array(&sealed, 1);
    userMessage = webkit_user_message_new_with_fd_list(message->GetName().c_str(), parameters, files);
    g_object_unref(files);
  } else {
    userMessage = webkit_user_message_new(message->GetName().c_str(), parameters);
  }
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
