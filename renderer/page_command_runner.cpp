/*
 * Calls the page's command function with a name and an object of parameters, then tells the UI
 * process whether the page handled it. The message holds the name, then optionally an answer id
 * and a dictionary. The script context is entered only for the call itself, and the answer goes
 * out after it is left.
 */
#include "renderer/page_command_runner.h"

#include "common/protocol.h"

namespace ostrel {
namespace {

// The page's command entry point: pendulo.shellAPI.executeCommand, or
// ostrel's when the page has no "pendulo".
ScriptValuePtr FindCommandEntryPoint(const ScriptValuePtr& global) {
  ScriptValuePtr space;
  // The choice rests on presence alone: a "pendulo" without a usable shellAPI ends the search, and
  // "ostrel" is not tried.
  if (global->HasValue("pendulo")) {
    space = global->GetValue("pendulo");
  } else if (global->HasValue("ostrel")) {
    space = global->GetValue("ostrel");
  }
  if (!space || !space->HasValue("shellAPI")) return nullptr;
  ScriptValuePtr api = space->GetValue("shellAPI");
  if (!api || !api->HasValue("executeCommand")) return nullptr;
  ScriptValuePtr entry = api->GetValue("executeCommand");
  return entry && entry->IsFunction() ? entry : nullptr;
}

bool ExecuteInContext(ScriptContext& context, const std::string& name, const DictionaryValue& parameters) {
  ScriptValuePtr global = context.GetGlobal();
  if (!global) return false;
  ScriptValuePtr parameterObject = context.CreateObject();
  for (const std::string& key : parameters.GetKeys()) {
    // The page gets each parameter as a string: a "count" of "7" arrives as text, not as a number.
    parameterObject->SetValue(key, context.CreateString(parameters.GetString(key)));
  }
  ScriptValuePtr entry = FindCommandEntryPoint(global);
  if (!entry) return false;
  ScriptValuePtr result = entry->ExecuteFunction(global, {context.CreateString(name), parameterObject});
  // No result at all counts as not handled, like a result whose boolean value is false.
  return result && result->GetBoolValue();
}

}  // namespace

void RunPageCommand(const BrowserPtr& browser, const ProcessMessagePtr& message) {
  const ListValue& list = message->GetArgumentList();
  const std::string name = list.GetString(0);
  const std::int32_t answerId = list.GetSize() >= 2 ? list.GetInt(1) : protocol::kNoCallback;
  // With one or two entries the command still runs, and the page gets an empty parameter object.
  const DictionaryValue parameters = list.GetSize() == 3 ? list.GetDictionary(2) : DictionaryValue();

  // A page without a script context cannot run the command; it still gets
  // its answer, not handled, so that nothing waits for ever.
  bool handled = false;
  FramePtr frame = browser->GetMainFrame();
  ScriptContextPtr context = frame ? frame->GetV8Context() : nullptr;
  // Exit pairs only with an Enter that succeeded.
  if (context && context->Enter()) {
    handled = ExecuteInContext(*context, name, parameters);
    context->Exit();
  }

  // The command has already run here; kNoCallback holds back only the answer.
  if (answerId == protocol::kNoCallback) return;
  ProcessMessagePtr answer = ProcessMessage::Create(protocol::kExecuteCommandCallback);
  answer->GetArgumentList().SetInt(0, answerId);
  answer->GetArgumentList().SetBool(1, handled);
  browser->SendProcessMessage(ProcessId::Browser, answer);
}

}  // namespace ostrel
