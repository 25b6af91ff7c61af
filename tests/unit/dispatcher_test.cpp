// The native function dispatcher: signatures, callback ids, answers, and the
// functions it carries out itself.
#include <gtest/gtest.h>

#include "common/startup_values.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <stdexcept>

#include "app/app_delegate.h"
#include "dispatcher/function_links.h"
#include "dispatcher/native_function_dispatcher.h"
#include "dispatcher/native_function_table.h"
#include "client/shell_state.h"
#include "client/client_handler.h"
#include "platform/engine/extension_source.h"
#include "platform/engine/value_limits.h"
#include "platform/transport/message_codec.h"
#include "tests/fakes/fake_windows.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

using fakes::FakeHostedBrowser;

// Runs the real dispatcher and client handler against a fake window system and browser. Operations
// linked by a test replace those linked in SetUp, so a test can swap in its own and leave the rest
// working.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    client->OnAfterCreated(browser);
    LinkNativeFunctions(dispatcher, {state, nullptr, nullptr, ShowMainWindow});
  }

  // Sends a call and answers what reached the page, or nullopt.
  std::optional<ListValue> Call(const std::string& name, std::initializer_list<Value> entries) {
    auto message = ProcessMessage::Create(name);
    for (const Value& entry : entries) message->GetArgumentList().Append(entry);
    // Messages of an earlier call would otherwise be found first and taken for this call's answer.
    browser->sent.clear();
    handled = dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message);
    // An operation may send commands of its own to the page, so the answer is picked by its
    // message name and not by its place.
    for (const auto& sent : browser->sent) {
      if (sent->GetName() == "invokeCallback") return sent->GetArgumentList();
    }
    return std::nullopt;
  }

  // State and window system are passed to the client's constructor, and the journal to the
  // browser's, so they have to be declared first.
  ShellState state;
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<FakeHostedBrowser> browser = std::make_shared<FakeHostedBrowser>(1, 50, journal);
  NativeFunctionDispatcher dispatcher;
  // Kept apart from the return value of Call, because a call that was handled without an answer
  // and one that was not handled both give nullopt.
  bool handled = false;
};

ListValue Entries(std::initializer_list<Value> entries) {
  ListValue list;
  for (const Value& entry : entries) list.Append(entry);
  return list;
}

// Count and type must both fit, and nothing is converted: 420 sent as a double is not accepted as
// a mode, nor 1.0 as a call id.
TEST(NativeFunctionTableTest, SignaturesAcceptTheirShapeOnly) {
  const Value s = Value::String("s"), i = Value::Int(0), b = Value::Bool(true), l = Value::List({});
  struct Case {
    const char* name;
    ListValue arguments;
    bool matches;
  };
  // Besides good calls, the rows try a wrong type, a null, an extra entry and a missing one.
  // QuitApplication matches with no entries at all, while GetHomeDir needs its id.
  const Case cases[] = {
      {"ReadDir", Entries({i, s}), true},
      {"ReadDir", Entries({i, i}), false},
      {"ReadDir", Entries({i, s, s}), false},
      {"WriteFile", Entries({i, s, s, s}), true},
      {"WriteFile", Entries({i, s, Value::Null(), s}), false},
      {"SetPosixPermissions", Entries({i, s, i}), true},
      {"SetPosixPermissions", Entries({i, s, Value::Double(420)}), false},
      {"ShowOpenDialog", Entries({i, b, b, b, s, s, s, s, s}), true},
      {"ShowOpenDialog", Entries({i, b, b, s, s, s, s, s, s}), false},
      {"ShowMessageDialog", Entries({i, s, s, l}), true},
      {"ShowMessageDialog", Entries({Value::Double(1), s, s, l}), false},
      {"SetMenuItemState", Entries({i, s, b, b}), true},
      {"SetMenuItemState", Entries({s, s, b, b}), false},
      {"GetHomeDir", Entries({i}), true},
      {"GetHomeDir", Entries({}), false},
      {"QuitApplication", Entries({}), true},
      {"ShowDeveloperTools", Entries({i, s, b}), true},
      {"UtSetOptIn", Entries({i, s}), true},
      {"UtAddToGroup", Entries({i, i, s, s}), true},
      {"UtAddToGroup", Entries({i, s, s, s}), false},
  };
  for (const Case& c : cases) {
    const NativeFunctionSignature* signature = FindNativeFunction(c.name);
    // Stops the test on a missing row, since the signature is dereferenced next.
    ASSERT_NE(signature, nullptr) << c.name;
    EXPECT_EQ(signature->Matches(c.arguments), c.matches) << c.name << " with " << c.arguments.GetSize();
  }
  // Names are matched with their case, so "readFile" does not find ReadFile.
  EXPECT_EQ(FindNativeFunction("readFile"), nullptr);
}

