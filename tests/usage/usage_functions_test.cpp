// The page's usage functions through the dispatcher, into the recording
// frameworks.
#include <gtest/gtest.h>

#include "client/client_handler.h"
#include "client/shell_state.h"
#include "common/startup_values.h"
#include "dispatcher/function_links.h"
#include "dispatcher/native_function_dispatcher.h"
#include "tests/fakes/fake_windows.h"
#include "usage/usage_logger.h"
#include "usage_test_support.h"

namespace ostrel {
namespace {

// Sends messages through the real client handler, dispatcher and usage logger; only the window
// system, the browser and the usage frameworks are replaced. Members are destroyed in reverse
// order, so the dispatcher goes before the logger and the state it was linked to.
class UsageFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before any message is dispatched, because the dispatcher and the client work with this
    // same state object.
    state.Startup().trustedDocuments = {"file:///fake/"};
    client->OnAfterCreated(browser);
    LinkNativeFunctions(dispatcher, {.state = state, .usage = &usage});
  }

  // The page's answer, or an empty list when none came.
  ListValue Call(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    // Clears earlier traffic so that an old answer cannot be taken for this call's. HandleMessage
    // has to answer before it returns, since `sent` is searched right after it. The first entry of
    // each call is a number that comes back as the first entry of the answer.
    browser->sent.clear();
    dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message);
    for (const auto& sent : browser->sent) {
      if (sent->GetName() == "invokeCallback") return sent->GetArgumentList();
    }
    return ListValue();
  }
  static ListValue Entries(std::initializer_list<Value> entries) {
    ListValue list;
    for (const Value& entry : entries) list.Append(entry);
    return list;
  }

  testing::UsageScratch scratch;
  UsageLogger usage{scratch.preferences, scratch.ExecutablePath()};
  fakes::Journal journal;
  ShellState state;
  fakes::FakeWindowSystem windows;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  NativeFunctionDispatcher dispatcher;
};

TEST_F(UsageFunctionsTest, TheFiveFunctionsAnswerAndReachTheFrameworks) {
  // The stored "0" is what UtGetOptIn reports as false below. It is written before the logger
  // starts.
  scratch.SetOptIn("Zell", "0");
  UsageProduct product;
  product.productName = "Zell";
  product.secondProductName = "Ostrel";
  ASSERT_EQ(usage.Initialize(product), kUsageStarted);

  const Value none = Value::Int(0);
  EXPECT_TRUE(Call("UtGetOptIn", {Value::Int(1)}) == Entries({Value::Int(1), none, Value::Bool(false)}));
  EXPECT_TRUE(Call("UtSetOptIn", {Value::Int(2), Value::Bool(true)}) == Entries({Value::Int(2), none}));
  EXPECT_TRUE(Call("UtLogEvent", {Value::Int(3), Value::String("a"), Value::String("b"), Value::String("c")}) ==
              Entries({Value::Int(3), none}));
  const ListValue group =
      Call("UtNewDataGroup", {Value::Int(4), Value::String("g"), Value::String("h"), Value::String("i")});
  ASSERT_EQ(group.GetSize(), 3u);
  EXPECT_EQ(group.GetInt(1), 0);
  // The answer holds the call's number, the error code and then the new group's id, which
  // UtAddToGroup needs. The id is only required to be positive, so the test does not depend on how
  // ids are handed out.
  const int id = group.GetInt(2);
  EXPECT_GT(id, 0);
  EXPECT_TRUE(Call("UtAddToGroup", {Value::Int(5), Value::Int(id), Value::String("k"), Value::String("v")}) ==
              Entries({Value::Int(5), none}));

  std::vector<std::string> logged;
  for (const auto& call : scratch.Calls()) {
    // Keeps the calls whose name starts with UT and notes the last argument of each. Calls
    // recorded under other names are left out, and reading the opt-in adds no entry.
    if (call[0].rfind("UT", 0) == 0) logged.push_back(call[0] + ":" + call.back());
  }
  EXPECT_EQ(logged, (std::vector<std::string>{"UTSetOptIn:1", "UTLogEvent:0", "UTNewDataGroup:0", "UTAddToGroup:v"}));
}

TEST_F(UsageFunctionsTest, WithoutTrackingTheFunctionsStillSucceed) {
  // Switching tracking off does not hide the stored opt-in, which still reads true. Logging and
  // creating a group answer with error code 0, the group id is 0, and no call at all is recorded.
  scratch.SetEnabled("0");
  scratch.SetOptIn("Zell", "1");
  UsageProduct product;
  product.productName = "Zell";
  product.secondProductName = "Ostrel";
  usage.Initialize(product);
  const Value none = Value::Int(0);
  EXPECT_TRUE(Call("UtGetOptIn", {Value::Int(1)}) == Entries({Value::Int(1), none, Value::Bool(true)}));
  EXPECT_TRUE(Call("UtLogEvent", {Value::Int(2), Value::String("a"), Value::String("b"), Value::String("c")}) ==
              Entries({Value::Int(2), none}));
  EXPECT_TRUE(Call("UtNewDataGroup", {Value::Int(3), Value::String("a"), Value::String("b"), Value::String("c")}) ==
              Entries({Value::Int(3), none, Value::Int(0)}));
  EXPECT_EQ(scratch.Calls().size(), 0u);
}

TEST_F(UsageFunctionsTest, StringsThatWouldBeCutShortAreRefused) {
  UsageProduct product;
  product.productName = "Zell";
  product.secondProductName = "Ostrel";
  usage.Initialize(product);
  // Taken after Initialize, which may record calls of its own, so only calls made by the refused
  // functions would change the count.
  const std::size_t before = scratch.Calls().size();
  // Three characters with a null in the middle; read as a C string it would end after "a". The
  // calls below put it in a different position each time, so checking just one argument would not
  // be enough.
  const Value cut = Value::String(std::string("a\0b", 3)), s = Value::String("s");
  const Value invalid = Value::Int(static_cast<int>(BridgeError::InvalidParams));
  EXPECT_TRUE(Call("UtLogEvent", {Value::Int(1), s, cut, s}) == Entries({Value::Int(1), invalid}));
  // A refused call answers with two entries, its number and the error, and no group id follows.
  EXPECT_TRUE(Call("UtNewDataGroup", {Value::Int(2), cut, s, s}) == Entries({Value::Int(2), invalid}));
  EXPECT_TRUE(Call("UtAddToGroup", {Value::Int(3), Value::Int(1), s, cut}) == Entries({Value::Int(3), invalid}));
  // Wrong shapes never reach the bridge.
  EXPECT_TRUE(Call("UtLogEvent", {Value::Int(4), s, s}) == Entries({Value::Int(4), invalid}));
  EXPECT_EQ(scratch.Calls().size(), before);
}

}  // namespace
}  // namespace ostrel
