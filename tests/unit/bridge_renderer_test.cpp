// The web process side of the bridge: native calls going out, answers and
// page commands coming in.
#include <gtest/gtest.h>

#include "common/startup_values.h"
#include "platform/engine/value_limits.h"
#include "renderer/native_call_handler.h"
#include "renderer/renderer_app.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_script.h"

namespace ostrel {
namespace {

using fakes::AsFake;
using fakes::FakeBrowser;
using fakes::FakeScriptContext;
using V = fakes::FakeScriptValue;

// Follows both directions of the bridge. Native calls enter through `handler` and end up in
// browser->sent; messages from the browser process enter through app->OnProcessMessageReceived and
// end in a page callback or in the page's executeCommand.
class RendererTest : public ::testing::Test {
 protected:
  // The handler exists in the fake engine only after OnWebKitInitialized has registered the
  // extension, so that call comes first. The context is made without a browser and gets it here,
  // then is entered so that native calls run inside it, as a page's calls do.
  void SetUp() override {
    app->OnWebKitInitialized();
    handler = scripts.registered.at(0).handler;
    context->SetBrowser(browser);
    browser->mainContext = context;
    context->Enter();
  }
  void TearDown() override { context->Exit(); }

  // Calls a native function the way the page does.
  bool Call(const std::string& name, ScriptValueList arguments, ScriptValuePtr* retval = nullptr) {
    // A local receives the result, so tests that do not care about it can leave `retval` out. The
    // exception text is not passed on.
    ScriptValuePtr result;
    std::string exception;
    const bool handled = handler->Execute(name, nullptr, arguments, result, exception);
    if (retval != nullptr) *retval = result;
    return handled;
  }

  // Builds any message from the browser process, commands as well as answers. The entries keep
  // their order, so the first one, mostly a callback id or a command name, is at index 0.
  ProcessMessagePtr Answer(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    return message;
  }

  // The app is built from the three members before it, so they have to be declared first.
  fakes::FakeEnvironment environment;
  fakes::FakeScriptEngine scripts;
  StartupState startup;
  std::shared_ptr<RendererApp> app = std::make_shared<RendererApp>(environment, startup, &scripts);
  std::shared_ptr<ScriptHandler> handler;
  std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>(4);
  std::shared_ptr<FakeScriptContext> context =
      std::make_shared<FakeScriptContext>(std::weak_ptr<Browser>(), &scripts.contexts);
};

// The app object is its own render process handler, hence the comparison of pointers.
TEST_F(RendererTest, PlaysOnlyTheRenderRole) {
  EXPECT_EQ(app->GetBrowserProcessHandler(), nullptr);
  EXPECT_EQ(app->GetRenderProcessHandler(), app.get());
}

// The registered handler is the very object the app hands out, so callbacks stored through calls
// in these tests are the ones the app later finds.
TEST_F(RendererTest, RegistersTheAppshellExtensionWithTheBundlesScript) {
  const auto& record = scripts.registered.at(0);
  EXPECT_EQ(record.name, "appshell");
  EXPECT_EQ(record.handler, app->GetNativeCallHandler());
}

// The function itself cannot cross to the other process: an int id takes its place at index 0 and
// the other arguments keep their positions. Ids count up by one per call, and both callbacks stay
// in the registry until they are answered.
TEST_F(RendererTest, ForwardedCallsCarryIdsFromZeroAndTheirArguments) {
  auto callback = V::Function();
  EXPECT_TRUE(Call("ReadFile", {callback, V::String("/p"), V::String("utf8")}));
  EXPECT_TRUE(Call("GetHomeDir", {V::Function()}));
  ASSERT_EQ(browser->sent.size(), 2u);
  EXPECT_EQ(browser->sent[0].first, ProcessId::Browser);
  const ProcessMessagePtr& first = browser->sent[0].second;
  EXPECT_EQ(first->GetName(), "ReadFile");
  EXPECT_EQ(first->GetArgumentList().GetType(0), ValueType::Int);
  EXPECT_EQ(first->GetArgumentList().GetInt(0), 0);
  EXPECT_EQ(first->GetArgumentList().GetString(1), "/p");
  EXPECT_EQ(first->GetArgumentList().GetString(2), "utf8");
  EXPECT_EQ(browser->sent[1].second->GetArgumentList().GetInt(0), 1);
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 2u);
}

// The call without arguments stores no callback and sends no id, but still takes 0 from the
// counter, so the next call carries 1 while the registry holds one entry.
TEST_F(RendererTest, ACallWithoutArgumentsSendsAnEmptyListAndUsesUpAnId) {
  EXPECT_TRUE(Call("QuitApplication", {}));
  EXPECT_TRUE(Call("GetHomeDir", {V::Function()}));
  ASSERT_EQ(browser->sent.size(), 2u);
  EXPECT_EQ(browser->sent[0].second->GetArgumentList().GetSize(), 0u);
  EXPECT_EQ(browser->sent[1].second->GetArgumentList().GetInt(0), 1);
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 1u);
}