// The page's extension script and the shell agree on every function.
TEST(NativeFunctionTableTest, MatchesTheExtensionScriptsDeclarations) {
  std::ifstream file(OSTREL_SOURCE_DIR "/page/appshell_extensions.js");
  ASSERT_TRUE(file);
  const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> declared;
  // Only the collected names matter here; the rewritten script is dropped.
  RewriteNativeDeclarations(source, "b", &declared);
  std::set<std::string> forwarded(declared.begin(), declared.end());
  // These three are declared in the script but have no row in the shell's table. The count of 1
  // also fails the test when one of them disappears from the script.
  for (const char* local : {"GetElapsedMilliseconds", "GetCurrentLanguage", "GetApplicationSupportDirectory"}) {
    EXPECT_EQ(forwarded.erase(local), 1u) << local;
  }
  std::set<std::string> table;
  for (const auto& signature : NativeFunctionTable()) table.insert(signature.name);
  // Equality works in both directions: a declaration without a row fails, and so does a row that
  // no declaration uses.
  EXPECT_EQ(forwarded, table);
}

// An error does not suppress the results: the operation reports NotFound, and its three values
// still follow the id and the error code 3.
TEST_F(DispatcherTest, AnswersCarryTheIdTheErrorAndTheResultsInOrder) {
  dispatcher.Link("GetFileModificationTime", [](NativeCall& call) {
    EXPECT_EQ(call.arguments.GetString(1), "/p");
    call.results.Append(Value::Int(7));
    call.results.Append(Value::Bool(false));
    call.results.Append(Value::Int(12));
    return BridgeError::NotFound;
  });
  auto answer = Call("GetFileModificationTime", {Value::Int(4), Value::String("/p")});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(*answer == Entries({Value::Int(4), Value::Int(3), Value::Int(7), Value::Bool(false), Value::Int(12)}));
}

// The shape is checked before the operation runs, so the counter must stay at 0. The answer is the
// id, error 2 and the function's default result where it has one: an empty list for ReadDir,
// nothing for ReadFile.
TEST_F(DispatcherTest, MismatchedCallsGetInvalidParamsAndTheirDefaultResult) {
  int runs = 0;
  // One counter serves all four functions, so a single run of any of them shows at the end.
  auto count = [&runs](NativeCall&) {
    ++runs;
    return BridgeError::None;
  };
  for (const char* name : {"ReadDir", "ReadFile", "ShowSaveDialog", "ShowOpenDialog"}) dispatcher.Link(name, count);
  struct Case {
    const char* name;
    std::initializer_list<Value> call;
    ListValue answer;
  };
  const Value id = Value::Int(9);
  const Case cases[] = {
      {"ReadDir", {id, Value::Int(1)}, Entries({id, Value::Int(2), Value::List({})})},
      {"ReadFile", {id, Value::String("/p"), Value::Int(3)}, Entries({id, Value::Int(2)})},
      {"ShowSaveDialog",
       {id, Value::String(""), Value::String(""), Value::String(""), Value::String("")},
       Entries({id, Value::Int(2), Value::String("")})},
      {"ShowOpenDialog", {id}, Entries({id, Value::Int(2), Value::List({})})},
  };
  for (const Case& c : cases) {
    auto answer = Call(c.name, c.call);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_TRUE(*answer == c.answer) << c.name;
  }
  EXPECT_EQ(runs, 0);
}

