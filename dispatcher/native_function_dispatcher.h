// The UI process's end of every native call: looks the function up, checks
// the arguments against its signature, runs the operation linked to it and
// answers "invokeCallback" with the error value and the results.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "common/bridge_error.h"
#include "client/browser_message_handler.h"
#include "dispatcher/native_function_table.h"
#include "platform/desktop/debug_log.h"

namespace ostrel {

// One call as an operation sees it.
struct NativeCall {
  ClientHandler& client;
  BrowserPtr browser;
  const ListValue& arguments;
  // The operation's results, in the table's order.
  ListValue results;
  // The prepared "invokeCallback" (its id at index 0 when the page wants an
  // answer). An operation that answers later takes it and sets `deferred`.
  ProcessMessagePtr answer;
  bool hasCallbackId = false;
  bool deferred = false;
  // The calling browser's page generation when the call came; an answer
  // sent later goes only to that same page (SendAnswer).
  std::uint64_t pageGeneration = 0;
};

// Sends an answer, prepared with the call's id at index 0, to the page that
// made the call. It is dropped when that page has been replaced since the
// call came (`pageGeneration`, Browser::GetPageGeneration): a new page
// counts its call ids from 0 again and would take it for an answer to a
// call of its own. An answer that cannot be sent while the page is there
// (beyond the message limits, no memory for it) is replaced by Unknown and
// `failureResult`, so that the call is answered all the same.
void SendAnswer(const BrowserPtr& browser, std::uint64_t pageGeneration, ProcessMessagePtr answer,
                DefaultResult failureResult = DefaultResult::None);

using NativeOperation = std::function<BridgeError(NativeCall&)>;

class NativeFunctionDispatcher : public BrowserMessageHandler {
 public:
  // Calls of unknown or unlinked functions are noted in `log` when given.
  explicit NativeFunctionDispatcher(DebugLog* log = nullptr) : log_(log) {}

  // Links a function of the table to its operation; `LinkNativeFunctions`
  // links every row. A name the table lacks is refused (false, and noted
  // in the log): it could never be called.
  bool Link(const std::string& name, NativeOperation operation);
  bool IsLinked(const std::string& name) const { return operations_.count(name) != 0; }

  bool HandleMessage(ClientHandler& client, const BrowserPtr& browser, ProcessId source,
                     const ProcessMessagePtr& message) override;

 private:
  DebugLog* log_;
  std::map<std::string, NativeOperation> operations_;
};

// The text "GetDroppedFiles" answers: ["a", "b"] with backslashes turned into
// slashes and nothing else escaped.
std::string DroppedFilesText(const std::vector<std::string>& paths);

}  // namespace ostrel