TEST_F(RendererTest, ACallWhoseFirstArgumentIsNoFunctionIsRefused) {
  // Capturing has to start before the call, since the refusal is reported on stderr as well as
  // through the return value.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Call("ReadDir", {V::String("/p")}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Function called without callback param: ReadDir\n");
  EXPECT_TRUE(browser->sent.empty());
  EXPECT_TRUE(Call("ReadDir", {V::Function(), V::String("/p")}));
  // Id 0 shows that the refused call used up no id, unlike a call without arguments.
  EXPECT_EQ(browser->sent.at(0).second->GetArgumentList().GetInt(0), 0);
}

// Arguments beyond the limits are not sent: the call goes out refused with
// its callback id alone, so that the UI process answers InvalidParams, and
// the next call is sent whole.
TEST_F(RendererTest, ArgumentsBeyondTheLimitsGoOutRefusedWithTheCallbackIdOnly) {
  // An array that contains itself; a conversion without a depth limit would never end.
  auto cyclic = V::Array({});
  cyclic->SetValue(0, cyclic);
  ScriptValuePtr deep = V::Number(1);
  // 1000 arrays around one number: finite, but nested too deeply.
  for (int i = 0; i < 1000; ++i) deep = V::Array({deep});
  const ScriptValuePtr hostile[] = {cyclic, deep,
                                    V::Array(std::vector<ScriptValuePtr>(value_limits::kMaxArrayLength + 1))};
  // The third value is flat but one element longer than allowed. In each round the valid "/p" is
  // left out too, so the other side never sees half a call.
  for (const ScriptValuePtr& value : hostile) {
    browser->sent.clear();
    EXPECT_TRUE(Call("ReadFile", {V::Function(), V::String("/p"), value}));
    ASSERT_EQ(browser->sent.size(), 1u);
    const ProcessMessagePtr& sent = browser->sent[0].second;
    EXPECT_TRUE(sent->ArgumentsRefused());
    ASSERT_EQ(sent->GetArgumentList().GetSize(), 1u);
    EXPECT_EQ(sent->GetArgumentList().GetType(0), ValueType::Int);
  }
  // All three refused calls keep their callbacks, because an answer to them is still due. They
  // hold ids 0 to 2, which is why the next call has 3.
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 3u);
  browser->sent.clear();
  EXPECT_TRUE(Call("ReadFile", {V::Function(), V::String("/p"), V::String("utf8")}));
  EXPECT_FALSE(browser->sent.at(0).second->ArgumentsRefused());
  EXPECT_EQ(browser->sent.at(0).second->GetArgumentList().GetInt(0), 3);
  // The array holds a shared pointer to itself; replacing that element breaks the cycle so that it
  // can be freed.
  cyclic->SetValue(0, V::Null());
}