// An id of -1 and a missing id both mean that the page expects no answer. The operation still runs
// and the call counts as handled.
TEST_F(DispatcherTest, WithoutACallbackIdTheFunctionRunsAndNothingIsSent) {
  int runs = 0;
  dispatcher.Link("GetHomeDir", [&runs](NativeCall& call) {
    ++runs;
    call.results.Append(Value::String("/home"));
    return BridgeError::None;
  });
  EXPECT_FALSE(Call("GetHomeDir", {Value::Int(-1)}));
  EXPECT_FALSE(Call("QuitApplication", {}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(client->Quitting());
  // QuitApplication sends no answer, but starting to quit sends the page this command. It is the
  // first entry because Call emptied the list before.
  EXPECT_EQ(browser->sent.at(0)->GetArgumentList().GetString(0), "file.close_window");
}

TEST_F(DispatcherTest, UnknownOrUnlinkedNamesAreNotAnswered) {
  std::vector<std::string> names{"Foo", "readDir"};
  // A row whose operation is not there yet answers like an unknown name.
  for (const auto& signature : NativeFunctionTable()) {
    // Takes the first row without an operation, if there is one. With every row linked, only the
    // two invented names are tried.
    if (!dispatcher.IsLinked(signature.name)) {
      names.push_back(signature.name);
      break;
    }
  }
  for (const std::string& name : names) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Call(name, {Value::Int(1), Value::String("/p"), Value::String("utf8")})) << name;
    EXPECT_FALSE(handled) << name;
    // The text is compared in full, so each refused call must write exactly one line, the same for
    // unknown and unlinked names.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Native function not implemented yet: " + name + "\n");
  }
}

// Developers find the refused calls in the debug log.
TEST_F(DispatcherTest, UnknownAndUnlinkedNamesGoToTheDebugLog) {
  struct RecordingLog : DebugLog {
    void Write(const std::string& message) override { lines.push_back(message); }
    std::vector<std::string> lines;
  } log;
  // A dispatcher of its own, with nothing linked, so that ReadDir is a known name without an
  // operation.
  NativeFunctionDispatcher logged(&log);
  auto message = ProcessMessage::Create("Foo");
  message->GetArgumentList().SetInt(0, 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(logged.HandleMessage(*client, browser, ProcessId::Renderer, message));
  EXPECT_FALSE(logged.HandleMessage(*client, browser, ProcessId::Renderer, ProcessMessage::Create("ReadDir")));
  testing::internal::GetCapturedStderr();
  // Unlike the line on stderr, the log tells the two reasons apart.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"native function \"Foo\" is unknown",
                                                 "native function \"ReadDir\" is not linked"}));
}

// Arguments the web process refused, or that did not decode, are
// InvalidParams with the mismatch's default result; the operation never
// runs; unknown names keep their silence.
TEST_F(DispatcherTest, RefusedArgumentsAreAnsweredInvalidParams) {
  int runs = 0;
  for (const char* name : {"ReadDir", "GetHomeDir"}) {
    dispatcher.Link(name, [&runs](NativeCall&) {
      ++runs;
      return BridgeError::None;
    });
  }
  // Builds a message as it looks after a refusal: at most the call id is left, and the mark says
  // that the arguments are gone. Nothing sent is given as nullopt.
  auto refused = [this](const std::string& name, std::optional<std::int32_t> id) -> std::optional<ListValue> {
    auto message = ProcessMessage::Create(name);
    if (id) message->GetArgumentList().SetInt(0, *id);
    message->SetArgumentsRefused();
    browser->sent.clear();
    handled = dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message);
    if (browser->sent.empty()) return std::nullopt;
    return browser->sent.back()->GetArgumentList();
  };
  const Value id = Value::Int(9);
  std::optional<ListValue> answer = refused("ReadDir", 9);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer == Entries({id, Value::Int(2), Value::List({})}));
  // The id alone would match the shape of GetHomeDir, so here only the refusal mark can lead to
  // InvalidParams.
  answer = refused("GetHomeDir", 9);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(*answer == Entries({id, Value::Int(2)}));
  // With no id there is nobody to answer, yet the name is known and the call counts as handled.
  EXPECT_FALSE(refused("GetHomeDir", std::nullopt));
  EXPECT_TRUE(handled);
  testing::internal::CaptureStderr();
  // The name is looked up before the refusal counts, so an unknown function is not answered even
  // though an id is there.
  EXPECT_FALSE(refused("NoSuchFunction", 9));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(runs, 0);
}

