// The application and main-window delegates: geometry, documents from the
// desktop, termination requests and the close handshake with the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "app/app_delegate.h"
#include "app/document_arguments.h"
#include "app/javascript_literal.h"
#include "common/startup_values.h"
#include "client/shell_state.h"
#include "client/client_handler.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using fakes::FakeHostedBrowser;
using fakes::FakeWindow;

// Width is cut to 1000 and height to 700, each on its own: 1440x852 at (0, 25) becomes 1000x700 at
// the same origin, while 1200x650 loses only width. A rectangle within both limits, the empty one
// included, comes back unchanged.
TEST(MainWindowGeometryTest, ContentAreaIsLimitedKeepingTopAndLeft) {
  const std::pair<Rect, Rect> cases[] = {
      {{0, 25, 1440, 852}, {0, 25, 1000, 700}},
      {{100, 40, 800, 600}, {100, 40, 800, 600}},
      {{0, 0, 1200, 650}, {0, 0, 1000, 650}},
      {{}, {}},
  };
  for (const auto& [screen, content] : cases) EXPECT_EQ(MainWindowContentRect(screen), content);
}

TEST(JavaScriptLiteralTest, EscapesWhatWouldEndOrBreakTheLiteral) {
  // The length 5 keeps the NUL inside the text, where a plain C string would end. E2 80 A8 and E2
  // 80 A9 are U+2028 and U+2029 in UTF-8, which older script engines take as line ends, so they
  // are escaped; other multi-byte text passes through unchanged. The slash in "</script>" is
  // escaped because an HTML parser would end the script element there.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", R"("plain")"},
      {"it's", R"("it\'s")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir\\", R"("C:\\dir\\")"},
      {"a\nb\rc", R"("a\nb\rc")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"line\xE2\x80\xA8sep\xE2\x80\xA9", R"("line\u2028sep\u2029")"},
      {"</script>", R"("<\/script>")"},
      {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
  };
  for (const auto& [text, literal] : cases) EXPECT_EQ(JavaScriptStringLiteral(text), literal);
}

// A real script engine reads the literal back as the same text.
TEST(JavaScriptLiteralTest, NodeReadsTheSameTextBack) {
  const std::string text = "/docs/it's \"q\" \\ \n\xE2\x80\xA8 </script> \xF0\x9F\x98\x80";
  // mkstemp writes the chosen name over the X's, so this has to be a writable array; afterwards it
  // holds the path that node and unlink use.
  char name[] = "/tmp/ostrel-literal-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // process.stdout.write adds no newline, so the output can be compared with the text byte for
  // byte.
  const std::string script = "process.stdout.write(" + JavaScriptStringLiteral(text) + ");";
  ASSERT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  close(fd);
  FILE* pipe = popen(("node " + std::string(name)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  // The buffer has no terminator, so each piece is appended with the length fread gave.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // A zero status means that node was found and accepted the literal as valid script.
  EXPECT_EQ(pclose(pipe), 0);
  unlink(name);
  EXPECT_EQ(output, text);
}

TEST(DocumentArgumentsTest, PlainArgumentsAreDocuments) {
  const char* argv[] = {"ostrel", "--run-tests", "-initialUrl", "http://x/", "a.ostl", "/abs/b.ostl",
                        "-cache-path=/c", "-run-tests", "c.ostl", "--", "--d.ostl"};
  EXPECT_EQ(DocumentPathsFromArguments(11, argv, "/home/u"),
            (std::vector<std::string>{"/home/u/a.ostl", "/abs/b.ostl", "/home/u/c.ostl", "/home/u/--d.ostl"}));
}

// One or two leading dashes mean the same for run-tests and cache-path, and a document beside them
// changes nothing. After "--" the same text is a file name and no longer prevents sharing.
TEST(DocumentArgumentsTest, OnlyLaunchesWithoutTheirOwnTestsOrCacheShareTheRunningInstance) {
  const struct {
    std::vector<const char*> argv;
    bool shares;
  } cases[] = {
      {{"ostrel"}, true},
      {{"ostrel", "a.ostl", "-initialUrl", "http://x/"}, true},
      {{"ostrel", "--run-tests"}, false},
      {{"ostrel", "-run-tests", "a.ostl"}, false},
      {{"ostrel", "--cache-path=/c"}, false},
      {{"ostrel", "-cache-path=/c", "a.ostl"}, false},
      {{"ostrel", "--", "--run-tests"}, true},  // a document of that name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharesTheRunningInstance(static_cast<int>(c.argv.size()), c.argv.data()), c.shares) << c.argv.back();
  }
}

// Real client and window delegate over fake windows, application and main loop. What the windows
// and browsers do lands in `journal`, and requests to the application land in `engineJournal`, so
// a test can compare the exact order of effects.
class AppDelegateTest : public ::testing::Test {
 protected:
  // The window delegate is built without a client, so it depends on the one stored in the state; a
  // test that replaces `state` or `client` has to repeat both of these steps.
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    state.MainClientHandler() = client;
  }

  // The main window with its delegate and browser, as CreateApp leaves them.
  std::shared_ptr<FakeHostedBrowser> OpenMain() {
    // 50 links the two fakes: the browser is made with it and the window is filed under it. The 1
    // is the browser's own number, seen as "b1" in the journal.
    auto browser = std::make_shared<FakeHostedBrowser>(1, 50, journal);
    mainWindow = std::make_shared<FakeWindow>("main", journal);
    mainWindow->SetDelegate(windowDelegate);
    // Closing the fake window tells the client that its browser is gone. The lambda reads `client`
    // through `this` when it runs, so it reaches the client current at that time.
    mainWindow->onClose = [this, browser] { client->OnBeforeClose(browser); };
    windows.windows[50] = mainWindow;
    client->OnAfterCreated(browser);
    return browser;
  }

  // Entry 0 of a command message is the command's name; the result keeps the order of sending.
  static std::vector<std::string> Commands(const FakeHostedBrowser& browser) {
    std::vector<std::string> names;
    for (const auto& message : browser.sent) names.push_back(message->GetArgumentList().GetString(0));
    return names;
  }

  // Plays the page's reply to a command: entry 0 is the id the command was sent with, entry 1
  // whether the page handled it. Ids start at 1 for a new client, so the first command that waits
  // for a reply is answered with 1.
  void Answer(std::int32_t id, bool handled) {
    auto message = ProcessMessage::Create("executeCommandCallback");
    message->GetArgumentList().SetInt(0, id);
    message->GetArgumentList().SetBool(1, handled);
    client->OnProcessMessageReceived(client->MainBrowser(), ProcessId::Renderer, message);
  }

  // Members are built in the order written here, so the state and the fakes have to stand above
  // the client and the delegate that take them.
  ShellState state;
  fakes::FakeEnvironment environment;
  fakes::FakeMainLoop mainThread;
  fakes::Journal journal;
  std::vector<std::string> engineJournal;
  fakes::FakeWindowSystem windows;
  fakes::FakeApplication application{engineJournal};
  fakes::FakeEngine engine{engineJournal};
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<ClientWindowDelegate> windowDelegate =
      std::make_shared<ClientWindowDelegate>(windows, application, state, mainThread);
  // Null until OpenMain runs.
  std::shared_ptr<FakeWindow> mainWindow;
};

// Each call made too early overwrites the waiting path with its own first path, so of three paths
// only "/a/second.ostl" is left and no script runs.
TEST_F(AppDelegateTest, DocumentsBeforeThePageIsReadyWaitOnlyTheLastFirstPath) {
  auto main = OpenMain();
  // The delegate's constructor needs a factory, but no browser is created through it here.
  struct NoBrowsers : BrowserFactory {
    BrowserPtr CreateBrowserSync(const WindowInfo&, ClientPtr, const std::string&, const BrowserSettings&) override {
      return nullptr;
    }
  } factory;
  ClientAppDelegate delegate(application, windows, factory, engine, environment, state, mainThread);
  delegate.OpenFiles({"/a/first.ostl", "/a/ignored.ostl"});
  delegate.OpenFiles({"/a/second.ostl"});
  EXPECT_EQ(state.PendingOpenPath(), "/a/second.ostl");
  EXPECT_TRUE(main->scripts.empty());

  state.PageReadyForFiles() = true;
  // With the page ready, the first path goes out at once as one script and "/x" is dropped. The
  // apostrophe arrives escaped, since the path is written into script text.
  delegate.OpenFiles({"/docs/it's.ostl", "/x"});
  ASSERT_EQ(main->scripts.size(), 1u);
  EXPECT_EQ(main->scripts[0],
            R"(window.ostrel.shellAPI.executeCommand("file.open", {filepath: "/docs/it\'s.ostl"}); @about:blank:0)");

  // With the main browser gone the call has nowhere to go, so the script count stays at 1.
  client->OnBeforeClose(main);
  delegate.OpenFiles({"/dropped"});
  EXPECT_EQ(main->scripts.size(), 1u);
}

// The page is asked, and the request cancelled for now, only when a window is open, no quit is
// running, nothing is approved yet and a main browser exists. Each further row changes one of
// these conditions and expects termination at once.
TEST_F(AppDelegateTest, TerminationRequestAsksThePageOnlyInNormalOperation) {
  struct Case {
    const char* name;
    bool windowOpen;
    bool quitting;
    bool approved;
    bool mainBrowser;
    TerminateReply reply;
  };
  const Case cases[] = {
      {"normal operation", true, false, false, true, TerminateReply::Cancel},
      {"no window", false, false, false, true, TerminateReply::Now},
      {"quit sequence running", true, true, false, true, TerminateReply::Now},
      {"already approved", true, false, true, true, TerminateReply::Now},
      {"no main browser ever", true, false, false, false, TerminateReply::Now},
  };
  struct NoBrowsers : BrowserFactory {
    BrowserPtr CreateBrowserSync(const WindowInfo&, ClientPtr, const std::string&, const BrowserSettings&) override {
      return nullptr;
    }
  } factory;
  for (const Case& c : cases) {
    // Each case starts from a fresh state and a fresh client.
    state = ShellState{};
    state.Startup().trustedDocuments = {"file:///fake/"};
    client = std::make_shared<ClientHandler>(windows, state);
    state.MainClientHandler() = client;
    // Without this the row that opens no main window would still find the window of an earlier
    // row.
    windows.windows.clear();
    std::shared_ptr<FakeHostedBrowser> main;
    if (c.mainBrowser) main = OpenMain();
    if (!c.windowOpen && mainWindow) mainWindow->closed = true;
    // Starts the quit sequence, which is what "quitting" stands for in the table.
    if (c.quitting) client->AskNextBrowserToClose();
    state.Startup().terminationApproved = c.approved;
    // Counted after the setup, so that messages sent by the quit sequence are not taken for ones
    // sent by the termination request.
    const std::size_t sentBefore = main ? main->sent.size() : 0;

    ClientAppDelegate delegate(application, windows, factory, engine, environment, state, mainThread);
    EXPECT_EQ(delegate.ApplicationShouldTerminate(), c.reply) << c.name;
    // The approval flag has to match the reply: set with Now, even if it was clear before, and
    // still clear after Cancel.
    EXPECT_EQ(state.Startup().terminationApproved, c.reply == TerminateReply::Now) << c.name;
    if (c.reply == TerminateReply::Cancel) {
      ASSERT_EQ(main->sent.size(), sentBefore + 1) << c.name;
      EXPECT_EQ(main->sent.back()->GetArgumentList().GetString(0), "file.quit");
      // The name stands alone without an id, so the page sends no reply to this command.
      EXPECT_EQ(main->sent.back()->GetArgumentList().GetSize(), 1u);
      // A second request behaves the same until the page acts.
      EXPECT_EQ(delegate.ApplicationShouldTerminate(), TerminateReply::Cancel);
    } else if (main) {
      EXPECT_EQ(main->sent.size(), sentBefore) << c.name;
    }
  }
}

// The quit question waits from "file.quit" until the page quits, aborts the
// quit or goes; a second termination signal ends the shell only meanwhile.
TEST_F(AppDelegateTest, QuitQuestionWaitsUntilThePageAnswers) {
  struct NoBrowsers : BrowserFactory {
    BrowserPtr CreateBrowserSync(const WindowInfo&, ClientPtr, const std::string&, const BrowserSettings&) override {
      return nullptr;
    }
  } factory;
  // Four ways in which the question ends. Each gets the client and the main browser, because the
  // last two are events of the browser and not calls from the page.
  const struct {
    const char* name;
    std::function<void(ClientHandler&, const BrowserPtr&)> answer;
  } answers[] = {
      {"aborts", [](ClientHandler& c, const BrowserPtr&) { c.CancelQuit(); }},
      {"quits", [](ClientHandler& c, const BrowserPtr&) { c.AskNextBrowserToClose(); }},
      {"web process ends", [](ClientHandler& c, const BrowserPtr& b) { c.OnRenderProcessTerminated(b); }},
      {"page loads again", [](ClientHandler& c, const BrowserPtr& b) { c.OnPageLoaded(b); }},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.name);
    state = ShellState{};
    state.Startup().trustedDocuments = {"file:///fake/"};
    client = std::make_shared<ClientHandler>(windows, state);
    state.MainClientHandler() = client;
    windows.windows.clear();
    auto main = OpenMain();
    ClientAppDelegate delegate(application, windows, factory, engine, environment, state, mainThread);
    // Nothing has been asked yet; the request below turns this on.
    EXPECT_FALSE(delegate.QuitQuestionWaiting());
    ASSERT_EQ(delegate.ApplicationShouldTerminate(), TerminateReply::Cancel);
    EXPECT_TRUE(delegate.QuitQuestionWaiting());
    a.answer(*client, main);
    EXPECT_FALSE(delegate.QuitQuestionWaiting());
    // Runs what the answer posted while this round's delegate and browser still exist.
    mainThread.RunPosted();
  }
}

// The first close attempt is held back and becomes a question to the page. The answer "not
// handled" makes the delegate close the window itself, and this second pass goes through without
// asking again.
TEST_F(AppDelegateTest, CloseHandshakeNotHandledClosesOnTheSecondPass) {
  auto main = OpenMain();
  mainWindow->PerformClose();
  EXPECT_FALSE(mainWindow->closed);
  EXPECT_EQ(Commands(*main), std::vector<std::string>{"file.close_window"});
  EXPECT_FALSE(state.Startup().terminationApproved);

  // 1 is the id of the "file.close_window" command sent above.
  Answer(1, false);
  EXPECT_TRUE(mainWindow->closed);
  EXPECT_TRUE(windowDelegate->IsReallyClosing());
  EXPECT_TRUE(state.Startup().terminationApproved);
  EXPECT_TRUE(state.BrowsersByView().empty());
  // The whole handshake posts exactly one task to the main loop.
  EXPECT_EQ(mainThread.RunPosted(), 1);
}

// Each attempt waits for its own answer, under ids 1 and 2. "Handled" means that the page takes
// care of the close, so the window stays open and termination stays unapproved.
TEST_F(AppDelegateTest, CloseHandshakeHandledKeepsTheWindow) {
  auto main = OpenMain();
  mainWindow->PerformClose();
  mainWindow->PerformClose();  // a second request before the answer
  EXPECT_EQ(client->PendingCompletionCount(), 2u);
  Answer(1, true);
  Answer(2, true);
  EXPECT_FALSE(mainWindow->closed);
  EXPECT_FALSE(state.Startup().terminationApproved);
}

// Two separate reasons to close without a question: the delegate is already closing for real, or
// there is no main browser to ask. Both also approve termination.
TEST_F(AppDelegateTest, ReallyClosingOrNoPageClosesAtOnce) {
  auto main = OpenMain();
  windowDelegate->SetIsReallyClosing();
  EXPECT_TRUE(windowDelegate->WindowShouldClose(*mainWindow));
  EXPECT_TRUE(main->sent.empty());
  EXPECT_TRUE(state.Startup().terminationApproved);

  state.Startup().terminationApproved = false;
  // The old delegate is already marked as closing, which would hide the second reason, so a new
  // one is used and the approval flag is cleared beforehand.
  auto fresh = std::make_shared<ClientWindowDelegate>(windows, application, state, mainThread);
  client->OnBeforeClose(main);  // no main browser any more
  EXPECT_TRUE(fresh->WindowShouldClose(*mainWindow));
  EXPECT_TRUE(state.Startup().terminationApproved);
}

// Gaining focus focuses the browser before the page is told. Losing it blurs the browser and
// clears the window's focus without a message. No state suppresses the second "app.focus".
TEST_F(AppDelegateTest, FocusSendsAppFocusEveryTimeAndResigningSendsNothing) {
  auto main = OpenMain();
  windowDelegate->WindowDidBecomeKey(*mainWindow);
  windowDelegate->WindowDidResignKey(*mainWindow);
  windowDelegate->WindowDidBecomeKey(*mainWindow);
  EXPECT_EQ(Commands(*main), (std::vector<std::string>{"app.focus", "app.focus"}));
  EXPECT_EQ(journal, (fakes::Journal{"b1.focus", "b1.send:app.focus", "b1.blur", "main.clearFocus", "b1.focus",
                                     "b1.send:app.focus"}));
}

TEST_F(AppDelegateTest, QuitAsksThePageOrTerminatesWithoutOne) {
  auto main = OpenMain();
  windowDelegate->Quit();
  windowDelegate->ShowHelp();
  EXPECT_EQ(Commands(*main), (std::vector<std::string>{"file.quit", "help.show"}));
  // While a page exists, Quit leaves the decision to it and the application is not told to end.
  EXPECT_TRUE(engineJournal.empty());
  client->OnBeforeClose(main);
  // Without a main browser there is no one to ask, so the same call goes straight to the
  // application.
  windowDelegate->Quit();
  EXPECT_EQ(engineJournal, std::vector<std::string>{"terminate"});
}

// The journal is compared as a whole, so the order counts too: the window is made opaque, unhidden
// and brought to the front before the attention request is cancelled.
TEST_F(AppDelegateTest, ShowMainWindowRevealsAndCancelsAttention) {
  OpenMain();
  ShowMainWindow(*mainWindow);
  EXPECT_EQ(journal, (fakes::Journal{"main.alpha1", "main.unhide", "main.front", "main.attentionOff"}));
}

}  // namespace
}  // namespace ostrel