TEST_F(RendererTest, LocalFunctionsAnswerAtOnceAndSendNothing) {
  // 1000.0025 - 999.0 is about 1.0025 seconds, or 1002.5 milliseconds, and the page gets 1003: a
  // whole number, but typed as a double.
  startup.startupTimestamp = 999.0;
  environment.now = 1000.0025;
  environment.languages = {"de-DE"};
  ScriptValuePtr value;
  EXPECT_TRUE(Call("GetElapsedMilliseconds", {V::String("ignored")}, &value));
  EXPECT_TRUE(value->IsDouble());
  EXPECT_EQ(value->GetDoubleValue(), 1003);
  EXPECT_TRUE(Call("GetCurrentLanguage", {}, &value));
  EXPECT_EQ(value->GetStringValue(), "de-DE");
  EXPECT_TRUE(Call("GetApplicationSupportDirectory", {}, &value));
  EXPECT_EQ(value->GetStringValue(), "/home/a/.local/share/ZellOstrel");
  EXPECT_TRUE(browser->sent.empty());
  EXPECT_TRUE(Call("GetHomeDir", {V::Function()}));
  // Functions answered locally take no id, so the first forwarded call still has 0.
  EXPECT_EQ(browser->sent.at(0).second->GetArgumentList().GetInt(0), 0);
}

TEST_F(RendererTest, InvokeCallbackCallsOnceWithTheConvertedEntries) {
  auto callback = V::Function();
  // Eight calls take ids 0 to 7, and just the last one uses the watched callback, so an answer
  // sent to the wrong id would show.
  for (int i = 0; i < 8; ++i) Call("GetHomeDir", {i == 7 ? callback : V::Function()});
  ListValue numbers;
  numbers.SetInt(0, 1);
  numbers.SetInt(1, 2);
  // Entry 0 is the id and is not passed on; the callback gets the other three, with the list
  // turned into a script array.
  auto answer = Answer("invokeCallback", {Value::Int(7), Value::Int(0), Value::String("s"), Value::List(numbers)});
  EXPECT_TRUE(app->OnProcessMessageReceived(browser, ProcessId::Browser, answer));
  // The same answer once more: id 7 has left the registry, so nothing is called and 7 of the 8
  // callbacks remain.
  app->OnProcessMessageReceived(browser, ProcessId::Browser, answer);
  ASSERT_EQ(callback->Calls().size(), 1u);
  const ScriptValueList& arguments = callback->Calls()[0];
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0]->GetIntValue(), 0);
  EXPECT_EQ(arguments[1]->GetStringValue(), "s");
  EXPECT_EQ(arguments[2]->GetArrayLength(), 2);
  EXPECT_EQ(arguments[2]->GetValue(1)->GetIntValue(), 2);
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 7u);
}

// An answer that arrived refused (this process found no memory for its
// values) answers its call Unknown, once; a refused message without a
// callback id, or of another kind, is dropped.
TEST_F(RendererTest, ARefusedAnswerAnswersItsCallUnknown) {
  auto first = V::Function();
  auto second = V::Function();
  Call("ReadFile", {first, V::String("/a"), V::String("utf8")});
  Call("ReadFile", {second, V::String("/b"), V::String("utf8")});
  // Id 1 belongs to the second call, so the first one has to stay unanswered and registered.
  auto refused = Answer("invokeCallback", {Value::Int(1)});
  refused->SetArgumentsRefused();
  EXPECT_TRUE(app->OnProcessMessageReceived(browser, ProcessId::Browser, refused));
  auto withoutId = Answer("invokeCallback", {});
  withoutId->SetArgumentsRefused();
  EXPECT_TRUE(app->OnProcessMessageReceived(browser, ProcessId::Browser, withoutId));
  auto command = Answer("executeCommand", {});
  command->SetArgumentsRefused();
  EXPECT_TRUE(app->OnProcessMessageReceived(browser, ProcessId::Browser, command));

  EXPECT_TRUE(first->Calls().empty());
  ASSERT_EQ(second->Calls().size(), 1u);
  ASSERT_EQ(second->Calls()[0].size(), 1u);
  // The single argument is the error code 1, in the place where a normal answer has its status.
  EXPECT_EQ(second->Calls()[0][0]->GetIntValue(), 1);
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 1u);
  // Just the two original calls: refused messages cause no reply to the browser process.
  EXPECT_TRUE(browser->sent.size() == 2u);
}

