// The client handler's bookkeeping, message routing, page commands and the
// quit sequence across windows, against fake browsers and windows.
#include <gtest/gtest.h>

#include "client/shell_state.h"
#include "client/client_handler.h"
#include "common/startup_values.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using fakes::FakeHostedBrowser;
using fakes::FakeWindow;

// Fakes of windows and browsers write into one shared journal, so comparing it checks the order of
// events across windows as well as the events themselves. The client works on the fixture's state,
// which lets tests read its bookkeeping through BrowsersByView.
class ClientHandlerTest : public ::testing::Test {
 protected:
  // Page commands and messages depend on the document lying under one of these prefixes. A test
  // that needs a foreign page overwrites the browser's url after creating it.
  void SetUp() override { state.Startup().trustedDocuments = {"file:///fake/"}; }

  // A browser in its own window; closing the window for real closes the
  // browser, as the platform does.
  std::shared_ptr<FakeHostedBrowser> Open(int id, ViewHandle view) {
    auto browser = std::make_shared<FakeHostedBrowser>(id, view, journal);
    auto window = std::make_shared<FakeWindow>("w" + std::to_string(id), journal);
    // The lambda holds the browser by value, so the window keeps it alive until closed. DoClose
    // has to come before OnBeforeClose, the order in which the platform reports a closing browser.
    window->onClose = [this, browser] {
      client->DoClose(browser);
      client->OnBeforeClose(browser);
    };
    // The window is entered before OnAfterCreated, so the client can find it by view handle as
    // soon as it knows the browser.
    windows.windows[view] = window;
    client->OnAfterCreated(browser);
    return browser;
  }

  // Plays the page's reply: the completion id at index 0, the handled flag at index 1. For a close
  // command, true means the page dealt with it and the window stays, while false makes the client
  // close the window. The reply comes from sender, not from the browser that was asked, so it is
  // matched by id alone.
  void Answer(std::int32_t id, bool handled) {
    auto message = ProcessMessage::Create("executeCommandCallback");
    message->GetArgumentList().SetInt(0, id);
    message->GetArgumentList().SetBool(1, handled);
    EXPECT_TRUE(client->OnProcessMessageReceived(sender, ProcessId::Renderer, message));
  }

  // The completion id of the last command a browser received.
  static std::int32_t LastId(const FakeHostedBrowser& browser) {
    // Valid only after a command that carried a completion; a plain command has a single argument,
    // and back() needs at least one sent message.
    return browser.sent.back()->GetArgumentList().GetInt(1);
  }

  // Declared ahead of sender, which takes the journal when it is constructed; members are
  // initialised in declaration order.
  fakes::Journal journal;
  ShellState state;
  fakes::FakeWindowSystem windows;
  // A page of the application that sends messages without a window.
  std::shared_ptr<FakeHostedBrowser> sender = std::make_shared<FakeHostedBrowser>(99, 999, journal);
  // Comes after windows and state because its constructor takes both, and so is also released
  // before them.
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
};

TEST_F(ClientHandlerTest, FirstBrowserIsTheMainOneAndKeepsItsIdAfterClosing) {
  auto main = Open(7, 50);
  auto popup = Open(8, 30);
  EXPECT_EQ(client->MainBrowser(), main);
  EXPECT_EQ(client->MainBrowserId(), 7);
  ASSERT_EQ(state.BrowsersByView().size(), 2u);
  // The map is ordered by view handle, not by creation: view 30 of the second browser precedes
  // view 50 of the first.
  EXPECT_EQ(state.BrowsersByView().begin()->first, 30u);

  // Calls the two callbacks directly, without going through the window, so just the client's
  // bookkeeping is exercised.
  client->DoClose(main);
  client->OnBeforeClose(main);
  EXPECT_EQ(client->MainBrowser(), nullptr);
  // The id outlives the browser: MainBrowser is already null while MainBrowserId still says 7,
  // until another browser takes the role.
  EXPECT_EQ(client->MainBrowserId(), 7);
  EXPECT_EQ(state.BrowsersByView().size(), 1u);
  EXPECT_EQ(journal.front(), "b7.parentWillClose");

  // Browser 8 is still open but is not promoted. The role goes to the next browser created while
  // there is no main one.
  auto next = Open(9, 60);
  EXPECT_EQ(client->MainBrowser(), next);
  EXPECT_EQ(client->MainBrowserId(), 9);
}

