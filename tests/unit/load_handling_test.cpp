// What the client does with loads and console messages: the error page, the
// engine's error numbers, the web-font request rule, window titles and the
// console log on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/client_handler.h"
#include "client/console_log.h"
#include "client/error_page.h"
#include "client/shell_state.h"
#include "client/window_title.h"
#include "client/html_escape.h"
#include "common/startup_values.h"
#include "renderer/web_font_request.h"
#include "platform/engine/load_error_codes.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_windows.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

// Reads in binary mode so that the carriage returns in the log records are compared as written. A
// file that cannot be opened gives an empty string, which a test cannot tell from an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A frame that keeps what it was asked to show.
class RecordingFrame : public Frame {
 public:
  bool IsMain() const override { return true; }
  std::string GetURL() const override { return ""; }
  ScriptContextPtr GetV8Context() override { return nullptr; }
  void LoadString(const std::string& html, const std::string& url) override { loaded.emplace_back(html, url); }
  // Each pair holds the HTML first and the URL it was shown under second, in the order of the
  // calls.
  std::vector<std::pair<std::string, std::string>> loaded;
};

TEST(ErrorPageTest, EscapesTheUrlAndTheTextIntoTheTemplate) {
  // The ampersand of the input becomes one "&amp;" and the entities made for the other characters
  // are not escaped again, so the text is converted in a single pass or with the ampersand first.
  EXPECT_EQ(HtmlEscape(R"(<a href="x">&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
  EXPECT_EQ(ErrorPageHtml("http://127.0.0.1:1/?a=<b>&c=d", "Could not connect: Connection refused", -102),
            "<html><body><h2>Failed to load URL http://127.0.0.1:1/?a=&lt;b&gt;&amp;c=d with error Could not "
            "connect: Connection refused (-102).</h2></body></html>");
  EXPECT_EQ(ErrorPageHtml("x", "<script>alert(1)</script>", 0),
            "<html><body><h2>Failed to load URL x with error &lt;script&gt;alert(1)&lt;/script&gt; (0).</h2>"
            "</body></html>");
}

TEST(ErrorPageTest, EngineErrorNumbersComeFromTheTable) {
  // Each row is domain, code and expected engine number. The domain counts as much as the code: 39
  // gives -102 under g-io-error-quark and -2 under an unknown domain. -2 is also the answer for an
  // unknown code in a known domain, such as 999.
  const std::tuple<const char*, int, int> cases[] = {
      {"g-io-error-quark", 39, -102},     {"g-resolver-error-quark", 0, -105}, {"g-io-error-quark", 19, -3},
      {"WebKitNetworkError", 302, -3},    {"WebKitNetworkError", 301, -302},   {"WebKitPolicyError", 103, -312},
      {"g-tls-error-quark", 2, -207},     {"g-io-error-quark", 24, -118},      {"g-io-error-quark", 999, -2},
      {"something-else", 39, -2},
  };
  for (const auto& [domain, code, engineCode] : cases) {
    EXPECT_EQ(EngineErrorCode(domain, code), engineCode) << domain << " " << code;
  }
}

TEST(ErrorPageTest, TheClientShowsThePageInTheFailingFrameUnderTheFailedUrl) {
  ShellState state;
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows, state);
  auto frame = std::make_shared<RecordingFrame>();
  // No browser is passed, so the error page has to be built from the frame and the arguments
  // alone.
  client->OnLoadError(nullptr, frame, -102, "refused", "http://h/<x>");
  // A cancelled load (-3) gets an error page like any other failure; it is not filtered out.
  client->OnLoadError(nullptr, frame, -3, "cancelled", "http://h/2");
  ASSERT_EQ(frame->loaded.size(), 2u);
  EXPECT_EQ(frame->loaded[0].first, ErrorPageHtml("http://h/<x>", "refused", -102));
  // The URL handed to the frame stays raw, while the one inside the page is escaped. Escaping both
  // would show the page under an address that was never asked for.
  EXPECT_EQ(frame->loaded[0].second, "http://h/<x>");
  EXPECT_EQ(frame->loaded[1].first, ErrorPageHtml("http://h/2", "cancelled", -3));
}

TEST(WebFontRequestTest, RequestsNamingTheOriginAnywhereGetTheReferer) {
  // The rule looks for this text, scheme included, anywhere in the URL. So a query that quotes it
  // matches, while the same host under plain http or with the ending .com does not.
  const std::string origin = "https://use.typekit.net";
  struct Case {
    std::string url;
    RequestHeaders before;
    RequestHeaders after;
  };
  // The Referer is appended after whatever headers are there. A request that already has one ends
  // up with two, which only works because the headers are an ordered list and not a map.
  const RequestHeaders ours = {{"Referer", "http://localhost/index.html"}};
  const Case cases[] = {
      {"https://use.typekit.net/abc.css", {}, ours},
      {"https://cdn.example/font?from=https://use.typekit.net", {}, ours},
      {"https://use.typekit.net/abc.css",
       {{"Referer", "http://page/"}, {"Accept", "*/*"}},
       {{"Referer", "http://page/"}, {"Accept", "*/*"}, {"Referer", "http://localhost/index.html"}}},
      {"https://use.typekit.com/abc.css", {{"Accept", "*/*"}}, {{"Accept", "*/*"}}},
      {"http://use.typekit.net/abc.css", {}, {}},
  };
  for (const Case& c : cases) {
    RequestHeaders headers = c.before;
    // The return value says whether a header was added. The expectation is derived from the sizes:
    // after longer than before means true, and equal sizes mean false and unchanged headers.
    EXPECT_EQ(ApplyWebFontRequestRule(c.url, origin, headers), c.after.size() != c.before.size()) << c.url;
    EXPECT_EQ(headers, c.after) << c.url;
  }
  RequestHeaders untouched;
  // An empty origin is contained in every string, so a plain search would match each request. It
  // has to be treated as no origin at all.
  EXPECT_FALSE(ApplyWebFontRequestRule("https://x/", "", untouched));
  EXPECT_EQ(std::string(WebFontOrigin()).find("://") != std::string::npos, true);
}

TEST(WindowTitleTest, OnlyTheAboutPagesExactNameIsHidden) {
  const std::pair<const char*, const char*> cases[] = {
      {"about.html", ""}, {"About.html", "About.html"}, {"my about.html", "my about.html"},
      {"about.html ", "about.html "}, {"", ""}, {"Zell Ostrel", "Zell Ostrel"},
  };
  // The comparison is exact, in case and in blanks, because a document whose own name merely
  // resembles the page's must keep its title.
  for (const auto& [title, shown] : cases) EXPECT_EQ(WindowTitleForPageTitle(title), shown) << title;

  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  auto window = std::make_shared<fakes::FakeWindow>("w", journal);
  // The number 40 ties the two fakes together: the browser is created with it, and the handler
  // finds the window to retitle under it.
  windows.windows[40] = window;
  ShellState state;
  auto client = std::make_shared<ClientHandler>(windows, state);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 40, journal);
  client->OnTitleChange(browser, "about.html");
  EXPECT_EQ(window->title, "");
  client->OnTitleChange(browser, "about.html - x");
  EXPECT_EQ(window->title, "about.html - x");
}

