#include "dispatcher/live_browser_functions.h"

#include "dispatcher/native_function_dispatcher.h"
#include "services/live_browser.h"

namespace ostrel {

void LinkLiveBrowserFunctions(NativeFunctionDispatcher& dispatcher, LiveBrowser& liveBrowser) {
  LiveBrowser* live = &liveBrowser;
  dispatcher.Link("OpenLiveBrowser", [live](NativeCall& call) {
    const ListValue& a = call.arguments;
    return live->Open(a.GetString(1), a.GetString(2), a.GetBool(3), a.GetBool(4));
  });
  // The answer goes back when the browser has quit, or when the request is
  // given up; a request dropped at exit is never answered.
  dispatcher.Link("CloseLiveBrowser", [live](NativeCall& call) {
    call.deferred = true;
    ProcessMessagePtr answer = call.hasCallbackId ? call.answer : nullptr;
    BrowserPtr browser = call.browser;
    const std::uint64_t generation = call.pageGeneration;
    live->Close(call.arguments.GetString(1), [answer, browser, generation](BridgeError error) {
      if (!answer || !browser) return;
      answer->GetArgumentList().SetInt(1, static_cast<std::int32_t>(error));
      SendAnswer(browser, generation, answer);
    });
    return BridgeError::None;
  });
  // The engine's own inspector window for the calling browser; it needs no
  // network port.
  dispatcher.Link("ShowDeveloperTools", [](NativeCall& call) {
    if (auto host = call.browser ? call.browser->GetHost() : nullptr) host->ShowDevTools();
    return BridgeError::None;
  });
}

}  // namespace ostrel