TEST_F(ClientHandlerTest, QuitWithTheMainWindowAlone) {
  auto main = Open(1, 50);
  client->AskNextBrowserToClose();
  EXPECT_TRUE(client->Quitting());
  ASSERT_EQ(main->sent.size(), 1u);
  EXPECT_EQ(main->sent[0]->GetArgumentList().GetString(0), "file.close_window");
  EXPECT_EQ(LastId(*main), 1);
  // The window is brought to the front before its page is asked, so the user sees which window a
  // question belongs to.
  EXPECT_EQ(journal, (fakes::Journal{"w1.front", "b1.send:file.close_window"}));

  // "Not handled" runs the completion, which closes the window; its onClose then calls back into
  // the client and empties the map, all within this call. The main browser's closing records
  // parentWillClose, which the popup closings in the later tests do not.
  Answer(1, false);
  EXPECT_TRUE(windows.windows[50]->ReallyClosing());
  EXPECT_EQ(journal.back(), "b1.parentWillClose");
  EXPECT_TRUE(state.BrowsersByView().empty());
}

// With popups at views 30 and 70 and the main window at 50, the order is 30, 70, 50: view order
// among the popups, with the main window held back although its handle lies between them.
TEST_F(ClientHandlerTest, QuitOffersPopupsInViewOrderAndTheMainWindowLast) {
  auto main = Open(1, 50);
  auto later = Open(2, 70);
  auto earlier = Open(3, 30);
  client->AskNextBrowserToClose();
  ASSERT_EQ(earlier->sent.size(), 1u);
  EXPECT_TRUE(later->sent.empty());
  EXPECT_TRUE(main->sent.empty());

  journal.clear();
  Answer(LastId(*earlier), false);
  // Closing one window is what asks the next: the front and send entries of browser 2 follow the
  // close of browser 3 without another call to AskNextBrowserToClose.
  EXPECT_EQ(journal, (fakes::Journal{"b3.forceClose", "w3.performClose", "w2.front", "b2.send:file.close_window"}));
  Answer(LastId(*later), false);
  ASSERT_EQ(main->sent.size(), 1u);
  EXPECT_EQ(main->sent[0]->GetArgumentList().GetString(0), "file.close_window");
  Answer(LastId(*main), false);
  EXPECT_TRUE(state.BrowsersByView().empty());
  EXPECT_EQ(client->PendingCompletionCount(), 0u);
}

TEST_F(ClientHandlerTest, HandledCloseStopsTheSequenceAndAbortReachesEveryBrowser) {
  auto main = Open(1, 50);
  auto popup = Open(2, 30);
  client->AskNextBrowserToClose();
  journal.clear();
  // The page handled the close itself, for instance by keeping the window open, so nothing is
  // closed and no further browser is asked. The quit stays pending until CancelQuit clears it.
  Answer(LastId(*popup), true);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(state.BrowsersByView().size(), 2u);
  EXPECT_TRUE(client->Quitting());

  client->CancelQuit();
  EXPECT_FALSE(client->Quitting());
  // The abort goes out in plain view order, 30 before 50, with no special place for the main
  // window. It carries just the command name, so no answer is awaited.
  EXPECT_EQ(journal, (fakes::Journal{"b2.send:app.abort_quit", "b1.send:app.abort_quit"}));
  EXPECT_EQ(main->sent.back()->GetArgumentList().GetSize(), 1u);

  // Closing a window by hand now does not offer the next one.
  journal.clear();
  // Had the quit still been on, this close would have added a front and a send entry for window 1.
  client->CloseBrowserWindow(popup);
  EXPECT_EQ(journal, (fakes::Journal{"b2.forceClose", "w2.performClose"}));
}