// Gives each test a real folder of its own for the log. The client takes the log's place from the
// startup working directory, so setting that directory and LogPath must agree on the same folder.
class ConsoleLogTest : public ::testing::Test {
 protected:
  void SetUp() override { state.Startup().startupWorkingDirectory = directory.string(); }
  std::string LogPath() const { return (directory / "console.log").string(); }

  // Must stay declared before directory, whose initializer asks it for the path.
  ostrel_test::TempDir temp;

  std::filesystem::path directory{temp.path()};
  ShellState state;
  fakes::FakeMainLoop mainThread;
};

TEST_F(ConsoleLogTest, RecordsHaveTheirExactForm) {
  // Lines end in a carriage return and a line feed, the closing rule included, and nothing is
  // escaped or left out when the text or the source is empty.
  EXPECT_EQ(ConsoleLogRecord("hello", "file:///p/index.html", 12),
            "Message: hello\r\nSource: file:///p/index.html\r\nLine: 12\r\n-----------------------\r\n");
  EXPECT_EQ(ConsoleLogRecord("", "", 0), "Message: \r\nSource: \r\nLine: 0\r\n-----------------------\r\n");
  EXPECT_EQ(std::string("-----------------------").size(), 23u);
}

TEST_F(ConsoleLogTest, MessagesAreAppendedToAFileOnlyTheUserMayRead) {
  ::umask(022);
  ASSERT_TRUE(AppendToConsoleLog(LogPath(), "one\n"));
  ASSERT_TRUE(AppendToConsoleLog(LogPath(), "two\n"));
  EXPECT_EQ(ReadAll(LogPath()), "one\ntwo\n");
  struct stat info {};
  ASSERT_EQ(::stat(LogPath().c_str(), &info), 0);
  // With a mask of 022 an ordinary new file would come out as 0644. Finding 0600 shows that the
  // mode is asked for explicitly and does not depend on the user's mask.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The parent folder does not exist and is not created; the append just reports false.
  EXPECT_FALSE(AppendToConsoleLog((directory / "missing" / "console.log").string(), "x"));
}