// A path is never cut at U+0000: the call is InvalidParams and nothing is
// read or made; data keeps its U+0000.
TEST_F(DispatcherTest, PathsWithNulAreRefusedAndDataKeepsIt) {
  const ostrel_test::TempDir temp;
  const std::string& dir = temp.path();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first call reads it.
  std::ofstream(dir + "/secret.txt") << "secret";
  using namespace std::string_literals;
  const Value id = Value::Int(3);
  const Value utf8 = Value::String("utf8");
  struct Case {
    const char* name;
    std::vector<Value> call;
  };
  // The string literals with the s suffix keep the embedded zero; a plain literal would end there.
  // Cut at the zero, the first path would name the existing secret.txt. The renaming and copying
  // rows put the zero in the target and in the source.
  const Case cases[] = {
      {"ReadFile", {id, Value::String(dir + "/secret.txt\0.png"s), utf8}},
      {"WriteFile", {id, Value::String(dir + "/nul.txt\0.png"s), Value::String("x"), utf8}},
      {"CreateDir", {id, Value::String(dir + "/made\0dir"s)}},
      {"RenameFile", {id, Value::String(dir + "/secret.txt"), Value::String(dir + "/moved\0.txt"s)}},
      {"CopyFile", {id, Value::String(dir + "/secret.txt\0"s), Value::String(dir + "/copy.txt")}},
      {"DeleteFile", {id, Value::String(dir + "/secret.txt\0.bak"s)}},
  };
  for (const Case& c : cases) {
    // Sent by hand because Call takes an initializer list, while each row holds a vector.
    auto message = ProcessMessage::Create(c.name);
    for (const Value& entry : c.call) message->GetArgumentList().Append(entry);
    browser->sent.clear();
    dispatcher.HandleMessage(*client, browser, ProcessId::Renderer, message);
    ASSERT_FALSE(browser->sent.empty()) << c.name;
    const ListValue& answer = browser->sent.back()->GetArgumentList();
    EXPECT_EQ(answer.GetInt(1), static_cast<int>(BridgeError::InvalidParams)) << c.name;
    // Had the path been cut, the contents of secret.txt would come back here.
    EXPECT_EQ(answer.GetString(2), "") << c.name;
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
  // One listing covers every row: no file or directory was made, and secret.txt was neither moved
  // nor deleted.
  EXPECT_EQ(names, std::set<std::string>{"secret.txt"});

  auto answer = Call("WriteFile", {id, Value::String(dir + "/data.txt"), Value::String("a\0b"s), utf8});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->GetInt(1), 0);
  std::ifstream written(dir + "/data.txt", std::ios::binary);
  // Reading through stream buffer iterators does not stop at the zero, so all three bytes are
  // compared.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "a\0b"s);
}

// By setting deferred, the operation takes over the sending: the dispatcher sends nothing, and the
// kept message already carries the call id.
TEST_F(DispatcherTest, AnOperationMayAnswerLater) {
  ProcessMessagePtr kept;
  dispatcher.Link("CloseLiveBrowser", [&kept](NativeCall& call) {
    kept = call.answer;
    call.deferred = true;
    return BridgeError::None;
  });
  EXPECT_FALSE(Call("CloseLiveBrowser", {Value::Int(3), Value::String("chrome")}));
  EXPECT_TRUE(handled);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetArgumentList().GetInt(0), 3);
  // A mismatch is answered at once even for such a function, because its operation never runs and
  // so cannot defer.
  auto mismatch = Call("CloseLiveBrowser", {Value::Int(4)});
  ASSERT_TRUE(mismatch);
  EXPECT_TRUE(*mismatch == Entries({Value::Int(4), Value::Int(2)}));
}

