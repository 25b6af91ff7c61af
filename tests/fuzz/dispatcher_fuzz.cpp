// The dispatcher with any name and any typed list, its rows linked to
// recording operations (nothing touches the machine): an operation runs only
// for a known name whose arguments fit its row; a known name with a
// callback id gets exactly one answer carrying that id and an error value;
// an unknown name gets none.
#include <cstdint>
#include <string>

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "common/startup_values.h"
#include "dispatcher/native_function_dispatcher.h"
#include "dispatcher/native_function_table.h"
#include "fuzz_check.h"
#include "platform/transport/message_codec.h"
#include "tests/fakes/fake_windows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  if (size < 2) return 0;
  const auto& table = NativeFunctionTable();
  // The first byte picks a row, or (past the table) a name made of the
  // next bytes; the second says whether the arguments were refused.
  std::string name;
  std::size_t used = 2;
  if (data[0] < table.size()) {
    name = table[data[0]].name;
  } else {
    const std::size_t length = std::min<std::size_t>(data[0] - table.size(), size - used) % 24;
    name.assign(reinterpret_cast<const char*>(data + used), length);
    used += length;
  }
  std::optional<ListValue> arguments = transport::DecodeBytes(data + used, size - used);
  if (!arguments) return 0;

  // Every input starts from a fresh state.
  ShellState state;
  state.Startup().trustedDocuments = {"file:///fake/"};
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows, state);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  client->OnAfterCreated(browser);

  NativeFunctionDispatcher dispatcher;
  int runs = 0;
  for (const NativeFunctionSignature& row : table) {
    dispatcher.Link(row.name, [&runs, &row](NativeCall& call) {
      ++runs;
      FUZZ_CHECK(row.Matches(call.arguments));
      call.results.Append(Value::String("result"));
      return BridgeError::None;
    });
  }
  auto message = ProcessMessage::Create(name);
  message->GetArgumentList() = *arguments;
  const bool refused = data[1] % 2 == 1;
  if (refused) message->SetArgumentsRefused();
  dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message);

  const NativeFunctionSignature* row = FindNativeFunction(name);
  const bool wantsAnswer = arguments->GetSize() >= 1 && arguments->GetInt(0) != -1;
  std::size_t answers = 0;
  for (const ProcessMessagePtr& sent : browser->sent) {
    if (sent->GetName() != "invokeCallback") continue;
    ++answers;
    FUZZ_CHECK(sent->GetArgumentList().GetInt(0) == arguments->GetInt(0));
    FUZZ_CHECK(sent->GetArgumentList().GetType(1) == ValueType::Int);
  }
  if (row == nullptr) {
    FUZZ_CHECK(runs == 0 && answers == 0);
  } else {
    FUZZ_CHECK(runs == ((!refused && row->Matches(*arguments)) ? 1 : 0));
    FUZZ_CHECK(answers == (wantsAnswer ? 1u : 0u));
  }
  return 0;
}