TEST_F(ClientHandlerTest, AbortWithoutAQuitStillReachesEveryBrowser) {
  Open(1, 50);
  Open(2, 30);
  // The abort message does not depend on the quitting flag, so pages are told even when no quit
  // was begun.
  client->CancelQuit();
  EXPECT_EQ(journal, (fakes::Journal{"b2.send:app.abort_quit", "b1.send:app.abort_quit"}));
}

TEST_F(ClientHandlerTest, QuitWithNoBrowserDoesNothing) {
  // With no browser to ask, the quitting flag is not set either; otherwise it would linger and
  // affect windows opened later.
  client->AskNextBrowserToClose();
  EXPECT_FALSE(client->Quitting());
  EXPECT_TRUE(journal.empty());
}

// The counter belongs to the client, not to a browser, and each send registers anew even with the
// same completion object: main gets ids 1 and 3, the popup gets 2.
TEST_F(ClientHandlerTest, CompletionIdsCountFromOneAcrossBrowsers) {
  auto main = Open(1, 50);
  auto popup = Open(2, 30);
  auto noop = std::make_shared<CloseWindowCompletion>(client, main);
  client->SendPageCommand(main, "file.close_window", noop);
  client->SendPageCommand(popup, "file.close_window", noop);
  client->SendPageCommand(main, "file.close_window", noop);
  EXPECT_EQ(LastId(*popup), 2);
  EXPECT_EQ(main->sent[0]->GetArgumentList().GetInt(1), 1);
  EXPECT_EQ(LastId(*main), 3);
  EXPECT_EQ(client->PendingCompletionCount(), 3u);
}

// The argument list grows by position: name alone, name and completion id, or name, id and
// dictionary. With arguments but no completion the id slot holds -1, so that the dictionary stays
// at index 2.
TEST_F(ClientHandlerTest, MessageLayouts) {
  auto main = Open(1, 50);
  client->SendPageCommand(main, "app.focus");
  DictionaryValue arguments;
  arguments.SetString("filepath", "/a.ostl");
  client->SendPageCommandWithArguments(main, "file.open.recent", arguments);
  ASSERT_EQ(main->sent.size(), 2u);
  EXPECT_EQ(main->sent[0]->GetName(), "executeCommand");
  EXPECT_EQ(main->sent[0]->GetArgumentList().GetSize(), 1u);
  const ListValue& withArguments = main->sent[1]->GetArgumentList();
  ASSERT_EQ(withArguments.GetSize(), 3u);
  EXPECT_EQ(withArguments.GetInt(1), -1);
  EXPECT_EQ(withArguments.GetDictionary(2).GetString("filepath"), "/a.ostl");

  // Without a browser there is nobody to answer, so the completion must not stay registered.
  client->SendPageCommand(nullptr, "file.close_window", std::make_shared<CloseWindowCompletion>(client, main));
  EXPECT_EQ(client->PendingCompletionCount(), 0u);
}

TEST_F(ClientHandlerTest, TwoCloseRequestsBeforeAnAnswerRegisterTwoCompletions) {
  auto main = Open(1, 50);
  client->SendPageCommand(main, "file.close_window", std::make_shared<CloseWindowCompletion>(client, main));
  client->SendPageCommand(main, "file.close_window", std::make_shared<CloseWindowCompletion>(client, main));
  EXPECT_EQ(client->PendingCompletionCount(), 2u);
  // Uses up id 1 and leaves the window open. The second answer with that id finds no completion,
  // so its "not handled" closes nothing.
  Answer(1, true);
  EXPECT_EQ(state.BrowsersByView().size(), 1u);
  Answer(1, false);  // already answered: ignored
  EXPECT_EQ(state.BrowsersByView().size(), 1u);
  // Id 2 was registered separately and is still waiting, so this answer does close the window.
  Answer(2, false);
  EXPECT_TRUE(state.BrowsersByView().empty());
}