// The page's string of a large answer that finds no memory: the call is
// answered Unknown, and the process goes on.
TEST_F(RendererTest, AnAnswerWhoseValuesFindNoMemoryAnswersUnknown) {
  auto callback = V::Function();
  Call("ReadFile", {callback, V::String("/a"), V::String("binary")});
  // The fake context now fails to make strings above 16 bytes, which the 32 bytes of the answer
  // exceed.
  context->mostStringBytes = 16;
  auto answer = Answer("invokeCallback", {Value::Int(0), Value::Int(0), Value::Binary(BinaryData(32, 0xFF))});
  EXPECT_TRUE(app->OnProcessMessageReceived(browser, ProcessId::Browser, answer));
  ASSERT_EQ(callback->Calls().size(), 1u);
  // The status 0 that came with the answer is not passed on: the page gets the error code alone
  // and cannot take the answer for a success without data.
  ASSERT_EQ(callback->Calls()[0].size(), 1u);
  EXPECT_EQ(callback->Calls()[0][0]->GetIntValue(), 1);
  // The callback is used up by the failed answer as by any other.
  EXPECT_TRUE(app->GetCallbackRegistry().IsEmpty());
}

// The persisted form calls and keeps the callback, so the same message works twice. The plain form
// calls it a third time and removes it, which leaves the fourth message without effect: three
// calls in all.
TEST_F(RendererTest, PersistedCallbackRunsEveryTimeUntilAPlainAnswer) {
  auto callback = V::Function();
  Call("GetNodeState", {callback});
  auto persisted = Answer("invokePersistedCallback", {Value::Int(0), Value::Int(0)});
  app->OnProcessMessageReceived(browser, ProcessId::Browser, persisted);
  app->OnProcessMessageReceived(browser, ProcessId::Browser, persisted);
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("invokeCallback", {Value::Int(0), Value::Int(1)}));
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("invokeCallback", {Value::Int(0), Value::Int(1)}));
  EXPECT_EQ(callback->Calls().size(), 3u);
}

// An id alone is a valid answer as long as the message is not marked refused: the callback runs
// with no arguments and not with an error code.
TEST_F(RendererTest, AnAnswerWithOnlyTheIdCallsWithoutArguments) {
  auto callback = V::Function();
  Call("AbortQuit", {callback});
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("invokeCallback", {Value::Int(0)}));
  ASSERT_EQ(callback->Calls().size(), 1u);
  EXPECT_TRUE(callback->Calls()[0].empty());
}

TEST_F(RendererTest, ReleasingAContextDropsOnlyItsCallbacks) {
  auto kept = V::Function();
  Call("GetHomeDir", {kept});
  // A second context on the same browser, as a frame would have. A callback belongs to the context
  // entered when the call is made, so `dropped` gets id 1 in this one while `kept` has id 0 in the
  // main one.
  auto frameContext = std::make_shared<FakeScriptContext>(browser, &scripts.contexts);
  auto dropped = V::Function();
  frameContext->Enter();
  Call("GetHomeDir", {dropped});
  frameContext->Exit();
  app->OnContextReleased(browser, nullptr, frameContext);
  EXPECT_EQ(app->GetCallbackRegistry().GetSize(), 1u);
  // The answer to the released context comes late and is ignored; id 0 still works, so ids of the
  // remaining callbacks do not move.
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("invokeCallback", {Value::Int(1), Value::Int(0)}));
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("invokeCallback", {Value::Int(0), Value::Int(0)}));
  EXPECT_TRUE(dropped->Calls().empty());
  EXPECT_EQ(kept->Calls().size(), 1u);
}

// "ReadFile" is a call that goes out from this process, not one it receives. The false result
// tells the caller that the message was not taken.
TEST_F(RendererTest, OtherMessagesAreNotHandled) {
  EXPECT_FALSE(app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("ReadFile", {})));
}