// A file too large to carry in one answer is refused at once, in both
// encodings; the shell goes on answering.
TEST_F(DispatcherTest, ReadsOfFilesBeyondTheLargestPayloadAreAnsweredUnknown) {
  const ostrel_test::TempDir temp;
  // The first size is 2 to the power of 40 bytes, the second a single byte past the limit, so both
  // a gross excess and the exact boundary are tried.
  const std::pair<std::string, off_t> files[] = {
      {temp / "terabyte", off_t{1} << 40},
      {temp / "just over", static_cast<off_t>(value_limits::kMaxFileBytes) + 1},
  };
  for (const auto& [path, size] : files) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Extending a new file this way sets its size without writing data, so the huge file takes
    // next to no room where the file system supports holes.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    for (const char* encoding : {"utf8", "binary"}) {
      auto answer = Call("ReadFile", {Value::Int(6), Value::String(path), Value::String(encoding)});
      ASSERT_TRUE(answer) << path << " " << encoding;
      // Error 1 is Unknown, and the empty string takes the place of the contents.
      EXPECT_TRUE(*answer == Entries({Value::Int(6), Value::Int(1), Value::String("")})) << path << " " << encoding;
    }
  }
  auto home = Call("GetHomeDir", {Value::Int(7)});
  ASSERT_TRUE(home);
  EXPECT_EQ(home->GetInt(1), 0);
}

// An operation whose result finds no memory is answered Unknown with its
// default result.
TEST_F(DispatcherTest, AnOperationThatRunsOutOfMemoryIsAnsweredUnknown) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  dispatcher.Link("ReadDir", [](NativeCall& call) -> BridgeError {
    call.results.Append(Value::List({}));
    throw std::bad_alloc();
  });
  // A different exception type from the one above, with no common base below std::exception, so
  // handling bad_alloc alone would not be enough. Nothing was appended, and the answer has just
  // the id and the error.
  dispatcher.Link("ReadFile", [](NativeCall&) -> BridgeError { throw std::length_error("too long"); });
  auto listing = Call("ReadDir", {Value::Int(8), Value::String("/p")});
  ASSERT_TRUE(listing);
  EXPECT_TRUE(*listing == Entries({Value::Int(8), Value::Int(1), Value::List({})}));
  auto read = Call("ReadFile", {Value::Int(9), Value::String("/p"), Value::String("utf8")});
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == Entries({Value::Int(9), Value::Int(1)}));
}

// An answer that the web process would refuse is never sent silently: the
// call is answered Unknown, with the function's default result.
TEST_F(DispatcherTest, AnAnswerBeyondTheMessageLimitsIsAnsweredUnknown) {
  // Makes the fake browser turn down what exceeds the wire limits, which is how the dispatcher
  // learns that its answer was not delivered.
  browser->refuses = [](const ProcessMessage& message) {
    return !transport::WithinWireLimits(message.GetArgumentList());
  };
  std::size_t names = 0;
  // The count is captured by reference, so changing it between calls changes the size of the next
  // result.
  dispatcher.Link("ReadDir", [&names](NativeCall& call) {
    ListValue list;
    for (std::size_t i = 0; i < names; ++i) list.SetString(i, "n");
    call.results.Append(Value::List(std::move(list)));
    return BridgeError::None;
  });
  // [id, error, list]: the list and its names are entries of the answer.
  names = value_limits::kMaxEntries - 3;
  auto most = Call("ReadDir", {Value::Int(10), Value::String("/p")});
  ASSERT_TRUE(most);
  EXPECT_EQ(most->GetInt(1), 0);
  EXPECT_EQ(most->GetList(2).GetSize(), names);

  names = value_limits::kMaxEntries - 2;
  auto beyond = Call("ReadDir", {Value::Int(11), Value::String("/p")});
  ASSERT_TRUE(beyond);
  EXPECT_TRUE(*beyond == Entries({Value::Int(11), Value::Int(1), Value::List({})}));
  // Only the replacement is recorded. The refused answer did not get through, and the page sees
  // one answer for its id.
  EXPECT_EQ(browser->sent.size(), 1u);
}

