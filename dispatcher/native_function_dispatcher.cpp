#include "dispatcher/native_function_dispatcher.h"

#include <cstdio>

#include "client/client_handler.h"
#include "dispatcher/native_function_table.h"
#include "common/protocol.h"
#include "platform/desktop/main_thread.h"

namespace ostrel {

std::string DroppedFilesText(const std::vector<std::string>& paths) {
  std::string text = "[";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::string path = paths[i];
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    text += "\"" + path + "\"";
    if (i + 1 < paths.size()) text += ", ";
  }
  return text + "]";
}

void NativeFunctionDispatcher::Link(const std::string& name, NativeOperation operation) {
  operations_[name] = std::move(operation);
}

bool NativeFunctionDispatcher::HandleMessage(ClientHandler& client, const BrowserPtr& browser, ProcessId,
                                             const ProcessMessagePtr& message) {
  OSTREL_ASSERT_MAIN_THREAD();
  const std::string& name = message->GetName();
  const ListValue& arguments = message->GetArgumentList();
  ProcessMessagePtr answer = ProcessMessage::Create(protocol::kInvokeCallback);
  std::int32_t callbackId = protocol::kNoCallback;
  if (arguments.GetSize() >= 1) {
    callbackId = arguments.GetInt(0);
    if (callbackId != protocol::kNoCallback) answer->GetArgumentList().SetInt(0, callbackId);
  }

  const NativeFunctionSignature* signature = FindNativeFunction(name);
  auto operation = operations_.find(name);
  if (signature == nullptr || operation == operations_.end()) {
    std::fprintf(stderr, "Native function not implemented yet: %s\n", name.c_str());
    if (log_ != nullptr) {
      log_->Write("native function \"" + name + "\" " + (signature == nullptr ? "is unknown" : "is not linked"));
    }
    return false;
  }

  NativeCall call{client, browser, arguments, ListValue(), answer, callbackId != protocol::kNoCallback};
  BridgeError error = BridgeError::InvalidParams;
  // Arguments beyond the limits, or that did not decode, are InvalidParams
  // like a mismatch.
  if (!message->ArgumentsRefused() && signature->Matches(arguments)) {
    error = operation->second(call);
    if (call.deferred) return true;
  } else if (signature->onMismatch == DefaultResult::EmptyList) {
    call.results.Append(Value::List(ListValue()));
  } else if (signature->onMismatch == DefaultResult::EmptyString) {
    call.results.Append(Value::String(""));
  }

  if (callbackId == protocol::kNoCallback) return true;
  ListValue& list = answer->GetArgumentList();
  list.SetInt(1, static_cast<std::int32_t>(error));
  for (std::size_t i = 0; i < call.results.GetSize(); ++i) list.Set(2 + i, std::move(*call.results.GetMutable(i)));
  call.answer.reset();
  if (browser) browser->SendProcessMessage(ProcessId::Renderer, std::move(answer));
  return true;
}

}  // namespace ostrel