// Page commands.

std::shared_ptr<V> InstallEntryPoint(FakeScriptContext& context, const std::string& space, V::Body body) {
  // Builds the path <space>.shellAPI.executeCommand on the global object. The function is returned
  // so that tests can look at its calls; installing again under the same name replaces the earlier
  // one.
  auto api = V::Object();
  auto entry = V::Function(std::move(body));
  api->SetValue("executeCommand", entry);
  auto ns = V::Object();
  ns->SetValue("shellAPI", api);
  context.Global()->SetValue(space, ns);
  return entry;
}

// Only the boolean true counts as handled. The number 1 does not, although script would treat it
// as true, and a null result, which stands for a thrown exception, still produces an answer so
// that the sender is not left waiting.
TEST_F(RendererTest, PageCommandIsAnsweredWithTheHandledFlag) {
  struct Case {
    const char* name;
    ScriptValuePtr result;
    bool handled;
  };
  const Case cases[] = {{"true", V::Bool(true), true},
                        {"false", V::Bool(false), false},
                        {"no value", V::Undefined(), false},
                        {"truthy number", V::Number(1), false},
                        {"threw", nullptr, false}};
  for (const Case& c : cases) {
    browser->sent.clear();
    // Replaces the entry point of the round before. The body refers to `c`, which is fine because
    // it runs within this round.
    InstallEntryPoint(*context, "ostrel", [&](const ScriptValueList&) { return c.result; });
    app->OnProcessMessageReceived(browser, ProcessId::Browser,
                                  Answer("executeCommand", {Value::String("file.quit"), Value::Int(5)}));
    ASSERT_EQ(browser->sent.size(), 1u) << c.name;
    const ListValue& answer = browser->sent[0].second->GetArgumentList();
    EXPECT_EQ(browser->sent[0].second->GetName(), "executeCommandCallback");
    // The id of the command comes back unchanged at index 0, so the sender can match the answer to
    // its question.
    EXPECT_EQ(answer.GetInt(0), 5) << c.name;
    EXPECT_EQ(answer.GetType(1), ValueType::Bool) << c.name;
    EXPECT_EQ(answer.GetBool(1), c.handled) << c.name;
  }
}

// The apostrophe needs no escaping here: the parameters travel as values and are never written
// into script text.
TEST_F(RendererTest, PageCommandGetsNameAndStringParameters) {
  auto entry = InstallEntryPoint(*context, "ostrel", [](const ScriptValueList&) { return V::Bool(true); });
  DictionaryValue parameters;
  parameters.SetString("filepath", "/docs/it's.ostl");
  app->OnProcessMessageReceived(
      browser, ProcessId::Browser,
      Answer("executeCommand", {Value::String("file.open.recent"), Value::Int(-1), Value::Dictionary(parameters)}));
  ASSERT_EQ(entry->Calls().size(), 1u);
  EXPECT_EQ(entry->Calls()[0][0]->GetStringValue(), "file.open.recent");
  auto object = AsFake(entry->Calls()[0][1]);
  ASSERT_EQ(object->Properties().size(), 1u);
  EXPECT_EQ(object->GetValue("filepath")->GetStringValue(), "/docs/it's.ostl");
  // The command carried the id -1, which asks for no answer, so the true result is not reported.
  EXPECT_TRUE(browser->sent.empty());
}

