#include "renderer/renderer_app.h"

#include <new>

#include "common/bridge_error.h"
#include "common/startup_values.h"
#include "platform/desktop/main_thread.h"
#include "renderer/native_call_handler.h"
#include "renderer/page_command_runner.h"
#include "common/protocol.h"
#include "renderer/value_conversion.h"

namespace ostrel {

RendererApp::RendererApp(const Environment& environment, const StartupState& startup, ScriptEngine* scripts)
    : environment_(environment), startup_(startup), scripts_(scripts) {}

void RendererApp::OnWebKitInitialized() {
  std::string source;
  LoadExtensionSource(environment_, source);
  nativeCallHandler_ = std::make_shared<NativeCallHandler>(environment_, startup_, scripts_, callbackRegistry_);
  if (scripts_ != nullptr) scripts_->RegisterExtension(protocol::kExtensionName, source, nativeCallHandler_);
}

void RendererApp::OnContextReleased(const BrowserPtr&, const FramePtr&, const ScriptContextPtr& context) {
  if (!callbackRegistry_->IsEmpty() && context) callbackRegistry_->RemoveForContext(*context);
}

bool RendererApp::OnProcessMessageReceived(const BrowserPtr& browser, ProcessId, const ProcessMessagePtr& message) {
  OSTREL_ASSERT_MAIN_THREAD();
  const std::string& name = message->GetName();
  // An answer whose values this process could not take still answers its
  // call, Unknown; any other message that did not arrive whole is dropped.
  if (message->ArgumentsRefused()) {
    if (name != protocol::kInvokeCallback && name != protocol::kInvokePersistedCallback) return true;
    if (message->GetArgumentList().GetType(0) != ValueType::Int) return true;
    auto failure = ProcessMessage::Create(name);
    failure->GetArgumentList().SetInt(0, message->GetArgumentList().GetInt(0));
    failure->GetArgumentList().SetInt(1, static_cast<std::int32_t>(BridgeError::Unknown));
    InvokeCallback(failure, false);
    return true;
  }
  if (name == protocol::kInvokeCallback) {
    InvokeCallback(message, false);
    return true;
  }
  if (name == protocol::kInvokePersistedCallback) {
    InvokeCallback(message, true);
    return true;
  }
  if (name == protocol::kExecuteCommand) {
    RunPageCommand(browser, message);
    return true;
  }
  return false;
}

void RendererApp::InvokeCallback(const ProcessMessagePtr& message, bool keepRegistered) {
  const ListValue& list = message->GetArgumentList();
  const std::int32_t id = list.GetInt(0);
  std::optional<CallbackEntry> entry = callbackRegistry_->Find(id);
  if (!entry) return;

  entry->context->Enter();
  ScriptValueList arguments;
  try {
    for (std::size_t i = 1; i < list.GetSize(); ++i) arguments.push_back(ToV8Value(list, i, *entry->context));
  } catch (const std::bad_alloc&) {
    // The page's values of a large answer (the text of a "binary" read is
    // up to twice its bytes on the way) found no memory: the call is
    // answered Unknown instead.
    arguments.clear();
    arguments.push_back(entry->context->CreateInt(static_cast<std::int32_t>(BridgeError::Unknown)));
  }
  entry->function->ExecuteFunction(nullptr, arguments);
  entry->context->Exit();

  if (!keepRegistered) callbackRegistry_->Remove(id);
}

}  // namespace ostrel
