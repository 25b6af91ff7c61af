// The dispatcher's rows of the local services, and the main-thread send of
// a preview command to the main browser.
#include <gtest/gtest.h>

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "common/startup_values.h"
#include "dispatcher/local_functions.h"
#include "dispatcher/native_function_dispatcher.h"
#include "local/node_host.h"
#include "local/preview_web_server.h"
#include "local_test_support.h"
#include "platform/gtk/glib_main_loop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_system_log.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using namespace local_test;

// Drives the local services the way a page does: Call sends a message through the dispatcher to a
// real PreviewWebServer and NodeHost, and the fake browser records what comes back.
class LocalFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    client->OnAfterCreated(browser);
    LinkLocalFunctions(dispatcher, servers, node);
  }

  // Calls the function with callback id 5; answers the "invokeCallback" list.
  ListValue Call(const std::string& name, std::initializer_list<Value> arguments) {
    // The callback id takes index 0, so the function's own arguments start at index 1. The answer
    // mirrors this: id at 0, error code at 1, results from 2.
    auto message = ProcessMessage::Create(name);
    message->GetArgumentList().Append(Value::Int(5));
    for (const Value& argument : arguments) message->GetArgumentList().Append(argument);
    // Without this, the loop below could return the answer of an earlier call.
    browser->sent.clear();
    EXPECT_TRUE(dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message));
    for (const auto& sent : browser->sent) {
      if (sent->GetName() == "invokeCallback") return sent->GetArgumentList();
    }
    // ADD_FAILURE records the failure but does not stop the test, so the caller goes on with an
    // empty list.
    ADD_FAILURE() << name << " was not answered";
    return ListValue();
  }

  ShellState state;
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  GlibMainLoop loop;
  PreviewWebServer servers{loop, [](const std::string&) { return false; }};
  fakes::FakeMainLoop nodeLoop;
  fakes::RecordingSystemLog log;
  NodeHost node{nodeLoop, log, NodeLaunch{"/nonexistent", {}}};
  NativeFunctionDispatcher dispatcher;
  TempDir root;
};

TEST_F(LocalFunctionsTest, StartAndStopWebServerAnswerNoErrorAndRunTheServer) {
  WriteFile(root / "a.txt", "served");
  const int port = FreePort();
  // The text form of the port is both the argument of the calls and the key under which Servers()
  // lists the server.
  const std::string ports = std::to_string(port);
  ListValue answer = Call("StartWebServer", {Value::String(root.path()), Value::String(ports), Value::Bool(true),
                                             Value::String("p1")});
  EXPECT_EQ(answer.GetInt(0), 5);
  EXPECT_EQ(answer.GetInt(1), 0);
  // Only the callback id and the error code: a start has no result to hand over.
  EXPECT_EQ(answer.GetSize(), 2u);
  // RawExchange blocks this thread and nothing iterates the GLib loop meanwhile, so the server has
  // to answer without the main thread.
  const std::string reply = RawExchange("127.0.0.1", port, Request("GET", "/a.txt", port));
  EXPECT_NE(reply.find("served"), std::string::npos);
  EXPECT_EQ(servers.Servers().at(ports).previewId, "p1");

  EXPECT_EQ(Call("StopWebServer", {Value::String(ports)}).GetInt(1), 0);
  EXPECT_TRUE(servers.Servers().empty());
  // Stopping what does not run, and a start that cannot bind, are no errors.
  EXPECT_EQ(Call("StopWebServer", {Value::String(ports)}).GetInt(1), 0);
  EXPECT_EQ(Call("StartWebServer", {Value::String(root.path()), Value::String("no port"), Value::Bool(false),
                                    Value::String("")})
                .GetInt(1),
            0);
  // The failed start still leaves an entry under its port text, recognisable by its null context.
  EXPECT_EQ(servers.Servers().at("no port").context, nullptr);
}

TEST_F(LocalFunctionsTest, WrongArgumentsAreInvalid) {
  // Each call below breaks one rule: a string in place of the flag, three arguments instead of
  // four, a port given as a number, and an argument where none is taken. All answer code 2.
  const Value s = Value::String("s"), b = Value::Bool(true);
  EXPECT_EQ(Call("StartWebServer", {s, s, s, s}).GetInt(1), 2);
  EXPECT_EQ(Call("StartWebServer", {s, s, b}).GetInt(1), 2);
  EXPECT_EQ(Call("StartWebServer", {s, Value::Int(8123), b, s}).GetInt(1), 2);
  EXPECT_EQ(Call("StopWebServer", {Value::Int(8123)}).GetInt(1), 2);
  EXPECT_EQ(Call("GetNodeState", {s}).GetInt(1), 2);
  // The refused starts must not have left an entry behind either.
  EXPECT_TRUE(servers.Servers().empty());
}

TEST_F(LocalFunctionsTest, GetNodeStateAnswersThePortOrTheNegativeStateAsError) {
  // Each row is a state, then the expected error and port. State 3000 gives error 0 and port 3000,
  // state -2 gives error -2 and port 0, and state 0 gives 0 for both.
  const std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>> cases[] = {
      {3000, {0, 3000}}, {0, {0, 0}}, {-1, {-1, 0}}, {-2, {-2, 0}}, {-3, {-3, 0}},
  };
  for (const auto& [state, expected] : cases) {
    SCOPED_TRACE(state);
    // Sets the state directly, so the mapping is tested without launching a node process.
    node.Wrapper().SetState(state);
    ListValue answer = Call("GetNodeState", {});
    EXPECT_EQ(answer.GetInt(1), expected.first);
    EXPECT_EQ(answer.GetInt(2), expected.second);
  }
}

TEST_F(LocalFunctionsTest, CommandGoesToTheMainBrowserWithoutCompletion) {
  // No main client handler is set yet, so there is nobody to send to and the answer is false.
  EXPECT_FALSE(SendCommandToMainBrowser(state, "view.refresh"));
  state.MainClientHandler() = client;
  browser->sent.clear();
  EXPECT_TRUE(SendCommandToMainBrowser(state, "view.refresh"));
  ASSERT_EQ(browser->sent.size(), 1u);
  EXPECT_EQ(browser->sent[0]->GetName(), "executeCommand");
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetString(0), "view.refresh");
  // The command is the only entry, so the page gets no completion id, and the client must not be
  // waiting for one either.
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetSize(), 1u);
  EXPECT_EQ(client->PendingCompletionCount(), 0u);

  // The state still holds the client handler afterwards, so the refusal must come from the handler
  // having lost its browser.
  client->OnBeforeClose(browser);
  EXPECT_FALSE(SendCommandToMainBrowser(state, "view.refresh"));
}

}  // namespace
}  // namespace ostrel
