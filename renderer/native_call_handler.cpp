/*
 * Turns a page's native call into either a value returned at once or a message to the UI process.
 * Local names are settled first and need no callback. A forwarded call needs a browser and, if it
 * has arguments, a function as the first one; that function is registered under the id that leads
 * the message, by which RendererApp finds it when the answer comes.
 */
#include "renderer/native_call_handler.h"

#include <cstdio>

#include "common/startup_values.h"
#include "platform/desktop/main_thread.h"
#include "platform/engine/browser.h"
#include "renderer/local_functions.h"
#include "renderer/value_conversion.h"

namespace ostrel {

bool NativeCallHandler::Execute(const std::string& name, const ScriptValuePtr& object,
                                const ScriptValueList& arguments, ScriptValuePtr& retval,
                                std::string& exception) {
  OSTREL_ASSERT_MAIN_THREAD();
  (void)object;
  (void)exception;
  // Holding the lock keeps the registry alive until the call ends.
  std::shared_ptr<CallbackRegistry> callbacks = callbacks_.lock();
  if (!callbacks) return false;
  ScriptContextPtr context = scripts_ != nullptr ? scripts_->CurrentContext() : nullptr;

  if (const LocalFunction* local = FindLocalFunction(name)) {
    if (context) retval = local->answer(*context, environment_, startup_);
    return true;
  }

  BrowserPtr browser = context ? context->GetBrowser() : nullptr;
  if (!browser) return false;
  ProcessMessagePtr message = ProcessMessage::Create(name);
  ListValue& list = message->GetArgumentList();

  if (!arguments.empty()) {
    if (!arguments[0] || !arguments[0]->IsFunction()) {
      std::fprintf(stderr, "Function called without callback param: %s\n", name.c_str());
      return false;
    }
    callbacks->Add(nextCallbackId_, CallbackEntry{context, arguments[0]});
    list.SetInt(0, nextCallbackId_);
  }
  // Values beyond the limits are not sent: the message goes with its
  // callback id alone, refused, and is answered InvalidParams.
  ConversionBudget budget;
  --budget.entries;  // the callback id is an entry of the message too
  // The id has taken the callback's slot, so positions match: (callback, "a", 5) is sent as [id,
  // "a", 5].
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (!ToListEntry(list, i, arguments[i], budget)) {
      // Read before Clear, which drops the id together with the values already converted.
      const std::int32_t callbackId = list.GetInt(0);
      list.Clear();
      list.SetInt(0, callbackId);
      message->SetArgumentsRefused();
      break;
    }
  }

  browser->SendProcessMessage(ProcessId::Browser, std::move(message));
  // Advances for a call without arguments too, although that one registered nothing.
  ++nextCallbackId_;
  return true;
}

}  // namespace ostrel