// A command the page's process would not take is not sent: one that waits
// for an answer is answered "not handled" at once, so a close still closes.
TEST_F(ClientHandlerTest, ACommandThatCannotBeSentIsAnsweredNotHandled) {
  auto main = Open(1, 50);
  // Refuses every message. The completion then runs inside SendPageCommand, which is why the
  // window is closing below without any call to Answer.
  main->refuses = [](const ProcessMessage&) { return true; };
  client->SendPageCommand(main, "file.close_window", std::make_shared<CloseWindowCompletion>(client, main));
  EXPECT_TRUE(main->sent.empty());
  EXPECT_EQ(client->PendingCompletionCount(), 0u);
  EXPECT_TRUE(windows.windows[50]->ReallyClosing());
}

// Notes the name of each message it is offered and reports a fixed result. It keeps a reference to
// the test's vector, so no message may be routed to it once that vector is gone.
class RecordingHandler : public BrowserMessageHandler {
 public:
  RecordingHandler(bool takes, std::vector<std::string>& seen) : takes_(takes), seen_(seen) {}
  bool HandleMessage(ClientHandler&, const BrowserPtr&, ProcessId, const ProcessMessagePtr& message) override {
    seen_.push_back(message->GetName());
    // False passes the message on to the next handler; true ends the routing.
    return takes_;
  }

 private:
  bool takes_;
  std::vector<std::string>& seen_;
};

TEST_F(ClientHandlerTest, MessagesGoToHandlersInTurnExceptCommandAnswers) {
  std::vector<std::string> first, second;
  const auto message = ProcessMessage::Create("ReadFile");
  // With no handler registered, nobody takes the message and the result is false.
  EXPECT_FALSE(client->OnProcessMessageReceived(sender, ProcessId::Renderer, message));

  client->AddMessageHandler(std::make_shared<RecordingHandler>(false, first));
  EXPECT_FALSE(client->OnProcessMessageReceived(sender, ProcessId::Renderer, message));
  client->AddMessageHandler(std::make_shared<RecordingHandler>(true, second));
  // The first handler is offered the message again and declines, then the second takes it. That
  // makes two entries in first and one in second.
  EXPECT_TRUE(client->OnProcessMessageReceived(sender, ProcessId::Renderer, message));
  Answer(42, true);  // an id never issued: consumed here, seen by no handler
  EXPECT_EQ(first, (std::vector<std::string>{"ReadFile", "ReadFile"}));
  EXPECT_EQ(second, (std::vector<std::string>{"ReadFile"}));
}