// Answers go only to the page that made the call: once the page has been
// replaced (its web process ended, it loaded again), a late answer is
// dropped, for the new page counts its call ids from 0 again.
TEST_F(DispatcherTest, AnswersNeverReachAPageThatReplacedTheCaller) {
  ProcessMessagePtr kept;
  std::uint64_t keptGeneration = 0;
  // A deferred operation has to keep the generation along with the answer, since by the time it
  // finishes the browser may already show another page.
  dispatcher.Link("CloseLiveBrowser", [&](NativeCall& call) {
    kept = call.answer;
    keptGeneration = call.pageGeneration;
    call.deferred = true;
    return BridgeError::None;
  });
  browser->pageGeneration = 5;
  EXPECT_FALSE(Call("CloseLiveBrowser", {Value::Int(3), Value::String("chrome")}));
  ASSERT_TRUE(kept);
  EXPECT_EQ(keptGeneration, 5u);

  browser->pageGeneration = 7;  // the page was replaced
  // Completes the kept answer with error 0, as an operation does when it finishes.
  kept->GetArgumentList().SetInt(1, 0);
  // The answer was made for generation 5 and the browser is at 7, so it is dropped.
  SendAnswer(browser, keptGeneration, kept);
  EXPECT_TRUE(browser->sent.empty());

  // The very same message passes with the current generation, which shows that the drop above came
  // from the generation and not from the content.
  SendAnswer(browser, 7, kept);  // an answer of the page that is there
  EXPECT_EQ(browser->sent.size(), 1u);
}

// Reading the paths also empties the list, so a second call gets "[]". All paths travel in one
// string, with backslashes turned into forward slashes.
TEST_F(DispatcherTest, DroppedFilesAreAnsweredOnceAsText) {
  state.DroppedFilePaths() = {"/a/one.png", "C:\\two \"x\".png"};
  auto first = Call("GetDroppedFiles", {Value::Int(1)});
  auto second = Call("GetDroppedFiles", {Value::Int(2)});
  EXPECT_EQ(first->GetString(2), R"(["/a/one.png", "C:/two "x".png"])");
  EXPECT_EQ(second->GetString(2), "[]");
}

// Unlike dropped files, the pending path stays after it is read. Asking for it also tells the
// shell that the page can take files from now on.
TEST_F(DispatcherTest, PendingFileIsAnsweredEveryTimeAndMarksThePageReady) {
  state.PendingOpenPath() = "/docs/a.ostl";
  auto first = Call("GetPendingFilesToOpen", {Value::Int(1)});
  auto second = Call("GetPendingFilesToOpen", {Value::Int(2)});
  EXPECT_TRUE(*first == Entries({Value::Int(1), Value::Int(0), Value::String("/docs/a.ostl")}));
  EXPECT_EQ(second->GetString(2), "/docs/a.ostl");
  EXPECT_TRUE(state.PageReadyForFiles());
}

// The two titles go by position: the text for an empty list comes first, then the one for clearing
// it.
TEST_F(DispatcherTest, RecentItemStringsAbortAndShowMainWindow) {
  Call("SetDefaultRecentlyUsedMenuItemStrings", {Value::Int(1), Value::String("Nothing yet"), Value::String("Forget")});
  EXPECT_EQ(state.NoRecentItemsTitle(), "Nothing yet");
  EXPECT_EQ(state.ClearRecentItemsTitle(), "Forget");

  auto window = std::make_shared<fakes::FakeWindow>("w", journal);
  // Registered only now, under the number the browser was built with, so that ShowMainWindow finds
  // it.
  windows.windows[50] = window;
  journal.clear();
  auto shown = Call("ShowMainWindow", {Value::Int(2)});
  EXPECT_TRUE(*shown == Entries({Value::Int(2), Value::Int(0)}));
  // The order is part of the check: the window is made opaque, unhidden, brought to the front and
  // freed from its attention mark before the answer goes to the page.
  EXPECT_EQ(journal, (fakes::Journal{"w.alpha1", "w.unhide", "w.front", "w.attentionOff", "b1.send:"}));

  journal.clear();
  Call("AbortQuit", {Value::Int(3)});
  // The command goes out before the call's own answer, so it has to be the first entry.
  EXPECT_EQ(journal.front(), "b1.send:app.abort_quit");
  EXPECT_FALSE(client->Quitting());
}

}  // namespace
}  // namespace ostrel
