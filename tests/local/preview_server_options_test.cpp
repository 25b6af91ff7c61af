// The options of a preview server, and what civetweb does with them alone,
// without the server's own request handling in front of it: it must still
// run nothing and expose nothing of what the folder holds.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <civetweb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "local/preview_server_options.h"
#include "local_test_support.h"

namespace ostrel {
namespace {

using namespace local_test;

// Without a line end, find answers npos and the whole reply is returned, so an empty reply gives
// "".
std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }
std::string Body(const std::string& reply) {
  const std::size_t end = reply.find("\r\n\r\n");
  // Without the check, npos + 4 would wrap round to 3 and return the reply from its fourth
  // character.
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

TEST(PreviewServerOptionsTest, LocalOnlyServersListenOnTheLoopbackAddress) {
  const auto local = PreviewServerOptions::Make("/srv", "8123", true);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->Value("listening_ports"), "127.0.0.1:8123");
  EXPECT_EQ(local->Value("access_control_list"), kLocalOnlyAccessList);
  EXPECT_EQ(local->Value("document_root"), "/srv");
  EXPECT_EQ(local->Value("enable_directory_listing"), "no");

  const auto open = PreviewServerOptions::Make("/srv", "8123", false);
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->Value("listening_ports"), "8123");
  // The option is absent, not empty, when the server is open to other machines.
  EXPECT_EQ(open->Value("access_control_list"), std::nullopt);

  // A host name cannot be turned into a loopback address, so Make fails for a local-only server;
  // an open one takes the same text.
  EXPECT_FALSE(PreviewServerOptions::Make("/srv", "localhost:8123", true).has_value());
  EXPECT_TRUE(PreviewServerOptions::Make("/srv", "localhost:8123", false).has_value());
}

TEST(PreviewServerOptionsTest, TheLibraryTakesEveryOption) {
  const auto options = PreviewServerOptions::Make("/srv", "8123", true);
  ASSERT_TRUE(options.has_value());
  const auto pairs = options->ForLibrary();
  // Names and values alternate and a null ends the list, so the size is odd: four options make
  // nine entries. mg_start reads up to that null.
  ASSERT_EQ(pairs.size() % 2, 1u);
  EXPECT_EQ(pairs.back(), nullptr);
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    bool known = false;
    // The library's own table ends with an entry whose name is null. mg_start refuses a name that
    // is not in it, so a misspelt option would keep the server from starting.
    for (const mg_option* option = mg_get_valid_options(); option->name != nullptr; ++option) {
      known = known || std::string(option->name) == pairs[i];
    }
    EXPECT_TRUE(known) << pairs[i];
  }
}