// Pages that are not the application's own: what they send reaches no
// handler, and they get no page commands; a command that waits for an
// answer is answered "not handled" at once, so a close still closes.
TEST_F(ClientHandlerTest, DocumentsThatAreNotTrustedAreNeitherHeardNorSentCommands) {
  std::vector<std::string> seen;
  client->AddMessageHandler(std::make_shared<RecordingHandler>(true, seen));
  const char* foreign[] = {"http://127.0.0.1:8000/x.html", "file:///elsewhere/index.html", "about:blank", ""};
  for (const char* url : foreign) {
    // Each round reuses id 1 and view 50, so the map has to start empty for the new browser to
    // stand alone.
    state.BrowsersByView().clear();
    journal.clear();
    auto main = Open(1, 50);
    // Set after the browser was registered, which shows that trust is judged by the document at
    // the time of each message, not at creation.
    main->url = url;
    // True although no handler saw it: the message is swallowed rather than reported as unhandled.
    EXPECT_TRUE(client->OnProcessMessageReceived(main, ProcessId::Renderer, ProcessMessage::Create("ReadFile")))
        << url;
    client->SendPageCommand(main, "app.focus");
    client->SendPageCommandWithArguments(main, "file.open.recent", DictionaryValue());
    EXPECT_TRUE(main->sent.empty()) << url;
    client->SendPageCommand(main, "file.close_window", std::make_shared<CloseWindowCompletion>(client, main));
    EXPECT_TRUE(main->sent.empty()) << url;
    EXPECT_TRUE(windows.windows[50]->ReallyClosing()) << url;
    EXPECT_EQ(client->PendingCompletionCount(), 0u);
  }
  // A message without a browser has no document to judge and is kept from the handlers as well.
  client->OnProcessMessageReceived(nullptr, ProcessId::Renderer, ProcessMessage::Create("ReadFile"));
  EXPECT_TRUE(seen.empty());

  // The same handler does hear a page of the application, so the silence above came from the
  // documents and not from the setup.
  auto trusted = Open(2, 60);
  EXPECT_TRUE(client->OnProcessMessageReceived(trusted, ProcessId::Renderer, ProcessMessage::Create("ReadFile")));
  EXPECT_EQ(seen, std::vector<std::string>{"ReadFile"});
}

TEST_F(ClientHandlerTest, OnlyFileDragsReplaceTheDroppedPaths) {
  auto main = Open(1, 50);
  DragData files;
  files.isFile = true;
  files.fileNames = {"/a/one.png", "/b/two.png"};
  EXPECT_FALSE(client->OnDragEnter(main, files, 0));
  DragData text;
  text.text = "hello";
  // A text drag leaves the list alone instead of clearing it, so the paths of the earlier file
  // drag are still there.
  EXPECT_FALSE(client->OnDragEnter(main, text, 0));
  EXPECT_EQ(state.DroppedFilePaths(), (std::vector<std::string>{"/a/one.png", "/b/two.png"}));
}

// The request is reported as dealt with in both outcomes, and comparing the whole vector checks
// that the callback was answered exactly once.
TEST_F(ClientHandlerTest, GeolocationOnlyForTheApplicationsOwnDocuments) {
  struct Callback : PermissionCallback {
    void Continue(bool allow) override { answers.push_back(allow); }
    std::vector<bool> answers;
  };
  const struct {
    const char* url;
    bool granted;
  } cases[] = {
      {"file:///fake/index.html", true},
      {"file:///elsewhere/evil.html", false},
      {"https://x/", false},
  };
  for (const auto& c : cases) {
    auto browser = std::make_shared<FakeHostedBrowser>(5, 55, journal);
    browser->url = c.url;
    auto callback = std::make_shared<Callback>();
    EXPECT_TRUE(client->OnRequestGeolocationPermission(browser, c.url, callback));
    EXPECT_EQ(callback->answers, std::vector<bool>{c.granted}) << c.url;
  }
}

// Only file URLs are judged here; other schemes pass. The scheme is matched without regard to
// case, a ".." that climbs out of the trusted folder is refused despite the matching prefix, and
// so is a file URL naming another host. A query or fragment does not matter.
TEST_F(ClientHandlerTest, ForeignLocalFilesAreNeverShown) {
  const struct {
    const char* url;
    bool refused;
  } cases[] = {
      {"file:///fake/index.html", false},
      {"file:///fake/sub/frame.html?x#y", false},
      {"FILE:///home/user/Downloads/evil.html", true},
      {"file:///home/user/Downloads/evil.html", true},
      {"file:///fake/../home/evil.html", true},
      {"file://otherhost/fake/index.html", true},
      {"https://example.com/", false},
      {"http://127.0.0.1:8123/preview.html", false},
      {"archive://no/such/entry", false},
      {"about:blank", false},
      {"data:text/html,hi", false},
  };
  for (const auto& c : cases) EXPECT_EQ(client->OnBeforeBrowse(sender, c.url), c.refused) << c.url;
}

}  // namespace
}  // namespace ostrel