TEST_F(ConsoleLogTest, NothingIsWrittenThroughALinkOrIntoAPipeOrAnotherUsersFile) {
  const std::filesystem::path target = directory / "target";
  // The link points to a file that does not exist yet. An open that followed it would create the
  // target, so the check that the target is still missing is the real proof.
  std::filesystem::create_symlink(target, LogPath());
  EXPECT_FALSE(AppendToConsoleLog(LogPath(), "x"));
  EXPECT_FALSE(std::filesystem::exists(target));

  std::filesystem::remove(LogPath());
  // Opening a pipe for writing normally blocks until there is a reader, which would hang the
  // caller. The append has to fail without waiting.
  ASSERT_EQ(::mkfifo(LogPath().c_str(), 0600), 0);
  EXPECT_FALSE(AppendToConsoleLog(LogPath(), "x"));  // at once: nobody reads the pipe

  if (::geteuid() == 0) {  // only root can give a file away
    std::filesystem::remove(LogPath());
    ASSERT_TRUE(AppendToConsoleLog(LogPath(), "mine\n"));
    // The file is a plain one with the right mode and only its owner differs, so ownership alone
    // must cause the refusal.
    ASSERT_EQ(::chown(LogPath().c_str(), 12345, 12345), 0);
    EXPECT_FALSE(AppendToConsoleLog(LogPath(), "x"));
    EXPECT_EQ(ReadAll(LogPath()), "mine\n");
  }
}

TEST_F(ConsoleLogTest, ARunLogsUpToItsBudgetThenOneLineSaysTheRestWasDropped) {
  // The budget is 10 bytes. "12345" and "67890" use it up exactly and are both kept. "x" goes over
  // it and is replaced by the dropped line, and "y" leaves no trace. Append still returns true for
  // both, since dropping is not a failure to write.
  ConsoleLog log(10);
  EXPECT_TRUE(log.Append(LogPath(), "12345"));
  EXPECT_TRUE(log.Append(LogPath(), "67890"));
  EXPECT_TRUE(log.Append(LogPath(), "x"));
  EXPECT_TRUE(log.Append(LogPath(), "y"));
  EXPECT_EQ(ReadAll(LogPath()), std::string("1234567890") + kConsoleLogDroppedLine);
}

TEST_F(ConsoleLogTest, TheClientAppendsEveryMessageAndTellsTheMainWindowOfTheFirst) {
  struct CountingDelegate : WindowDelegate {
    void NotifyConsoleMessage() override { ++notices; }
    int notices = 0;
  };
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  auto window = std::make_shared<fakes::FakeWindow>("main", journal);
  auto delegate = std::make_shared<CountingDelegate>();
  window->SetDelegate(delegate);
  windows.windows[40] = window;
  // The third argument gives the handler the main loop on which it posts its notice; without it
  // there would be nothing for RunPosted to run.
  auto client = std::make_shared<ClientHandler>(windows, state, &mainThread);
  client->SetMainWindowView(40);

  EXPECT_FALSE(client->OnConsoleMessage(nullptr, "first", "file:///a.html", 0));
  EXPECT_EQ(delegate->notices, 0);  // not before the main loop runs it
  // One task was posted and has now run. The second message below posts none, so the window hears
  // of the first message only, while the file gets both.
  EXPECT_EQ(mainThread.RunPosted(), 1);
  EXPECT_FALSE(client->OnConsoleMessage(nullptr, "second <b>", "file:///b.html", 7));
  EXPECT_EQ(mainThread.RunPosted(), 0);
  EXPECT_EQ(delegate->notices, 1);
  EXPECT_EQ(ReadAll(LogPath()), ConsoleLogRecord("first", "file:///a.html", 0) +
                                    ConsoleLogRecord("second <b>", "file:///b.html", 7));
}

TEST_F(ConsoleLogTest, AnUnwritableLogLosesTheMessageAndTriesAgainLater) {
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows, state);
  // A directory under the log's name makes the open fail in a way that holds for root too, unlike
  // taking away permissions.
  std::filesystem::create_directory(LogPath());  // a folder where the file should be
  // The return value is the same false as for a message that was logged, so a caller learns
  // nothing of the loss. The file's content is what tells the two apart.
  EXPECT_FALSE(client->OnConsoleMessage(nullptr, "lost", "s", 1));
  std::filesystem::remove(LogPath());
  EXPECT_FALSE(client->OnConsoleMessage(nullptr, "kept", "s", 2));
  // Only the second record is there: the failed message is not kept for later, and the failure
  // does not switch logging off.
  EXPECT_EQ(ReadAll(LogPath()), ConsoleLogRecord("kept", "s", 2));
}

}  // namespace
}  // namespace ostrel