// Each test gets its own running civetweb with no request handler installed, so the replies come
// from the options alone.
class OptionsAloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(outside / "secret.txt", "outside the root");
    WriteRunnableFolder(root.path(), markers.path(), outside / "secret.txt");
    port = FreePort();
    const auto options = PreviewServerOptions::Make(root.path(), std::to_string(port), true);
    ASSERT_TRUE(options.has_value());
    auto pairs = options->ForLibrary();
    mg_callbacks callbacks{};
    // A nonzero answer tells civetweb the message has been dealt with, which keeps it from logging
    // the message itself.
    callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
    context = mg_start(&callbacks, nullptr, pairs.data());
    ASSERT_NE(context, nullptr);
  }
  // mg_stop returns when the listening thread next wakes; a connection
  // wakes it at once.
  void TearDown() override {
    // TearDown runs even when an assertion in SetUp failed, and then there may be no server to
    // stop.
    if (context == nullptr) return;
    std::atomic<bool> stopped{false};
    // mg_stop blocks this thread, so the connections must come from another one. Their results are
    // ignored: once the listening socket is closed they simply fail.
    std::thread knocker([&] {
      while (!stopped) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    mg_stop(context);
    // Set only after mg_stop has returned, or the knocking could end while it still waits. The
    // join must follow, because the thread uses this function's locals and a std::thread destroyed
    // while joinable ends the program.
    stopped = true;
    knocker.join();
  }

  // `extra` holds whole header lines, each with its line end, or the last headers together with a
  // blank line and a body. "Connection: close" makes the server end the connection, which is what
  // RawExchange reads up to.
  std::string Send(const std::string& method, const std::string& target, const std::string& extra = "") {
    return RawExchange("127.0.0.1", port,
                       method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                           "\r\nConnection: close\r\n" + extra + "\r\n");
  }

  TempDir root;
  TempDir outside;
  TempDir markers;
  int port = 0;
  mg_context* context = nullptr;
};

TEST_F(OptionsAloneTest, ScriptsAndIncludesAreFilesLikeAnyOther) {
  for (const std::string file : {"t.cgi", "t.pl", "x.shtml", "sub/index.shtml"}) {
    // A dot added to the name, as in "/t.cgi.", must reach the same file and not slip past a rule
    // that looks at the extension.
    for (const std::string& target : {"/" + file, "/" + file + "."}) {
      SCOPED_TRACE(target);
      const std::string reply = Send("GET", target);
      EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
      // Equal bytes show that the source was sent: a script that ran would send its output, and a
      // processed include would replace its directive.
      EXPECT_EQ(Body(reply), ReadFile(root / file));
    }
  }
  // A folder holding only an include page has no index.
  const std::string folder = Send("GET", "/sub/");
  EXPECT_EQ(folder.find("before"), std::string::npos) << folder;
  EXPECT_NE(StatusLine(folder), "HTTP/1.1 200 OK");
  EXPECT_TRUE(MarkersMade(markers.path()).empty());
}

TEST_F(OptionsAloneTest, NothingIsWrittenAndNoFolderIsListed) {
  // Starts by ending the caller's Content-Type line; the length 4 is that of "body".
  const std::string body = "\r\nContent-Length: 4\r\n\r\nbody";
  struct Case {
    const char* method;
    const char* target;
    std::string extra;
  };
  const Case cases[] = {
      {"PUT", "/new.txt", "Content-Type: text/plain" + body},
      {"DELETE", "/index.html", ""},
      {"MKCOL", "/made", ""},
      {"POST", "/t.cgi", "Content-Type: text/plain" + body},
      {"PROPFIND", "/", "Depth: 1\r\n"},
      {"PROPFIND", "/sub/", "Depth: 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target);
    const std::string reply = Send(c.method, c.target, c.extra);
    // An empty reply holds no file names and would pass the next check, so a real HTTP answer is
    // required first. The status is left open; what counts is the folder's state after the loop.
    EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u) << reply;
    for (const char* name : {"index.html", "t.cgi", "index.shtml"}) EXPECT_EQ(reply.find(name), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(root / "new.txt"));
  EXPECT_FALSE(std::filesystem::exists(root / "made"));
  EXPECT_TRUE(std::filesystem::exists(root / "index.html"));
  EXPECT_TRUE(MarkersMade(markers.path()).empty());
}

TEST_F(OptionsAloneTest, FilesAreRevalidatedAtEveryUse) {
  const std::string reply = Send("GET", "/index.html");
  EXPECT_EQ(Body(reply), "<p>preview index</p>");
  // The line ends on both sides make this match the whole header line, not a longer value that
  // starts the same way. With no-cache a browser may store the file but must ask the server before
  // using it again.
  EXPECT_NE(reply.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << reply;
}

// The file is still sent to a foreign origin; it is the browser that withholds it from the page
// when no Access-Control-Allow-Origin header comes with it.
TEST_F(OptionsAloneTest, OtherSitesMayNotReadTheFiles) {
  const std::string plain = Send("GET", "/index.html", "Origin: http://evil.example\r\n");
  EXPECT_EQ(Body(plain), "<p>preview index</p>");
  const std::string preflight =
      Send("OPTIONS", "/index.html", "Origin: http://evil.example\r\nAccess-Control-Request-Method: PUT\r\n");
  for (const std::string& reply : {plain, preflight}) {
    // The shortened name covers the -Origin, -Methods and -Headers forms at once, for the plain
    // request and the preflight alike.
    EXPECT_EQ(reply.find("Access-Control-Allow"), std::string::npos) << reply;
  }
}

}  // namespace
}  // namespace ostrel
