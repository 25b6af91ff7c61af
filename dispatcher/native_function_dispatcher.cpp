/*
 * Turns a process message that names a native function into a call of the operation linked under
 * that name, and sends the outcome back as one "invokeCallback" message. Link fills the map that
 * HandleMessage later searches, so a function has to be linked before the page calls it.
 * HandleMessage answers at once unless the operation marks its call as deferred. The answer it
 * sends itself goes through SendAnswer, which compares page generations first.
 */
#include "dispatcher/native_function_dispatcher.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "client/client_handler.h"
#include "dispatcher/native_function_table.h"
#include "common/protocol.h"
#include "platform/desktop/main_thread.h"

namespace ostrel {

// The paths `C:\a` and `/b` become `["C:/a", "/b"]`; with no paths the text is `[]`.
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

namespace {

// For DefaultResult::None neither test holds and nothing is appended, so the answer ends after its
// error value.
void AppendDefaultResult(ListValue& results, DefaultResult result) {
  if (result == DefaultResult::EmptyList) results.Append(Value::List(ListValue()));
  if (result == DefaultResult::EmptyString) results.Append(Value::String(""));
}

}  // namespace

void SendAnswer(const BrowserPtr& browser, std::uint64_t pageGeneration, ProcessMessagePtr answer,
                DefaultResult failureResult) {
  if (!browser || !answer) return;
  if (browser->GetPageGeneration() != pageGeneration) return;
  // Read now because the send below moves the answer away, and the fallback message still needs
  // the id.
  const std::int32_t callbackId = answer->GetArgumentList().GetInt(0);
  if (browser->SendProcessMessage(ProcessId::Renderer, std::move(answer))) return;
  // Not sent: too large to carry, or the browser is gone (which takes
  // nothing more either).
  ProcessMessagePtr failure = ProcessMessage::Create(protocol::kInvokeCallback);
  ListValue& list = failure->GetArgumentList();
  list.SetInt(0, callbackId);
  list.SetInt(1, static_cast<std::int32_t>(BridgeError::Unknown));
  AppendDefaultResult(list, failureResult);
  browser->SendProcessMessage(ProcessId::Renderer, std::move(failure));
}

// Linking a name a second time replaces its earlier operation.
bool NativeFunctionDispatcher::Link(const std::string& name, NativeOperation operation) {
  if (FindNativeFunction(name) == nullptr) {
    if (log_ != nullptr) log_->Write("native function \"" + name + "\" is not in the table; not linked");
    return false;
  }
  operations_[name] = std::move(operation);
  return true;
}

bool NativeFunctionDispatcher::HandleMessage(ClientHandler& client, const BrowserPtr& browser, ProcessId,
                                             const ProcessMessagePtr& message) {
  OSTREL_ASSERT_MAIN_THREAD();
  const std::string& name = message->GetName();
  const ListValue& arguments = message->GetArgumentList();
  ProcessMessagePtr answer = ProcessMessage::Create(protocol::kInvokeCallback);
  // Stays in place when the message has no arguments at all: "QuitApplication" with an empty list
  // still runs, but nothing is answered.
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

  // The call lives in this stack frame and `arguments` is a reference, so an operation that
  // answers later must copy what it needs before it returns.
  NativeCall call{client, browser, arguments, ListValue(), answer, callbackId != protocol::kNoCallback};
  // Taken before the operation runs: a dialog's nested main loop may see
  // the page replaced before the answer is ready.
  call.pageGeneration = browser ? browser->GetPageGeneration() : 0;
  // This value stands when the checks below fail and the operation is never run.
  BridgeError error = BridgeError::InvalidParams;
  // Arguments beyond the limits, or that did not decode, are InvalidParams
  // like a mismatch.
  if (!message->ArgumentsRefused() && signature->Matches(arguments)) {
    bool outOfMemory = false;
    try {
      error = operation->second(call);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (const std::length_error&) {
      outOfMemory = true;
    }
    if (outOfMemory) {
      // A large result that found no memory: the call is answered Unknown
      // like any failure, and the shell goes on.
      if (log_ != nullptr) log_->Write("native function \"" + name + "\" ran out of memory");
      error = BridgeError::Unknown;
      // The operation may have set this, or appended some results, before memory ran out. Both are
      // undone so that the answer is sent below with the default result alone.
      call.deferred = false;
      call.results.Clear();
      AppendDefaultResult(call.results, signature->onMismatch);
    }
    // From here the operation owes the page its answer.
    if (call.deferred) return true;
  } else {
    AppendDefaultResult(call.results, signature->onMismatch);
  }

  if (callbackId == protocol::kNoCallback) return true;
  ListValue& list = answer->GetArgumentList();
  list.SetInt(1, static_cast<std::int32_t>(error));
  // Index 0 holds the id and index 1 the error, so two results land at 2 and 3.
  for (std::size_t i = 0; i < call.results.GetSize(); ++i) list.Set(2 + i, std::move(*call.results.GetMutable(i)));
  call.answer.reset();
  SendAnswer(browser, call.pageGeneration, std::move(answer), signature->onMismatch);
  return true;
}

}  // namespace ostrel