TEST_F(RendererTest, PageCommandListShapes) {
  auto entry = InstallEntryPoint(*context, "ostrel", [](const ScriptValueList&) { return V::Bool(true); });
  DictionaryValue parameters;
  parameters.SetString("k", "v");
  // One entry: runs, no answer. Two: empty parameters. Four: the dictionary
  // is not read.
  app->OnProcessMessageReceived(browser, ProcessId::Browser, Answer("executeCommand", {Value::String("a")}));
  app->OnProcessMessageReceived(browser, ProcessId::Browser,
                                Answer("executeCommand", {Value::String("b"), Value::Int(2)}));
  app->OnProcessMessageReceived(
      browser, ProcessId::Browser,
      Answer("executeCommand", {Value::String("c"), Value::Int(3), Value::Dictionary(parameters), Value::Null()}));
  ASSERT_EQ(entry->Calls().size(), 3u);
  // An object is passed as second argument in all three shapes, so the page can read it without a
  // check. For "c" it is empty although a dictionary was sent, because the list has four entries
  // and not three.
  for (const ScriptValueList& call : entry->Calls()) EXPECT_TRUE(AsFake(call[1])->Properties().empty());
  // Two answers for three commands: "a" came without an id, so the answers carry 2 and 3.
  ASSERT_EQ(browser->sent.size(), 2u);
  EXPECT_EQ(browser->sent[0].second->GetArgumentList().GetInt(0), 2);
  EXPECT_EQ(browser->sent[1].second->GetArgumentList().GetInt(0), 3);
}

// Both namespaces are complete, so the choice rests on the name alone and the command runs once,
// not in both.
TEST_F(RendererTest, PenduloIsPreferredOverOstrel) {
  auto pendulo = InstallEntryPoint(*context, "pendulo", [](const ScriptValueList&) { return V::Bool(true); });
  auto ostrel = InstallEntryPoint(*context, "ostrel", [](const ScriptValueList&) { return V::Bool(true); });
  app->OnProcessMessageReceived(browser, ProcessId::Browser,
                                Answer("executeCommand", {Value::String("x"), Value::Int(1)}));
  EXPECT_EQ(pendulo->Calls().size(), 1u);
  EXPECT_TRUE(ostrel->Calls().empty());
}

TEST_F(RendererTest, MissingEntryPointAnswersNotHandled) {
  // The path breaks off at a different point in each setup: no namespace, no shellAPI, an
  // executeCommand that is not callable, and a preferred namespace that is a mere number. In the
  // last one the lookup does not fall back to the working "ostrel".
  const std::vector<std::function<void()>> setups = {
      [] {},
      [&] { context->Global()->SetValue("ostrel", V::Object()); },
      [&] {
        auto ns = V::Object();
        auto api = V::Object();
        api->SetValue("executeCommand", V::String("not a function"));
        ns->SetValue("shellAPI", api);
        context->Global()->SetValue("ostrel", ns);
      },
      // A "pendulo" without shellAPI hides "ostrel".
      [&] {
        InstallEntryPoint(*context, "ostrel", [](const ScriptValueList&) { return V::Bool(true); });
        context->Global()->SetValue("pendulo", V::Number(1));
      },
  };
  for (std::size_t i = 0; i < setups.size(); ++i) {
    // A new context has an empty global object, so nothing installed by an earlier setup can be
    // found.
    context = std::make_shared<FakeScriptContext>(browser, &scripts.contexts);
    browser->mainContext = context;
    browser->sent.clear();
    setups[i]();
    app->OnProcessMessageReceived(browser, ProcessId::Browser,
                                  Answer("executeCommand", {Value::String("x"), Value::Int(9)}));
    ASSERT_EQ(browser->sent.size(), 1u) << i;
    // Each failed lookup ends in an answer with false, the same one as for a command the page
    // turns down.
    EXPECT_FALSE(browser->sent[0].second->GetArgumentList().GetBool(1)) << i;
  }
}

// Without a main context no script can run at all, yet the answer goes out with its id 4 and
// false, so the sender's pending command is still completed.
TEST_F(RendererTest, PageWithoutScriptContextStillAnswers) {
  browser->mainContext = nullptr;
  app->OnProcessMessageReceived(browser, ProcessId::Browser,
                                Answer("executeCommand", {Value::String("x"), Value::Int(4)}));
  ASSERT_EQ(browser->sent.size(), 1u);
  EXPECT_EQ(browser->sent[0].second->GetArgumentList().GetInt(0), 4);
  EXPECT_FALSE(browser->sent[0].second->GetArgumentList().GetBool(1));
}

}  // namespace
}  // namespace ostrel
